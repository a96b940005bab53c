// Check boxes and radio buttons: on or off, submitted only when on.
#include "HtmlSymbols.h"
#include "Htmlsubs/FormAttributes.h"
#include "Htmlsubs/HtmlForm.h"

namespace {

constexpr int kCheckBoxSize = 13;
constexpr int kRadioWidth = 13, kRadioHeight = 14;

}  // namespace

TCheckBoxFormControlObj::TCheckBoxFormControlObj(TSectionList& document, ThtmlForm& form,
                                                 const TAttributeList& attributes, std::int32_t pos)
    : TFormControlObj(document, form, attributes, pos),
      InitialChecked(HasAttribute(attributes, CheckedSy)) {
    // A check box without VALUE submits "On", so a checked box named x sends x=On.
    if (ValueText.empty()) ValueText = "On";
    FCheckBox = MakeWindow(&platform::FormWidgetHost::CreateCheckBox);
    // Without a document host there is no window: the box takes no room, resets do nothing and it
    // never submits.
    if (!FCheckBox) return;
    FCheckBox->SetSize(kCheckBoxSize, kCheckBoxSize);
    FCheckBox->SetChecked(InitialChecked);
}

void TCheckBoxFormControlObj::ResetControl() {
    if (FCheckBox) FCheckBox->SetChecked(InitialChecked);
}

bool TCheckBoxFormControlObj::GetSubmission(std::int32_t index, std::string& text) const {
    // Only index 0 can give a pair, and only while the box is checked; any other index ends the
    // submission.
    if (index != 0 || !FCheckBox || !FCheckBox->Checked()) return false;
    text = Pair(ValueText);
    return true;
}

TRadioButtonFormControlObj::TRadioButtonFormControlObj(TSectionList& document, ThtmlForm& form,
                                                       const TAttributeList& attributes,
                                                       std::int32_t pos)
    : TFormControlObj(document, form, attributes, pos),
      InitialChecked(HasAttribute(attributes, CheckedSy)) {
    // A radio button keeps an empty VALUE as it is, submitting its name and "=" with nothing
    // after.
    FRadioButton = MakeWindow(&platform::FormWidgetHost::CreateRadioButton);
    if (!FRadioButton) return;
    FRadioButton->SetSize(kRadioWidth, kRadioHeight);
    FRadioButton->SetChecked(InitialChecked);
    // The click is reported to the form with this button; the handler captures this, and the
    // widget lives only as long as this object through TheControl.
    FRadioButton->OnClick = [this] { Form.RadioClicked(*this); };
}

void TRadioButtonFormControlObj::ResetControl() {
    if (FRadioButton) FRadioButton->SetChecked(InitialChecked);
}

bool TRadioButtonFormControlObj::GetSubmission(std::int32_t index, std::string& text) const {
    // Checked() is false without a window, so a button with no host never submits.
    if (index != 0 || !Checked()) return false;
    text = Pair(ValueText);
    return true;
}

void TRadioButtonFormControlObj::Uncheck() {
    if (FRadioButton) FRadioButton->SetChecked(false);
}

bool TRadioButtonFormControlObj::Checked() const { return FRadioButton && FRadioButton->Checked(); }
