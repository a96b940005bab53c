// TEXTAREA: a memo of its initial lines, submitted line by line.
#include "HtmlSymbols.h"
#include "Htmlsubs/FormAttributes.h"
#include "Htmlsubs/HtmlForm.h"

namespace {

constexpr std::int32_t kDefaultRows = 5;
constexpr std::int32_t kDefaultCols = 30;
constexpr std::int64_t kMemoMargin = 5;

}  // namespace

TTextAreaFormControlObj::TTextAreaFormControlObj(TSectionList& document, ThtmlForm& form,
                                                 const TAttributeList& attributes, std::int32_t pos)
    : TFormControlObj(document, form, attributes, pos),
      VisibleRows(NumberAttribute(attributes, RowsSy).value_or(kDefaultRows)),
      VisibleCols(NumberAttribute(attributes, ColsSy).value_or(kDefaultCols)) {
    // With no widget, every method returns early and the text area submits nothing.
    FMemo = MakeWindow(&platform::FormWidgetHost::CreateMemo);
    if (!FMemo) return;
    FMemo->SetFont(FixedFont());
    // Keys go to the form. Enter never submits from here, because ControlKeyDown requires an edit
    // as sender.
    FMemo->OnKeyDown = [this](int key) { Form.ControlKeyDown(*this, key); };
}

void TTextAreaFormControlObj::ResetControl() {
    if (!FMemo) return;
    FMemo->SetLines(InitialLines);
    // Reset shows InitialLines again with the caret back at the start.
    FMemo->CaretToStart();
}

bool TTextAreaFormControlObj::GetSubmission(std::int32_t index, std::string& text) const {
    if (!FMemo) return false;
    // The lines are copied at index 0, so the later indexes of the same pass read that snapshot;
    // each line becomes its own pair.
    if (index == 0) FSubmitted = FMemo->Lines();
    if (index < 0 || static_cast<std::size_t>(index) >= FSubmitted.size()) return false;
    text = Pair(FSubmitted[static_cast<std::size_t>(index)]);
    return true;
}

void TTextAreaFormControlObj::SetSize(platform::Canvas& canvas) {
    if (!FMemo) return;
    canvas.SetFont(FMemo->GetFont());
    const platform::Size a = canvas.TextExtent("A");
    // For example, an 8-by-16 "A" with 30 columns and 5 rows gives a client area of 245 by 85.
    FMemo->SetClientSize(Extent(std::int64_t{a.Cx} * VisibleCols + kMemoMargin),
                         Extent(std::int64_t{a.Cy} * VisibleRows + kMemoMargin));
}
