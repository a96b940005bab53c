// Forms in HTML: FORM and /FORM, and the controls of INPUT, SELECT with its OPTION items and
// TEXTAREA with its raw content.
#include "HTMLUn2/StringHelpers.h"
#include "Readhtml/BuildContext.h"
#include "Readhtml/Tokenizer.h"
#include "platform/core/Text.h"

namespace {

// Option texts and values are kept to this many characters.
constexpr std::size_t kMaxOptionLength = 80;

// The form new controls join: the open FORM's, or an implicit one made for controls outside
// any FORM.
ThtmlForm& FormForControls() {
    TBuildContext& build = Build();
    if (!build.CurrentForm) build.CurrentForm = &ThtmlForm::Create(*build.Document, nullptr);
    return *build.CurrentForm;
}

// The OPTION items up to /SELECT, each with its text, VALUE and SELECTED; an item without text
// is dropped, and the next one takes over what it had not replaced.
void ReadOptions(TListBoxFormControlObj& control) {
    NextSymbol();
    std::string text, value;
    bool selected = false, inOption = false;
    auto flush = [&] {
        text = platform::Trim(text);
        if (text.empty()) return;
        if (inOption) control.AddOption(text, value, selected);
        text.clear();
        value.clear();
        selected = false;
    };
    while (Sym() != SelectEndSy && Sym() != EndOfText) {
        if (Sym() == TextRun && inOption) {
            text += SymText();
            text.resize(std::min(text.size(), kMaxOptionLength));
        } else if (Sym() == OptionSy || Sym() == OptionEndSy) {
            flush();
            inOption = Sym() == OptionSy;
            if (inOption) {
                TAttribute* attribute = nullptr;
                selected = Attributes().Find(SelectedSy, attribute);
                if (Attributes().Find(ValueSy, attribute))
                    value = attribute->TextValue.substr(0, kMaxOptionLength);
            }
        }
        NextSymbol();
    }
    if (inOption) flush();
    control.ResetControl();
}

// The lines as written up to "</textarea" in any case: no entities, no markup, every space.
void ReadTextAreaContent(TTextAreaFormControlObj& control) {
    NextTextAreaSymbol();
    std::string line;
    while (Sym() != TextareaEndSy && Sym() != EndOfText) {
        if (Sym() == RawLineEnd) {
            control.AddLine(line);
            line.clear();
        } else {
            line += SymText();
        }
        NextTextAreaSymbol();
    }
    while (Ch() != '>' && Ch() != kEndOfText) NextChar();
    NextChar();
    if (!line.empty()) control.AddLine(line);
    control.ResetControl();
}

}  // namespace

void HandleFormTag() {
    TBuildContext& build = Build();
    build.CurrentForm =
        Sym() == FormSy ? &ThtmlForm::Create(*build.Document, &Attributes()) : nullptr;
}

void AddFormControl() {
    TBuildContext& build = Build();
    const THtmlSymbol sym = Sym();
    TFormControlObj& control =
        build.CurrentSection->AddControl(sym, *build.Document, Attributes(), FormForControls());
    if (sym == SelectSy) ReadOptions(static_cast<TListBoxFormControlObj&>(control));
    if (sym == TextareaSy) ReadTextAreaContent(static_cast<TTextAreaFormControlObj&>(control));
}
