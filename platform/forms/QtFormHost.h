#pragma once
// The form controls of a document on a Qt widget: they are made on the surface, and the keys
// passed on go to its owner (the viewer that shows the document).
#include <QPointer>
#include <QWidget>

#include "platform/forms/FormWidgets.h"

namespace platform {

class QtFormHost : public FormWidgetHost {
  public:
    QtFormHost(QWidget& surface, QWidget& owner);
    std::unique_ptr<EditWidget> CreateEdit() override;
    std::unique_ptr<ButtonWidget> CreateButton() override;
    std::unique_ptr<CheckBoxWidget> CreateCheckBox() override;
    std::unique_ptr<RadioButtonWidget> CreateRadioButton() override;
    std::unique_ptr<ListBoxWidget> CreateListBox() override;
    std::unique_ptr<ComboBoxWidget> CreateComboBox() override;
    std::unique_ptr<MemoWidget> CreateMemo() override;
    void PostKeyToOwner(int key) override;

  private:
    QWidget& FSurface;
    QPointer<QWidget> FOwner;
};

}  // namespace platform
