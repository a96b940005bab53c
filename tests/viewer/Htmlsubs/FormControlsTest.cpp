// Forms and their controls: what each kind submits, radio groups, buttons, reset, keys, sizes,
// placing, a document without a host and the printing copy.
#include "FormFixture.h"

namespace {

using model::Pairs;
using platform::RecordedButton;
using platform::RecordedCheckBox;
using platform::RecordedComboBox;
using platform::RecordedEdit;
using platform::RecordedListBox;
using platform::RecordedMemo;
using platform::RecordedRadioButton;

// Submit returns form 0's pairs as name=value strings; Read clears the document first, so each
// case starts with a fresh form.
TEST_F(FormTest, EveryKindOfControlSubmitsItsInitialState) {
    // Without VALUE a checked box sends On and an edit or file field an empty value; unchecked
    // boxes, empty lists, multiple lists with nothing selected and submit or reset buttons send
    // nothing, and a sized list with no SELECTED option sends its first option.
    const struct {
        const char* Html;
        Pairs Expected;
    } cases[] = {
        {"<INPUT TYPE=hidden NAME=h VALUE=v>", {"h=v"}},
        {"<INPUT NAME=e VALUE=\"a b\">", {"e=a b"}},
        {"<INPUT NAME=e>", {"e="}},
        {"<INPUT TYPE=PassWord NAME=p VALUE=s>", {"p=s"}},
        {"<INPUT TYPE=image NAME=i VALUE=v><INPUT TYPE=file NAME=f>", {"i=v", "f="}},
        {"<INPUT TYPE=checkbox NAME=c CHECKED>", {"c=On"}},
        {"<INPUT TYPE=checkbox NAME=c VALUE=ja CHECKED>", {"c=ja"}},
        {"<INPUT TYPE=checkbox NAME=c VALUE=ja>", {}},
        {"<INPUT TYPE=radio NAME=r VALUE=1><INPUT TYPE=radio NAME=r VALUE=2 CHECKED>", {"r=2"}},
        // A drop-down list shows the last SELECTED option, or the first.
        {"<SELECT NAME=s><OPTION>a<OPTION SELECTED>b<OPTION SELECTED>c<OPTION>d</SELECT>", {"s=c"}},
        {"<SELECT NAME=s><OPTION>a<OPTION>b</SELECT>", {"s=a"}},
        {"<SELECT NAME=s></SELECT>", {}},
        {"<SELECT NAME=s SIZE=4><OPTION VALUE=1>a<OPTION SELECTED>b</SELECT>", {"s=b"}},
        {"<SELECT NAME=s SIZE=4><OPTION VALUE=1>a<OPTION>b</SELECT>", {"s=1"}},
        // One pair a selected item, in list order, VALUE where given.
        {"<SELECT NAME=s MULTIPLE><OPTION SELECTED VALUE=1>a<OPTION>b<OPTION SELECTED>c</SELECT>",
         {"s=1", "s=c"}},
        {"<SELECT NAME=s MULTIPLE><OPTION>a</SELECT>", {}},
        {"<TEXTAREA NAME=n>a\nb</TEXTAREA>", {"n=a", "n=b"}},
        {"<TEXTAREA NAME=n>\n\nx</TEXTAREA>", {"n=", "n=", "n=x"}},
        {"<INPUT TYPE=submit NAME=go><INPUT TYPE=reset NAME=r>", {}},
        // Hidden fields come in document order with the others.
        {"<INPUT NAME=a VALUE=1><INPUT TYPE=hidden NAME=h VALUE=2><INPUT NAME=b VALUE=3>",
         {"a=1", "h=2", "b=3"}},
    };
    for (const auto& c : cases) {
        Read(c.Html);
        EXPECT_EQ(Submit(), c.Expected) << c.Html;
    }
}

// Control indexes follow document order: 0 the edit, 1 to 3 the buttons, 4 the check box, 5 and 6
// the radio buttons, 7 the list box, 8 the drop-down list and 9 the text area.
TEST_F(FormTest, ASubmitButtonSendsItsOwnPairLastAndAResetButtonRestoresEveryControl) {
    Read(
        "<FORM ACTION=/svar METHOD=post><INPUT NAME=e VALUE=x><INPUT TYPE=submit NAME=go>"
        "<INPUT TYPE=submit><INPUT TYPE=reset><INPUT TYPE=checkbox NAME=c>"
        "<INPUT TYPE=radio NAME=r VALUE=1 CHECKED><INPUT TYPE=radio NAME=r VALUE=2>"
        "<SELECT NAME=s MULTIPLE><OPTION SELECTED>a<OPTION>b</SELECT>"
        "<SELECT NAME=d><OPTION>x<OPTION SELECTED>y</SELECT><TEXTAREA NAME=t>l1\nl2</TEXTAREA>");
    // Buttons without VALUE take the default captions Submit and Reset.
    EXPECT_EQ(WindowOf<RecordedButton>(1).Caption, "Submit");
    EXPECT_EQ(WindowOf<RecordedButton>(2).Caption, "Submit");
    EXPECT_EQ(WindowOf<RecordedButton>(3).Caption, "Reset");
    // What a user does to every control.
    WindowOf<RecordedEdit>(0).Value = "ny";
    WindowOf<RecordedCheckBox>(4).IsChecked = true;
    // Clicking the second radio button clears the first, as both are in group r.
    WindowOf<RecordedRadioButton>(6).Click();
    WindowOf<RecordedListBox>(7).IsSelected = {false, true};
    WindowOf<RecordedComboBox>(8).Current = 0;
    WindowOf<RecordedMemo>(9).Value = {"z"};

    // A click submits the form's ACTION and METHOD with the values as the user left them, then the
    // clicked button's NAME with its caption as value.
    WindowOf<RecordedButton>(1).OnClick();
    ASSERT_EQ(FSubmissions.size(), 1u);
    EXPECT_EQ(FSubmissions[0].Action, "/svar");
    EXPECT_EQ(FSubmissions[0].Method, "post");
    EXPECT_EQ(FSubmissions[0].Results,
              (Pairs{"e=ny", "c=On", "r=2", "s=b", "d=x", "t=z", "go=Submit"}));
    WindowOf<RecordedButton>(2).OnClick();  // no NAME: no pair of its own
    EXPECT_EQ(FSubmissions.back().Results, (Pairs{"e=ny", "c=On", "r=2", "s=b", "d=x", "t=z"}));

    WindowOf<RecordedMemo>(9).CaretAtStart = false;
    // Reset submits nothing and puts back each initial value, the first radio button and the
    // SELECTED options included; it also moves the text area's caret to the start and scrolls the
    // list box to its top.
    WindowOf<RecordedButton>(3).OnClick();
    EXPECT_EQ(FSubmissions.size(), 2u);
    EXPECT_EQ(Submit(), (Pairs{"e=x", "r=1", "s=a", "d=y", "t=l1", "t=l2"}));
    EXPECT_TRUE(WindowOf<RecordedMemo>(9).CaretAtStart);
    EXPECT_TRUE(WindowOf<RecordedListBox>(7).ScrolledToTop);
}

// Radio groups match NAME ignoring case, so a and A are one group, but only within one form.
TEST_F(FormTest, RadioButtonsAreGroupedByNameInAnyCaseWithinTheirFormOnly) {
    Read(
        "<FORM><INPUT TYPE=radio NAME=a VALUE=1 CHECKED><INPUT TYPE=radio NAME=A VALUE=2>"
        "<INPUT TYPE=radio NAME=b VALUE=3 CHECKED><INPUT TYPE=radio VALUE=4 CHECKED>"
        "<INPUT TYPE=radio VALUE=5><FORM><INPUT TYPE=radio NAME=a VALUE=6 CHECKED>");
    // Clicking A clears a, and the pair takes the name of the button that is checked.
    WindowOf<RecordedRadioButton>(1).Click();
    EXPECT_EQ(Submit(0), (Pairs{"A=2", "b=3", "=4"}));  // the name as written
    WindowOf<RecordedRadioButton>(4).Click();           // the buttons without NAME are one group
    EXPECT_EQ(Submit(0), (Pairs{"A=2", "b=3", "=5"}));
    EXPECT_EQ(Submit(1), (Pairs{"a=6"}));  // the other form's a is a group of its own
}

// Return submits only from an edit that is its form's sole visible control: the hidden field does
// not count, while a second edit, a submit button or a text area stops it, and Return is never
// posted to the host.
TEST_F(FormTest, EnterSubmitsAFormWhoseOnlyControlIsAnEditAndPageKeysGoToTheViewer) {
    Read(
        "<FORM><INPUT NAME=a VALUE=1><INPUT TYPE=hidden NAME=h VALUE=2></FORM>"
        "<FORM><INPUT NAME=b><INPUT NAME=c></FORM>"
        "<FORM><INPUT NAME=d><INPUT TYPE=submit></FORM>"
        "<FORM><TEXTAREA NAME=t></TEXTAREA></FORM>");
    // Presses a key in the first control of the given form, an edit in forms 0 to 2.
    auto editKey = [&](std::size_t form, int key) {
        WindowOf<RecordedEdit>(0, form).OnKeyDown(key);
    };
    editKey(0, platform::kVkReturn);
    ASSERT_EQ(FSubmissions.size(), 1u);
    EXPECT_EQ(FSubmissions[0].Results, (Pairs{"a=1", "h=2"}));
    editKey(1, platform::kVkReturn);
    editKey(2, platform::kVkReturn);
    WindowOf<RecordedMemo>(0, 3).OnKeyDown(platform::kVkReturn);
    EXPECT_EQ(FSubmissions.size(), 1u);
    EXPECT_TRUE(FHost.PostedKeys.empty());

    // The Next, Home, Prior and End keys are posted to the host from edits and the text area
    // alike, in the order pressed; other keys stay in the field and none submits.
    editKey(1, platform::kVkNext);
    WindowOf<RecordedMemo>(0, 3).OnKeyDown(platform::kVkHome);
    editKey(0, 'A');
    editKey(0, 37);  // Left moves in the field only
    editKey(0, platform::kVkPrior);
    editKey(0, platform::kVkEnd);
    EXPECT_EQ(FHost.PostedKeys, (std::vector<int>{platform::kVkNext, platform::kVkHome,
                                                  platform::kVkPrior, platform::kVkEnd}));
    EXPECT_EQ(FSubmissions.size(), 1u);
}

// TYPE is matched ignoring case, so PASSWORD masks with '*' while an unknown type such as
// password2 gives a plain edit; edits use Courier New at 10 points.
TEST_F(FormTest, EditsShowTheirValueMaskPasswordsAndTakeMaxLength) {
    Read("<INPUT VALUE=v MAXLENGTH=8><INPUT TYPE=PASSWORD><INPUT TYPE=password2>");
    EXPECT_EQ(WindowOf<RecordedEdit>(0).Value, "v");
    EXPECT_EQ(WindowOf<RecordedEdit>(0).MaxLength, 8);
    EXPECT_EQ(WindowOf<RecordedEdit>(0).PasswordChar, 0);
    EXPECT_EQ(WindowOf<RecordedEdit>(1).PasswordChar, '*');
    EXPECT_EQ(WindowOf<RecordedEdit>(2).PasswordChar, 0);
    EXPECT_EQ(WindowOf<RecordedEdit>(0).RecordedFont.Name(), "Courier New");
    EXPECT_EQ(WindowOf<RecordedEdit>(0).RecordedFont.Size(), 10);
}

// On the recording canvas the controls' fixed face at 10 points is 6 wide and 13 high a
// character, the panel's own font 5 by 11.
TEST_F(FormTest, ControlsAreSizedFromTheCanvasAndHostileSizesStayBounded) {
    // Each case gives the first control's width and height in pixels after layout.
    const struct {
        const char* Html;
        std::int32_t Width, Height;
    } cases[] = {
        {"<INPUT>", 6 * 20 + 5, 20},
        {"<INPUT SIZE=0>", 5, 20},
        {"<INPUT SIZE=-3>", 0, 20},
        {"<INPUT SIZE=2147483647>", kMaxControlExtent, 20},
        {"<INPUT SIZE=-2147483648 MAXLENGTH=-2147483648>", 0, 20},
        {"<INPUT TYPE=submit>", 5 * 6 + 20, 11 + 8},
        {"<INPUT TYPE=reset VALUE=\"Blank ut\">", 5 * 8 + 20, 19},
        {"<INPUT TYPE=checkbox>", 13, 13},
        {"<INPUT TYPE=radio>", 13, 14},
        // List boxes: the longest option (at least 3) and the rows inside a frame of 2.
        {"<SELECT SIZE=4><OPTION>abcdef</SELECT>", 6 * 6 + 15 + 4, 4 * 13 + 4},
        {"<SELECT MULTIPLE><OPTION>a<OPTION>b</SELECT>", 6 * 3 + 15 + 4, 2 * 13 + 4},
        {"<SELECT MULTIPLE></SELECT>", 37, 13 + 4},
        {"<SELECT MULTIPLE><OPTION>1<OPTION>2<OPTION>3<OPTION>4<OPTION>5<OPTION>6<OPTION>7"
         "<OPTION>8<OPTION>9</SELECT>",
         37, 8 * 13 + 4},
        {"<SELECT SIZE=2147483647><OPTION>a</SELECT>", 37, kMaxControlExtent + 4},
        {"<SELECT SIZE=-5 MULTIPLE><OPTION>a</SELECT>", 37, 4},
        // Drop-down lists: the screen's default font, 5 wide, and the platform's height.
        {"<SELECT><OPTION>abcdefghij</SELECT>", 5 * 10 + 30, 21},
        // Text areas: columns and rows inside the frame and both scroll bars.
        {"<TEXTAREA></TEXTAREA>", 6 * 30 + 5 + 20, 13 * 5 + 5 + 20},
        {"<TEXTAREA ROWS=2 COLS=10></TEXTAREA>", 85, 51},
        {"<TEXTAREA ROWS=2147483647 COLS=-2147483648></TEXTAREA>", 20, kMaxControlExtent + 20},
    };
    // Edits are 6 a character of SIZE, 20 by default, plus 5, held between 0 and
    // kMaxControlExtent: SIZE -3 gives -13, so 0. Buttons are 5 a caption character plus 20: Blank
    // ut has 8, so 60.
    for (const auto& c : cases) {
        Read(c.Html);
        // List rows are SIZE, or with MULTIPLE and no SIZE the option count from 1 to 8; a
        // negative SIZE leaves only the frame of 4. Text areas default to 30 columns and 5 rows: 6
        // x 10 + 25 = 85 and 13 x 2 + 25 = 51.
        EXPECT_EQ(Control(0).Width(), c.Width) << c.Html;
        EXPECT_EQ(Control(0).Height(), c.Height) << c.Html;
    }
}

// Controls are created out of sight and hidden; Paint moves each to the LayoutLeft and LayoutTop
// the layout chose and shows it.
TEST_F(FormTest, ControlsWaitOutOfSightUntilPaintedWhereTheLayoutPutThem) {
    Read(
        "Navn <INPUT NAME=n> ja <INPUT TYPE=checkbox> <INPUT TYPE=radio> <SELECT><OPTION>x"
        "</SELECT> <SELECT SIZE=3></SELECT> <TEXTAREA ROWS=2></TEXTAREA> <INPUT TYPE=submit>",
        300);
    const TSection& paragraph = dynamic_cast<const TSection&>(*FDocument[0]);
    ASSERT_EQ(paragraph.Controls.size(), 7u);
    // At 300 pixels the paragraph wraps onto more than two lines, so placing is checked across
    // lines.
    ASSERT_GT(paragraph.Lines.size(), 2u);
    for (const TFormControlObj* control : paragraph.Controls) {
        EXPECT_EQ(PlaceOf(*control).Top, kOutOfSightTop);
        EXPECT_FALSE(PlaceOf(*control).Visible);
    }
    Paint();
    for (const TFormControlObj* control : paragraph.Controls) {
        const platform::RecordedPlace& place = PlaceOf(*control);
        EXPECT_TRUE(place.Visible) << control->ControlKind();
        EXPECT_EQ(place.Left, control->LayoutLeft) << control->ControlKind();
        EXPECT_EQ(place.Top, control->LayoutTop) << control->ControlKind();
    }
    // The edit stands on the text's bottom, the check box on its baseline (4 above it).
    const LineRec& first = paragraph.Lines[0];
    // textBottom is measured from the line's top: the space above plus the text height.
    const std::int32_t textBottom = first.SpaceAbove + first.TextHeight;
    // Navn and its space are 5 characters of 8 pixels, so the edit starts at 40.
    EXPECT_EQ(paragraph.Controls[0]->LayoutLeft, 5 * 8);
    EXPECT_EQ(paragraph.Controls[0]->LayoutTop, textBottom - 20);
    EXPECT_EQ(paragraph.Controls[1]->LayoutTop, textBottom - 4 - 13);
}

// With no PaintPanel nothing creates windows; each control but the hidden field still takes one
// placeholder character, four here between ab and cd.
TEST_F(FormTest, WithoutAHostControlsHaveNoWindowsTakeNoRoomAndOnlyHiddenFieldsSubmit) {
    FDocument.PaintPanel = nullptr;
    Read(
        "ab<INPUT NAME=e VALUE=x><INPUT TYPE=hidden NAME=h VALUE=v><SELECT NAME=s><OPTION>o"
        "</SELECT><TEXTAREA NAME=t>l</TEXTAREA><INPUT TYPE=submit>cd");
    EXPECT_EQ(FHost.Created, 0);
    const TSection& paragraph = dynamic_cast<const TSection&>(*FDocument[0]);
    EXPECT_EQ(paragraph.Text,
              "ab\x02\x02\x02\x02"
              "cd");
    EXPECT_EQ(paragraph.Lines.size(), 1u);
    EXPECT_EQ(paragraph.Lines[0].SpaceAbove, 0);
    // The eight characters measure as only the four letters of 8 pixels: placeholders take no
    // width and add no space above the line.
    EXPECT_EQ(paragraph.TextWidth(FCanvas, 0, 8, false), 4 * 8);
    // Only the hidden field sends a value; painting and ResetForm afterwards change nothing.
    EXPECT_EQ(Submit(), (Pairs{"h=v"}));
    Paint();
    Form().ResetForm();
    EXPECT_EQ(Submit(), (Pairs{"h=v"}));
}

// Duplicate makes a copy without forms, panel, submit handler or controls, whose text keeps one
// placeholder per control.
TEST_F(FormTest, APrintingCopyHasNoControlsAndPrintsTheirPlaceholdersAsText) {
    Read("a<INPUT NAME=e>b<INPUT TYPE=checkbox>");
    Paint();
    const platform::RecordedPlace placed = PlaceOf(Control(0));
    const int created = FHost.Created;

    const std::unique_ptr<TSectionList> copy = FDocument.Duplicate();
    EXPECT_TRUE(copy->Forms.Empty());
    EXPECT_EQ(copy->PaintPanel, nullptr);
    EXPECT_FALSE(copy->SubmitHandler);
    auto& paragraph = dynamic_cast<TSection&>(*(*copy)[0]);
    EXPECT_TRUE(paragraph.Controls.empty());
    EXPECT_EQ(paragraph.Text,
              "a\x02"
              "b\x02");
    copy->PrintMode = true;
    copy->Arrange(FCanvas, {0, 0, 600}, 0);
    // In PrintMode the placeholders are measured and drawn as ordinary characters, 8 pixels each,
    // so the line is one TextOut.
    EXPECT_EQ(paragraph.TextWidth(FCanvas, 0, 4, false), 4 * 8);  // measured as characters
    FCanvas.Calls.clear();
    copy->Paint(FCanvas, {0, 0, 600, 1000}, 600, 0, 0);
    EXPECT_EQ(FCanvas.Drawing(), (std::vector<std::string>{"TextOut 0,14 \"a\x02"
                                                           "b\x02\""}));
    // The copy created no windows and left the original controls where Paint put them.
    EXPECT_EQ(FHost.Created, created);
    EXPECT_EQ(PlaceOf(Control(0)).Left, placed.Left);
    EXPECT_EQ(PlaceOf(Control(0)).Top, placed.Top);
}

}  // namespace
