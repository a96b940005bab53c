#include "platform/widgets/KeyPress.h"

#include <QKeyEvent>
#include <QWidget>

#include "platform/core/QtText.h"
#include "platform/dialogs/Guard.h"

namespace platform {
namespace {

class KeyPressFilter : public QObject {
  public:
    KeyPressFilter(QObject* parent, KeyPressHandler handler)
        : QObject(parent), FHandler(std::move(handler)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        char key = TypedCharacter(*static_cast<QKeyEvent*>(event));
        if (key == 0) return false;
        RunGuarded([&] { FHandler(watched, key); });
        return key == 0;
    }

  private:
    KeyPressHandler FHandler;
};

}  // namespace

char TypedCharacter(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace) return 8;
    const QString text = event.text();
    // Ctrl with a character is a command, not typing: the edit does not insert it either (Ctrl
    // with Alt stays typing, as AltGr is on some keyboards).
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool command =
        modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier);
    if (text.isEmpty() || !text.at(0).isPrint() || command) return 0;
    return FromQString(text.left(1))[0];
}

void OnKeyPress(QWidget* widget, KeyPressHandler handler) {
    widget->installEventFilter(new KeyPressFilter(widget, std::move(handler)));
}

}  // namespace platform
