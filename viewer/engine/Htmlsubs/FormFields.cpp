// The edit and the push buttons of INPUT.
#include <string>

#include "HtmlSymbols.h"
#include "Htmlsubs/FormAttributes.h"
#include "Htmlsubs/HtmlForm.h"

namespace {

// Fallback for a missing SIZE attribute, as a count of characters; SetSize turns it into a width
// in pixels.
constexpr std::int32_t kDefaultEditSize = 20;
constexpr int kEditWidth = 120, kEditHeight = 20;
// Room around the characters of an edit and the caption of a button.
constexpr std::int64_t kEditMargin = 5;
constexpr std::int64_t kButtonMarginX = 20, kButtonMarginY = 8;

}  // namespace

TEditFormControlObj::TEditFormControlObj(TSectionList& document, ThtmlForm& form,
                                         const TAttributeList& attributes, std::int32_t pos,
                                         const std::string& kind)
    : TFormControlObj(document, form, attributes, pos),
      EditSize(NumberAttribute(attributes, SizeSy).value_or(kDefaultEditSize)) {
    // MakeWindow can return null. In that case FEdit stays null, every method below returns early,
    // and the control gives no pair on submission.
    FEdit = MakeWindow(&platform::FormWidgetHost::CreateEdit);
    if (!FEdit) return;
    // A starting size only: SetSize later replaces the width and keeps this height.
    FEdit->SetSize(kEditWidth, kEditHeight);
    FEdit->SetText(ValueText);
    FEdit->SetFont(FixedFont());
    if (const auto maxLength = NumberAttribute(attributes, MaxlengthSy))
        FEdit->SetMaxLength(*maxLength);
    // Only the kind "password" masks the typed characters; every other kind is a plain edit.
    if (kind == "password") FEdit->SetPasswordChar('*');
    // Keys go to the form, which may submit on Enter and passes the page keys on to the viewer.
    FEdit->OnKeyDown = [this](int key) { Form.ControlKeyDown(*this, key); };
}

void TEditFormControlObj::ResetControl() {
    if (FEdit) FEdit->SetText(ValueText);
}

// SubmitForm asks for index 0, 1, … until this returns false, so an edit with a widget yields
// exactly one pair.
bool TEditFormControlObj::GetSubmission(std::int32_t index, std::string& text) const {
    if (index != 0 || !FEdit) return false;
    text = Pair(FEdit->Text());
    return true;
}

void TEditFormControlObj::SetSize(platform::Canvas& canvas) {
    if (!FEdit) return;
    canvas.SetFont(FEdit->GetFont());
    // The width is SIZE characters of "A" plus the margin, multiplied in 64 bits before Extent.
    // For example, an 8-pixel "A" with SIZE=20 gives 8*20+5 = 165.
    FEdit->SetSize(Extent(std::int64_t{canvas.TextWidth("A")} * EditSize + kEditMargin),
                   FEdit->Height());
}

// A button without VALUE says what it does.
TButtonFormControlObj::TButtonFormControlObj(TSectionList& document, ThtmlForm& form,
                                             const TAttributeList& attributes, std::int32_t pos,
                                             const std::string& kind)
    : TFormControlObj(document, form, attributes, pos),
      ButtonKind(kind == "submit" ? TButtonKind::Submit : TButtonKind::Reset) {
    if (ValueText.empty()) ValueText = ButtonKind == TButtonKind::Submit ? "Submit" : "Reset";
    FButton = MakeWindow(&platform::FormWidgetHost::CreateButton);
    if (!FButton) return;
    FButton->SetFont(platform::Font());  // the panel's own
    FButton->SetCaption(ValueText);
    FButton->OnClick = [this] { ButtonClick(); };
}

void TButtonFormControlObj::SetSize(platform::Canvas& canvas) {
    if (!FButton) return;
    canvas.SetFont(FButton->GetFont());
    // For example, a caption 50 pixels wide with an "A" 16 pixels high gives a button of 70 by 24.
    FButton->SetSize(Extent(canvas.TextWidth(ValueText) + kButtonMarginX),
                     Extent(canvas.TextExtent("A").Cy + kButtonMarginY));
}

void TButtonFormControlObj::ButtonClick() {
    // A reset button resets the whole form. A submit button without NAME adds no pair of its own;
    // with NAME, its name=value pair goes last.
    if (ButtonKind == TButtonKind::Reset)
        Form.ResetForm();
    else if (ControlName.empty())
        Form.SubmitForm();
    else
        Form.SubmitForm(Pair(ValueText));
}
