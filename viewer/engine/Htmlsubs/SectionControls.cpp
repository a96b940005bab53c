// The paragraph's factory of form controls: INPUT by its TYPE, SELECT as a list box or a
// drop-down list, TEXTAREA.
#include "HTMLUn2/StringHelpers.h"
#include "Htmlsubs/FormAttributes.h"
#include "Htmlsubs/HtmlForm.h"
#include "Htmlsubs/Section.h"

namespace {

constexpr std::size_t kMaxTypeLength = 20;

// The TYPE attribute, cut to 20 characters and lowercased, picks the class; any value not named
// below falls through to the edit control.
std::unique_ptr<TFormControlObj> MakeInput(TSectionList& document, ThtmlForm& form,
                                           const TAttributeList& attributes, std::int32_t pos) {
    const std::string kind = LowerCase(TextAttribute(attributes, TypeSy).substr(0, kMaxTypeLength));
    if (kind == "submit" || kind == "reset")
        return std::make_unique<TButtonFormControlObj>(document, form, attributes, pos, kind);
    if (kind == "radio")
        return std::make_unique<TRadioButtonFormControlObj>(document, form, attributes, pos);
    if (kind == "checkbox")
        return std::make_unique<TCheckBoxFormControlObj>(document, form, attributes, pos);
    if (kind == "hidden")
        return std::make_unique<THiddenFormControlObj>(document, form, attributes, pos);
    // Text, password, and every type that has no control of its own (image, file).
    return std::make_unique<TEditFormControlObj>(document, form, attributes, pos, kind);
}

std::unique_ptr<TFormControlObj> MakeSelect(TSectionList& document, ThtmlForm& form,
                                            const TAttributeList& attributes, std::int32_t pos) {
    // MULTIPLE, or a SIZE above 1, makes a list box: SIZE=4 gives one, while SIZE=1 or no SIZE
    // gives a drop-down list.
    if (HasAttribute(attributes, MultipleSy) || NumberAttribute(attributes, SizeSy).value_or(0) > 1)
        return std::make_unique<TListBoxFormControlObj>(document, form, attributes, pos);
    return std::make_unique<TComboFormControlObj>(document, form, attributes, pos);
}

}  // namespace

// A symbol that is neither INPUT nor SELECT makes a textarea. Each control is created at the
// current end and handed to form, which takes it and returns a reference; only then is it placed
// in the paragraph.
TFormControlObj& TSection::AddControl(THtmlSymbol symbol, TSectionList& document,
                                      const TAttributeList& attributes, ThtmlForm& form) {
    std::unique_ptr<TFormControlObj> made;
    if (symbol == InputSy)
        made = MakeInput(document, form, attributes, Length());
    else if (symbol == SelectSy)
        made = MakeSelect(document, form, attributes, Length());
    else
        made = std::make_unique<TTextAreaFormControlObj>(document, form, attributes, Length());
    TFormControlObj& control = form.AddControl(std::move(made));
    AddControl(control);
    return control;
}
