// The builder's forms: FORM and the implicit forms, the kind of control each tag makes, the
// options of SELECT, the raw lines of TEXTAREA, and forms in PRE.
#include <gtest/gtest.h>

#include "tests/viewer/Htmlsubs/FormFixture.h"

namespace {

using Strings = std::vector<std::string>;

class BuilderFormsTest : public model::FormTest {
  protected:
    // Each form as its ACTION and METHOD, then its controls' names.
    Strings FormsRead() {
        // Implicit forms have no ACTION, so their entry starts with a space, as in " Get: a b".
        Strings forms;
        for (std::size_t f = 0; f < FDocument.Forms.Count(); ++f) {
            const ThtmlForm& form = Form(f);
            std::string text = form.Action + " " + form.Method + ":";
            for (std::size_t c = 0; c < form.ControlList.Count(); ++c)
                text += " " + form.ControlList[c]->ControlName;
            forms.push_back(text);
        }
        return forms;
    }
    // The options of the first form's first control, as text|value, with |S when selected.
    Strings OptionsRead() {
        Strings options;
        // dynamic_cast to a reference throws std::bad_cast when the first control is not a list
        // box, which fails the test.
        for (const TOptionObj& option : dynamic_cast<TListBoxFormControlObj&>(Control(0)).Options)
            options.push_back(option.Text + "|" + option.OptionValue +
                              (option.InitiallySelected ? "|S" : ""));
        return options;
    }
    Strings LinesRead() { return dynamic_cast<TTextAreaFormControlObj&>(Control(0)).InitialLines; }
    std::string TextOf(std::size_t block) const {
        return dynamic_cast<const TSection&>(*FDocument[block]).Text;
    }
};

TEST_F(BuilderFormsTest, ControlsOutsideAnyFormShareImplicitFormsAndFormStartsANewOne) {
    Read(
        "<INPUT NAME=a><INPUT NAME=b><FORM ACTION=f1 METHOD=POSTED><INPUT NAME=c></FORM>"
        "<INPUT NAME=d><P><INPUT NAME=e><FORM ACTION=f2 METHOD=post><INPUT NAME=f>"
        "<FORM ACTION=f3><INPUT NAME=g>");
    // a and b share one implicit form. FORM f1 starts another, and its METHOD POSTED is read as
    // POST. After /FORM, d and e share a new implicit form across the P. f2 keeps "post" as
    // written. FORM f3 starts its own form though f2 was never closed, and with no METHOD it gets
    // Get.
    EXPECT_EQ(FormsRead(),
              (Strings{" Get: a b", "f1 POST: c", " Get: d e", "f2 post: f", "f3 Get: g"}));
    Read("<FORM></FORM><FORM>");
    // Empty forms still count, closed or not.
    EXPECT_EQ(FormsRead(), (Strings{" Get:", " Get:"}));
}

TEST_F(BuilderFormsTest, EachTagMakesItsKindOfControl) {
    // SELECT makes a combo unless SIZE is 2 or MULTIPLE is given; a SIZE of 0 or a non-number
    // counts like 1. INPUT of type image or file makes an edit.
    const std::pair<const char*, const char*> cases[] = {
        {"<INPUT>", "edit"},
        {"<INPUT TYPE=TEXT>", "edit"},
        {"<INPUT TYPE=password>", "edit"},
        {"<INPUT TYPE=image>", "edit"},
        {"<INPUT TYPE=file>", "edit"},
        {"<INPUT TYPE=Submit>", "button"},
        {"<INPUT TYPE=RESET>", "button"},
        {"<INPUT TYPE=Radio>", "radio"},
        {"<INPUT TYPE=checkbox>", "checkbox"},
        {"<INPUT TYPE=HIDDEN>", "hidden"},
        {"<SELECT>", "combo"},
        {"<SELECT SIZE=1>", "combo"},
        {"<SELECT SIZE=0>", "combo"},
        {"<SELECT SIZE=x>", "combo"},
        {"<SELECT SIZE=2>", "listbox"},
        {"<SELECT MULTIPLE>", "listbox"},
        {"<SELECT SIZE=1 MULTIPLE>", "listbox"},
        {"<TEXTAREA>", "textarea"},
    };
    for (const auto& [html, kind] : cases) {
        Read(html);
        ASSERT_EQ(Form().ControlList.Count(), 1u) << html;
        EXPECT_STREQ(Control(0).ControlKind(), kind) << html;
    }
    // A hidden field takes no room in the text; the others stand at a placeholder.
    Read("ab<INPUT TYPE=hidden>c<INPUT>d</TEXTAREA>e");
    // The hidden input takes no character but keeps its place, 2, between "b" and "c". The edit's
    // \x02 stands at 3, and the stray /TEXTAREA is dropped.
    EXPECT_EQ(TextOf(0),
              "abc\x02"
              "de");
    EXPECT_EQ(Control(0).Pos, 2);
    EXPECT_EQ(Control(1).Pos, 3);
}

TEST_F(BuilderFormsTest, OptionsKeepTheirTextValueAndSelectionAndDropOtherMarkup) {
    const std::string longText(90, 'x');
    // Option text is trimmed, inner runs of white space become one space, and entities are
    // decoded. Text outside options and tags inside them are dropped, and text and VALUE over 80
    // characters are cut to 80. A dropped option's SELECTED is not passed on, so "b|x" has no S.
    const struct {
        std::string Html;
        Strings Expected;
    } cases[] = {
        {"<SELECT><OPTION SELECTED VALUE=1> one <OPTION>two</SELECT>", {"one|1|S", "two|"}},
        // An option without text is dropped; the next takes its VALUE unless it has one.
        {"<SELECT><OPTION VALUE=x SELECTED><OPTION>b<OPTION VALUE=y SELECTED>  <OPTION VALUE=z>c"
         "</SELECT>",
         {"b|x", "c|z"}},
        {"<SELECT><OPTION>a &amp;\r\n   b</OPTION>between<OPTION>c</OPTION></SELECT>",
         {"a & b|", "c|"}},
        {"<SELECT>before<OPTION>a<B>b</B><FORM><OPTION>c</SELECT>", {"ab|", "c|"}},
        {"<SELECT><OPTION VALUE=" + longText + ">" + longText + "</SELECT>",
         {std::string(80, 'x') + "|" + std::string(80, 'x')}},
        {"<SELECT><OPTION>a<OPTION SELECTED>b", {"a|", "b||S"}},
    };
    for (const auto& c : cases) {
        Read(c.Html);
        EXPECT_EQ(OptionsRead(), c.Expected) << c.Html;
    }
    // /FORM inside SELECT is dropped with the rest: the next control is in the same form.
    Read("<FORM><SELECT NAME=s><OPTION>a</FORM></SELECT>x<INPUT NAME=e>");
    EXPECT_EQ(FormsRead(), (Strings{" Get: s e"}));
    EXPECT_EQ(TextOf(0), "\x02x\x02");
    EXPECT_EQ(dynamic_cast<TListBoxFormControlObj&>(Control(0)).LongestOption, 3);
}

TEST_F(BuilderFormsTest, TextAreaContentIsKeptAsWrittenLineByLine) {
    // TEXTAREA content is kept raw: entities and tags stay, and a leading newline gives an empty
    // first line. CRLF and LF both end lines, and a final newline adds no empty line. Only a
    // closing tag named TEXTAREA ends it, in any case and with space allowed before ">"; without
    // one, the rest of the input is read.
    const struct {
        const char* Html;
        Strings Expected;
    } cases[] = {
        {"<TEXTAREA>a &amp; b\n<b>c</b></TEXTAREA>", {"a &amp; b", "<b>c</b>"}},
        {"<TEXTAREA>\nx</TEXTAREA>", {"", "x"}},
        {"<TEXTAREA>  two  spaces </TEXTAREA>", {"  two  spaces "}},
        {"<TEXTAREA>a\r\n\r\nb\n</TEXTAREA>", {"a", "", "b"}},
        {"<TEXTAREA>a</TEXTAREAX>b</textarea >", {"a</TEXTAREAX>b"}},
        {"<TEXTAREA></TEXTAREA>", {}},
        {"<TEXTAREA>a\nb", {"a", "b"}},
        {"<TEXTAREA>a\n", {"a"}},
    };
    for (const auto& c : cases) {
        Read(c.Html);
        EXPECT_EQ(LinesRead(), c.Expected) << c.Html;
    }
    // Anything after the name in the closing tag is ignored, and the text that follows goes to the
    // paragraph.
    Read("<TEXTAREA NAME=t>x</TEXTAREA  junk>after");
    EXPECT_EQ(TextOf(0),
              "\x02"
              "after");
}

TEST_F(BuilderFormsTest, FormsInPreStandInItsLines) {
    // Each PRE line becomes its own paragraph, block 0 being the empty paragraph before PRE, and
    // each control stands at a \x02 within its line.
    Read(
        "<PRE>ab<INPUT NAME=x>cd\n<FORM ACTION=f><SELECT NAME=s><OPTION>  o  p </SELECT>e\n"
        "<TEXTAREA NAME=t>a\n b</TEXTAREA>c</FORM><INPUT NAME=y></PRE>");
    EXPECT_EQ(TextOf(1),
              "ab\x02"
              "cd");  // after the empty paragraph before PRE
    EXPECT_EQ(TextOf(2),
              "\x02"
              "e");
    EXPECT_EQ(TextOf(3),
              "\x02"
              "c\x02");
    // x is in an implicit form, s and t are in f, and y, after /FORM, is in a new implicit form.
    EXPECT_EQ(FormsRead(), (Strings{" Get: x", "f Get: s t", " Get: y"}));
    // Control(0, 1) is the second form's first control. Option text is still trimmed and collapsed
    // inside PRE, while the textarea keeps the leading space of " b".
    EXPECT_EQ(dynamic_cast<TListBoxFormControlObj&>(Control(0, 1)).Options[0].Text, "o p");
    EXPECT_EQ(dynamic_cast<TTextAreaFormControlObj&>(Control(1, 1)).InitialLines,
              (Strings{"a", " b"}));
}

}  // namespace
