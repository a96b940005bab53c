#pragma once
// A form: the controls of one FORM tag (or of the implicit form of controls outside any FORM),
// which it owns, and what they do together: radio groups, reset and submission.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HTMLUn2/Attributes.h"
#include "HTMLUn2/FreeList.h"
#include "Htmlsubs/FormControls.h"
#include "platform/draw/Canvas.h"

// Where a form's submission goes: ACTION, METHOD and the name=value pairs, which pass to it.
using TSubmitHandler = std::function<void(const std::string& action, const std::string& method,
                                          std::vector<std::string> results)>;

class ThtmlForm {
  public:
    // A new form with the FORM tag's attributes (none for the implicit form), in the document's
    // Forms.
    static ThtmlForm& Create(TSectionList& document, const TAttributeList* attributes);
    ThtmlForm(const ThtmlForm&) = delete;
    ThtmlForm& operator=(const ThtmlForm&) = delete;

    TSectionList& Document;
    std::string Method = "Get";  // METHOD as written, at most 4 characters
    std::string Action;
    TFreeList<TFormControlObj> ControlList;  // every control of the form, hidden ones included
    std::int32_t NonHiddenCount = 0;

    TFormControlObj& AddControl(std::unique_ptr<TFormControlObj> control);
    // Unchecks the other radio buttons of the form with the same NAME, in any case.
    void RadioClicked(const TRadioButtonFormControlObj& radio);
    void ResetForm();
    // The pairs of every control in order, and the pressed submit button's own last, to the
    // document's submit handler; nothing without one.
    void SubmitForm(const std::optional<std::string>& extraPair = std::nullopt);
    // A key pressed in an edit or a text area: Enter in a form whose only control is an edit
    // submits it; the page keys go on to the viewer, so that they scroll the document while a
    // field has the focus.
    void ControlKeyDown(const TFormControlObj& sender, int key);
    void SetSizes(platform::Canvas& canvas);

  private:
    ThtmlForm(TSectionList& document, const TAttributeList* attributes);
};
