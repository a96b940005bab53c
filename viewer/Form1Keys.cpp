// The window's keys: those the viewer leaves to it (it scrolls with the arrows and the page
// keys itself).
#include <QKeyEvent>

#include "Form1.h"

TForm1::Command TForm1::CommandOf(const QKeyEvent& key) {
    struct Binding {
        int Key;
        Qt::KeyboardModifiers Modifiers;
        Command Run;
    };
    static const Binding kBindings[] = {
        {Qt::Key_Space, Qt::NoModifier, &TForm1::PageDown},
        {Qt::Key_Space, Qt::ShiftModifier, &TForm1::PageUp},
        // Plus is a shifted key on many keyboards, and Ctrl+= the same key unshifted.
        {Qt::Key_Plus, Qt::ControlModifier, &TForm1::ZoomIn},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, &TForm1::ZoomIn},
        {Qt::Key_Equal, Qt::ControlModifier, &TForm1::ZoomIn},
        {Qt::Key_Minus, Qt::ControlModifier, &TForm1::ZoomOut},
        {Qt::Key_0, Qt::ControlModifier, &TForm1::ZoomReset},
        {Qt::Key_F5, Qt::NoModifier, &TForm1::ReloadFile},
        {Qt::Key_O, Qt::ControlModifier, &TForm1::OpenFile},
        {Qt::Key_P, Qt::ControlModifier, &TForm1::PrintChosen},
        {Qt::Key_Escape, Qt::NoModifier, &TForm1::FormEscape},
        {Qt::Key_W, Qt::ControlModifier, &TForm1::Button2Click},
        {Qt::Key_Q, Qt::ControlModifier, &TForm1::Button2Click},
    };
    // The keypad's keys count as the others (its plus, minus and 0).
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    for (const Binding& binding : kBindings)
        if (binding.Key == key.key() && binding.Modifiers == modifiers) return binding.Run;
    return nullptr;
}
