/*
 * Implements the small control helpers: a Tag number kept as a Qt dynamic property, labels sized
 * to their text, and a client area fitted to its direct children.
 */
#include "platform/widgets/Controls.h"

#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace platform {

// A control never tagged has no such property, and toInt of an invalid QVariant gives 0.
int Tag(const QObject* control) { return control->property("Tag").toInt(); }

void SetTag(QObject* control, int tag) { control->setProperty("Tag", tag); }

QLabel* MakeLabel(QWidget* parent, const char* text, int left, int top, const QFont& font) {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setFont(font);
    label->move(left, top);
    // Runs after setFont so that the label's size follows that font.
    label->adjustSize();
    return label;
}

void FitToContent(QWidget* client) {
    QRect bounds;
    for (QWidget* child : client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        bounds |= child->geometry();
    // right() and bottom() are inclusive, hence the +1: a child spanning 0..99 gives a width of
    // 100.
    client->setFixedSize(bounds.right() + 1, bounds.bottom() + 1);
}

}  // namespace platform
