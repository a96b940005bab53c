// What every form control has: its place in the paragraph and the form, VALUE and NAME, and its
// window control's size, place and visibility; and the hidden field, which has nothing more.
#include "Htmlsubs/FormControls.h"

#include <algorithm>

#include "HtmlSymbols.h"
#include "Htmlsubs/FormAttributes.h"
#include "Htmlsubs/SectionList.h"

TFormControlObj::TFormControlObj(TSectionList& document, ThtmlForm& form,
                                 const TAttributeList& attributes, std::int32_t pos)
    : Pos(pos),
      Document(document),
      Form(form),
      ValueText(TextAttribute(attributes, ValueSy)),
      ControlName(TextAttribute(attributes, NameSy)) {}

std::int32_t TFormControlObj::Width() const { return TheControl ? TheControl->Width() : 0; }

std::int32_t TFormControlObj::Height() const { return TheControl ? TheControl->Height() : 0; }

void TFormControlObj::Place(std::int32_t left, std::int32_t top) {
    if (!TheControl) return;
    TheControl->Move(left, top);
    TheControl->Show();
}

void TFormControlObj::Hide() {
    if (TheControl) TheControl->Hide();
}

platform::Font TFormControlObj::FixedFont() const {
    platform::Font font;
    font.SetName(Document.BaseFixedFontName);
    font.SetSize(kControlFontSize);
    return font;
}

std::int32_t TFormControlObj::Extent(std::int64_t pixels) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(pixels, 0, kMaxControlExtent));
}

platform::FormWidgetHost* TFormControlObj::WindowHost() const { return Document.PaintPanel; }

bool THiddenFormControlObj::GetSubmission(std::int32_t index, std::string& text) const {
    if (index != 0) return false;
    text = Pair(ValueText);
    return true;
}
