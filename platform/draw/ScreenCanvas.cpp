/*
 * Keeps one process-wide ScreenState. An installed canvas wins whenever one is set; otherwise a
 * QtCanvas on a 1×1 Bitmap is built on first use. ScopedScreenCanvas installs its own canvas and
 * puts back the pointer it found, so nested scopes must end in reverse order.
 */
#include "platform/draw/ScreenCanvas.h"

#include <QCoreApplication>

#include "platform/draw/QtCanvas.h"

namespace platform {
namespace {

// BuiltIn is declared after Picture, so it is destroyed first, while the picture it draws on still
// exists.
struct ScreenState {
    Bitmap Picture;
    std::unique_ptr<QtCanvas> BuiltIn;
    Canvas* Installed = nullptr;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

// Fonts and painters must not outlive the application object.
void ReleaseBuiltIn() { State().BuiltIn.reset(); }

}  // namespace

Canvas& ScreenCanvas() {
    ScreenState& state = State();
    if (state.Installed) return *state.Installed;
    if (!state.BuiltIn) {
        state.Picture = Bitmap(1, 1);
        state.BuiltIn = std::make_unique<QtCanvas>(state.Picture);
        // Registered once, with the first build; Qt runs it when the application object is
        // destroyed.
        qAddPostRoutine(ReleaseBuiltIn);
    }
    return *state.BuiltIn;
}

ScopedScreenCanvas::ScopedScreenCanvas(std::unique_ptr<Canvas> canvas)
    : FCanvas(std::move(canvas)), FPrevious(State().Installed) {
    State().Installed = FCanvas.get();
}

ScopedScreenCanvas::~ScopedScreenCanvas() { State().Installed = FPrevious; }

}  // namespace platform
