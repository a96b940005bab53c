// SELECT: a list box, or a drop-down list, of its OPTION items.
#include <algorithm>

#include "HtmlSymbols.h"
#include "Htmlsubs/FormAttributes.h"
#include "Htmlsubs/HtmlForm.h"
#include "platform/draw/ScreenCanvas.h"

namespace {

// Marks that SIZE was absent; SetSize then picks the rows from the number of options.
constexpr std::int32_t kAutomaticRows = -1;
// Without SIZE a list box shows its options, but at least one row and at most this many.
constexpr std::int32_t kMaxAutomaticRows = 8;
// Room beside the characters: for the list's margins, and for the drop-down button.
constexpr std::int64_t kListMargin = 15;
constexpr std::int64_t kComboMargin = 30;

}  // namespace

// List boxes pass true. The combo subclass passes false, so it shares the option handling but no
// list-box widget is created.
TListBoxFormControlObj::TListBoxFormControlObj(TSectionList& document, ThtmlForm& form,
                                               const TAttributeList& attributes, std::int32_t pos)
    : TListBoxFormControlObj(document, form, attributes, pos, true) {}

TListBoxFormControlObj::TListBoxFormControlObj(TSectionList& document, ThtmlForm& form,
                                               const TAttributeList& attributes, std::int32_t pos,
                                               bool listBox)
    : TFormControlObj(document, form, attributes, pos),
      VisibleRows(NumberAttribute(attributes, SizeSy).value_or(kAutomaticRows)),
      FMultiple(HasAttribute(attributes, MultipleSy)) {
    if (!listBox) return;
    FListBox = MakeWindow(&platform::FormWidgetHost::CreateListBox);
    if (!FListBox) return;
    FListBox->SetFont(FixedFont());
    FListBox->SetMultiSelect(FMultiple);
}

void TListBoxFormControlObj::AddOption(const std::string& text, const std::string& value,
                                       bool selected) {
    // Options keep source order. LongestOption is a count of characters, which SetSize turns into
    // pixels.
    Options.push_back({text, value, selected});
    LongestOption = std::max(LongestOption, static_cast<std::int32_t>(text.size()));
}

std::vector<std::string> TListBoxFormControlObj::OptionTexts() const {
    std::vector<std::string> texts;
    texts.reserve(Options.size());
    for (const TOptionObj& option : Options) texts.push_back(option.Text);
    return texts;
}

std::string TListBoxFormControlObj::OptionPair(std::size_t index) const {
    const TOptionObj& option = Options[index];
    // An option without VALUE submits its text: for example, "<OPTION>Red" gives Pair("Red").
    return Pair(option.OptionValue.empty() ? option.Text : option.OptionValue);
}

// One item at a time: the last SELECTED option is the current one.
void TListBoxFormControlObj::ResetControl() {
    if (!FListBox) return;
    // Items are replaced first, because the selection calls below index into the new items.
    FListBox->SetItems(OptionTexts());
    for (std::size_t i = 0; i < Options.size(); ++i) {
        const int index = static_cast<int>(i);
        // A multiple list sets each option's SELECTED state separately. A single list moves the
        // index at each SELECTED option, so the last one wins.
        if (FMultiple)
            FListBox->SetSelected(index, Options[i].InitiallySelected);
        else if (Options[i].InitiallySelected)
            FListBox->SetItemIndex(index);
    }
    // When no item is current and the list has items, the first one becomes current.
    if (FListBox->ItemIndex() < 0 && FListBox->Count() > 0) FListBox->SetItemIndex(0);
    FListBox->ScrollToTop();
}

bool TListBoxFormControlObj::GetSubmission(std::int32_t index, std::string& text) const {
    // The index is checked against Count before Options is read by OptionPair.
    if (!FListBox || index < 0 || index >= FListBox->Count()) return false;
    // Every index in range returns true, so the form visits all items. Unchosen items give empty
    // text, which SubmitForm drops. For example, 3 options with the second chosen give "", a pair,
    // "", then false at index 3.
    const bool chosen = FMultiple ? FListBox->Selected(index) : index == FListBox->ItemIndex();
    text = chosen ? OptionPair(static_cast<std::size_t>(index)) : std::string();
    return true;
}

void TListBoxFormControlObj::SetSize(platform::Canvas& canvas) {
    if (!FListBox) return;
    const std::int64_t automatic =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(Options.size()), 1, kMaxAutomaticRows);
    const std::int64_t rows = VisibleRows == kAutomaticRows ? automatic : VisibleRows;
    canvas.SetFont(FListBox->GetFont());
    const platform::Size a = canvas.TextExtent("A");
    // For example, a 7-pixel "A" and a 10-character longest option give a client width of 7*10+15
    // = 85; the height is rows times the height of "A".
    FListBox->SetClientSize(Extent(std::int64_t{a.Cx} * LongestOption + kListMargin),
                            Extent(rows * a.Cy));
}

// Passing false keeps FListBox null, so only the combo box widget exists for this control.
TComboFormControlObj::TComboFormControlObj(TSectionList& document, ThtmlForm& form,
                                           const TAttributeList& attributes, std::int32_t pos)
    : TListBoxFormControlObj(document, form, attributes, pos, false),
      FComboBox(MakeWindow(&platform::FormWidgetHost::CreateComboBox)) {
    if (FComboBox) FComboBox->SetFont(FixedFont());
}

void TComboFormControlObj::ResetControl() {
    if (!FComboBox) return;
    FComboBox->SetItems(OptionTexts());
    // Starting at 0 makes the first option current when none is SELECTED; an empty list gets -1
    // instead.
    int current = 0;
    for (std::size_t i = 0; i < Options.size(); ++i)
        if (Options[i].InitiallySelected) current = static_cast<int>(i);
    FComboBox->SetItemIndex(Options.empty() ? -1 : current);
}

bool TComboFormControlObj::GetSubmission(std::int32_t index, std::string& text) const {
    if (!FComboBox || index < 0 || index >= FComboBox->Count()) return false;
    // Same contract as the list box: true for every item, with a pair only for the current one.
    text = index == FComboBox->ItemIndex() ? OptionPair(static_cast<std::size_t>(index)) : "";
    return true;
}

// A drop-down list's width is measured in the screen's default font, not in its own.
void TComboFormControlObj::SetSize(platform::Canvas&) {
    if (!FComboBox) return;
    platform::Canvas& screen = platform::ScreenCanvas();
    screen.SetFont(platform::Font());
    // For example, a 7-pixel "A" and a longest option of 10 characters give 7*10+30 = 100; the
    // height is kept.
    FComboBox->SetSize(Extent(std::int64_t{screen.TextWidth("A")} * LongestOption + kComboMargin),
                       FComboBox->Height());
}
