/*
 * ThtmlForm collects its controls in the order they are added, counting the non-hidden ones, and
 * Create stores every form in the document's Forms list. Controls call back into their form: a
 * clicked radio unchecks others of its name, buttons call ResetForm or SubmitForm, and edits and
 * text areas forward keys. SubmitForm asks each control for pairs by increasing index until it
 * returns false, drops empty texts, and passes Action, Method and the pairs to the document's
 * handler. SetSizes sizes every control against one canvas.
 */
#include "Htmlsubs/HtmlForm.h"

#include "HTMLUn2/StringHelpers.h"
#include "HtmlSymbols.h"
#include "Htmlsubs/SectionList.h"

namespace {

constexpr std::size_t kMaxMethodLength = 4;

}  // namespace

ThtmlForm& ThtmlForm::Create(TSectionList& document, const TAttributeList* attributes) {
    // The constructor is private, so Create is the way in; the returned reference points at the
    // form stored in Forms.
    return *document.Forms.Add(std::unique_ptr<ThtmlForm>(new ThtmlForm(document, attributes)));
}

ThtmlForm::ThtmlForm(TSectionList& document, const TAttributeList* attributes)
    : Document(document) {
    if (!attributes) return;
    for (std::size_t i = 0; i < attributes->Count(); ++i) {
        const TAttribute& attribute = *(*attributes)[i];
        // A later duplicate attribute overwrites an earlier one. METHOD keeps its case but is cut
        // to 4 characters, so "POSTED" becomes "POST".
        if (attribute.Code == MethodSy) Method = attribute.TextValue.substr(0, kMaxMethodLength);
        if (attribute.Code == ActionSy) Action = attribute.TextValue;
    }
}

TFormControlObj& ThtmlForm::AddControl(std::unique_ptr<TFormControlObj> control) {
    // Whether a control is hidden is read once, when it is added.
    if (!control->Hidden()) ++NonHiddenCount;
    return *ControlList.Add(std::move(control));
}

void ThtmlForm::RadioClicked(const TRadioButtonFormControlObj& radio) {
    for (std::size_t i = 0; i < ControlList.Count(); ++i) {
        // Only radio buttons pass the cast. The clicked one is skipped, and names are compared
        // ignoring ASCII case.
        auto* other = dynamic_cast<TRadioButtonFormControlObj*>(ControlList[i]);
        if (other && other != &radio &&
            SameAsciiIgnoringCase(other->ControlName, radio.ControlName))
            other->Uncheck();
    }
}

void ThtmlForm::ResetForm() {
    for (std::size_t i = 0; i < ControlList.Count(); ++i) ControlList[i]->ResetControl();
}

void ThtmlForm::SubmitForm(const std::optional<std::string>& extraPair) {
    if (!Document.SubmitHandler) return;
    std::vector<std::string> results;
    for (std::size_t i = 0; i < ControlList.Count(); ++i) {
        std::string text;
        // Each control decides how many pairs it has by when it first returns false.
        for (std::int32_t index = 0; ControlList[i]->GetSubmission(index, text); ++index)
            if (!text.empty()) results.push_back(text);
    }
    if (extraPair) results.push_back(*extraPair);
    Document.SubmitHandler(Action, Method, std::move(results));
}

void ThtmlForm::ControlKeyDown(const TFormControlObj& sender, int key) {
    // Enter submits only when the sender is an edit and the form has exactly one non-hidden
    // control, whatever hidden ones it has. The page-key check is separate, so it runs for every
    // key.
    if (key == platform::kVkReturn && NonHiddenCount == 1 &&
        dynamic_cast<const TEditFormControlObj*>(&sender))
        SubmitForm();
    if (key >= platform::kVkPrior && key <= platform::kVkHome && Document.PaintPanel)
        Document.PaintPanel->PostKeyToOwner(key);
}

void ThtmlForm::SetSizes(platform::Canvas& canvas) {
    for (std::size_t i = 0; i < ControlList.Count(); ++i) ControlList[i]->SetSize(canvas);
}
