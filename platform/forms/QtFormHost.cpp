/*
 * Makes each control as a hidden child of the surface and hands ownership to the caller through
 * unique_ptr. Keys that the engine passes on become Qt key presses queued for the owner. The owner
 * is held by QPointer, so once it has been destroyed, keys passed on are dropped.
 */
#include "platform/forms/QtFormHost.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/forms/QtFormWidgets.h"

namespace platform {

QtFormHost::QtFormHost(QWidget& surface, QWidget& owner) : FSurface(surface), FOwner(&owner) {}

std::unique_ptr<EditWidget> QtFormHost::CreateEdit() { return std::make_unique<QtEdit>(FSurface); }

std::unique_ptr<ButtonWidget> QtFormHost::CreateButton() {
    return std::make_unique<QtButton>(FSurface);
}

std::unique_ptr<CheckBoxWidget> QtFormHost::CreateCheckBox() {
    return std::make_unique<QtCheckBox>(FSurface);
}

std::unique_ptr<RadioButtonWidget> QtFormHost::CreateRadioButton() {
    return std::make_unique<QtRadioButton>(FSurface);
}

std::unique_ptr<ListBoxWidget> QtFormHost::CreateListBox() {
    return std::make_unique<QtListBox>(FSurface);
}

std::unique_ptr<ComboBoxWidget> QtFormHost::CreateComboBox() {
    return std::make_unique<QtComboBox>(FSurface);
}

std::unique_ptr<MemoWidget> QtFormHost::CreateMemo() { return std::make_unique<QtMemo>(FSurface); }

// A key without a Qt counterpart (QtKeyOf gives 0) is dropped; for example 34 becomes
// Key_PageDown. postEvent takes ownership of the event and queues it, so the owner sees it only
// after the current event ends.
void QtFormHost::PostKeyToOwner(int key) {
    const int qtKey = QtKeyOf(key);
    if (FOwner && qtKey != 0)
        QCoreApplication::postEvent(FOwner, new QKeyEvent(QEvent::KeyPress, qtKey, Qt::NoModifier));
}

}  // namespace platform
