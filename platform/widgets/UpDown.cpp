#include "platform/widgets/UpDown.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "platform/core/Numbers.h"
#include "platform/core/QtText.h"

namespace platform {

TUpDown::TUpDown(QWidget* parent)
    : QWidget(parent), FUp(new QToolButton(this)), FDown(new QToolButton(this)) {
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
    const int half = height() / 2;
    FUp->setGeometry(0, 0, width(), half);
    FDown->setGeometry(0, half, width(), height() - half);
    QWidget::resizeEvent(event);
}

void TUpDown::SetAssociate(QLineEdit* edit) {
    FAssociate = edit;
    edit->installEventFilter(this);
}

void TUpDown::SetRange(int minimum, int maximum) {
    FMin = minimum;
    FMax = maximum;
    FPosition = std::clamp(FPosition, FMin, std::max(FMin, FMax));
}

void TUpDown::SetPosition(int position) {
    FPosition = std::clamp(position, FMin, std::max(FMin, FMax));
    if (FAssociate) FAssociate->setText(ToQString(IntToStr(FPosition)));
}

void TUpDown::Step(int delta) {
    int shown = FPosition;
    if (FAssociate && TryStrToInt(FromQString(FAssociate->text()), shown)) FPosition = shown;
    SetPosition(FPosition + delta);
}

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
    // The arrow keys in the edit work the up-down, as its arrows do.
    if (watched == FAssociate && event->type() == QEvent::KeyPress && isEnabled()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace platform
