#pragma once
// Form controls as the document model sees them. A control stands at a #2 placeholder of its
// paragraph, takes room on the line like a big character, and is moved and shown when its line
// is painted; the controls themselves (edits, buttons, lists on the viewer's panel) and the
// forms that own them are made by the builder of forms.
#include <cstdint>
#include <vector>

#include "HTMLUn2/FreeList.h"
#include "platform/draw/Canvas.h"

class TFormControlObj {
  public:
    virtual ~TFormControlObj() = default;

    std::int32_t Pos = 0;  // index of its placeholder in its paragraph
    bool Shown = false;    // placed during the paint under way

    // A hidden control belongs only to its form and has no placeholder.
    virtual bool Hidden() const { return false; }
    // Check boxes and radio buttons sit on the baseline; the others on the text's bottom.
    virtual bool BaselineAligned() const { return false; }
    virtual std::int32_t Width() const = 0;
    virtual std::int32_t Height() const = 0;
    // Sizes the control for the fonts of the canvas, before a layout.
    virtual void SetSizes(platform::Canvas& canvas) = 0;
    // Moves the control to (Left, Top) on the viewer's panel and shows it.
    virtual void Place(std::int32_t left, std::int32_t top) = 0;
    // Hides the control's window: it was scrolled out of sight.
    virtual void Hide() = 0;
};

// The controls of one paragraph, by position; they belong to their form.
using TFormControlList = std::vector<TFormControlObj*>;

class ThtmlForm {
  public:
    virtual ~ThtmlForm() = default;
    TFreeList<TFormControlObj> ControlList;  // every control of the form, hidden ones included

    void SetSizes(platform::Canvas& canvas) {
        for (std::size_t i = 0; i < ControlList.Count(); ++i) ControlList[i]->SetSizes(canvas);
    }
};
