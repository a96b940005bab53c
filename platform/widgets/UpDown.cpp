/*
 * Implements the up-down as two auto-repeating arrow buttons stacked in the widget, each click
 * running Step, which starts from the number the associate edit shows, adds the step and writes
 * the result back through SetPosition, limited to the range. The widget takes Tab focus itself;
 * gaining or losing it re-places the arrows inside or outside a highlight frame that paintEvent
 * draws. Up and Down step it while it is focused and, through the event filter that SetAssociate
 * installs, while the edit has the keyboard.
 */
#include "platform/widgets/UpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

#include "platform/core/Numbers.h"
#include "platform/core/QtText.h"

namespace platform {

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), FUp(new QToolButton(this)), FDown(new QToolButton(this)) {
    // Auto-repeat keeps a held arrow stepping; NoFocus leaves the keyboard where it was when an
    // arrow is clicked.
    for (QToolButton* button : {FUp, FDown}) {
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
    }
    FUp->setArrowType(Qt::UpArrow);
    FDown->setArrowType(Qt::DownArrow);
    connect(FUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(FDown, &QToolButton::clicked, this, [this] { Step(-1); });
    setFocusPolicy(Qt::TabFocus);
}

void TUpDown::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        FUp->setEnabled(isEnabled());
        FDown->setEnabled(isEnabled());
    }
    QWidget::changeEvent(event);
}

void TUpDown::resizeEvent(QResizeEvent* event) {
    PlaceButtons();
    QWidget::resizeEvent(event);
}

// Focused, the arrows stand inside a frame of the highlight colour, as wide as it must be to
// be seen beside them.
constexpr int kFocusFrame = 2;

// The up arrow gets the upper half rounded down and the down arrow the rest. Unfocused and 30
// high, each is 15; focused, the frame shrinks 30 to 26, giving 13 and 13 inside a 2-pixel border.
void TUpDown::PlaceButtons() {
    const QRect inside =
        hasFocus() ? rect().adjusted(kFocusFrame, kFocusFrame, -kFocusFrame, -kFocusFrame) : rect();
    const int half = inside.height() / 2;
    FUp->setGeometry(inside.left(), inside.top(), inside.width(), half);
    FDown->setGeometry(inside.left(), inside.top() + half, inside.width(), inside.height() - half);
}

// The frame appears or goes with the focus, so the arrows move and the widget repaints.
void TUpDown::focusInEvent(QFocusEvent* event) {
    PlaceButtons();
    update();
    QWidget::focusInEvent(event);
}

void TUpDown::focusOutEvent(QFocusEvent* event) {
    PlaceButtons();
    update();
    QWidget::focusOutEvent(event);
}

void TUpDown::paintEvent(QPaintEvent* event) {
    if (hasFocus()) QPainter(this).fillRect(rect(), palette().highlight());
    QWidget::paintEvent(event);
}

int TUpDown::KeyStep(int key) {
    if (key == Qt::Key_Up) return 1;
    if (key == Qt::Key_Down) return -1;
    return 0;
}

void TUpDown::keyPressEvent(QKeyEvent* event) {
    if (const int step = KeyStep(event->key())) {
        Step(step);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TUpDown::SetAssociate(QLineEdit* edit) {
    FAssociate = edit;
    edit->installEventFilter(this);
}

void TUpDown::SetRange(int minimum, int maximum) {
    FMin = minimum;
    FMax = maximum;
    // The upper bound is never below the lower one, so a maximum under the minimum holds the
    // position at the minimum. The edit's text is not rewritten here.
    FPosition = std::clamp(FPosition, FMin, std::max(FMin, FMax));
}

void TUpDown::SetPosition(int position) {
    FPosition = std::clamp(position, FMin, std::max(FMin, FMax));
    if (FAssociate) FAssociate->setText(ToQString(IntToStr(FPosition)));
}

void TUpDown::Step(int delta) {
    int shown = FPosition;
    // A number typed by hand becomes the base when it parses: position 2 with the edit showing "7"
    // and Up gives 8. Unparsable text leaves the stored position as the base.
    if (FAssociate && TryStrToInt(FromQString(FAssociate->text()), shown)) FPosition = shown;
    SetPosition(FPosition + delta);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys in the edit work the up-down, as its arrows do.
    if (watched == FAssociate && event->type() == QEvent::KeyPress && isEnabled()) {
        // Returning true consumes the arrow key, so the edit never handles it as well; other keys
        // and a disabled up-down pass through.
        if (const int step = KeyStep(static_cast<QKeyEvent*>(event)->key())) {
            Step(step);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace platform
