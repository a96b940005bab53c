#pragma once
// The form controls on Qt's widgets, made by QtFormHost: an edit is a QLineEdit, a push button
// a QPushButton, a check box a QCheckBox, a radio button a QRadioButton alone on a QWidget panel,
// a list box a QListWidget, a drop-down list a QComboBox, a memo a QPlainTextEdit. Each control
// owns its widget; the surface must outlive it.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <algorithm>

#include "platform/draw/QtDraw.h"
#include "platform/forms/FormWidgets.h"

namespace platform {

// The virtual-key code of a Qt key (0 for one without a code here), and back.
int VirtualKeyOf(int qtKey);
int QtKeyOf(int virtualKey);

// Geometry, font and visibility of a control whose outermost widget is Outer, hidden at first.
template <class Interface, class Outer>
class QtFormWidget : public Interface {
  public:
    explicit QtFormWidget(Outer* outer) : FOuter(outer) { outer->hide(); }
    ~QtFormWidget() override { delete FOuter.data(); }

    void SetFont(const Font& font) override {
        FFont = font;
        FOuter->setFont(ToQFont(font));
    }
    const Font& GetFont() const override { return FFont; }
    void SetSize(int width, int height) override {
        FOuter->resize(std::max(0, width), std::max(0, height));
    }
    int Width() const override { return FOuter->width(); }
    int Height() const override { return FOuter->height(); }
    void Move(int left, int top) override { FOuter->move(left, top); }
    void Show() override { FOuter->show(); }
    void Hide() override { FOuter->hide(); }

  protected:
    Outer& Widget() const { return *FOuter; }

  private:
    QPointer<Outer> FOuter;
    Font FFont;
};

class QtEdit : public QtFormWidget<EditWidget, QLineEdit> {
  public:
    explicit QtEdit(QWidget& surface);
    std::string Text() const override;
    void SetText(const std::string& text) override;
    void SetMaxLength(int length) override;
    void SetPasswordChar(char mask) override;
};

class QtButton : public QtFormWidget<ButtonWidget, QPushButton> {
  public:
    explicit QtButton(QWidget& surface);
    void SetCaption(const std::string& caption) override;
};

class QtCheckBox : public QtFormWidget<CheckBoxWidget, QCheckBox> {
  public:
    explicit QtCheckBox(QWidget& surface);
    bool Checked() const override;
    void SetChecked(bool checked) override;
};

class QtRadioButton : public QtFormWidget<RadioButtonWidget, QWidget> {
  public:
    explicit QtRadioButton(QWidget& surface);
    bool Checked() const override;
    void SetChecked(bool checked) override;
    void SetSize(int width, int height) override;

  private:
    QRadioButton* FButton;  // a child of the panel
};

class QtListBox : public QtFormWidget<ListBoxWidget, QListWidget> {
  public:
    explicit QtListBox(QWidget& surface);
    void SetItems(const std::vector<std::string>& items) override;
    int Count() const override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    void SetMultiSelect(bool multiple) override;
    bool Selected(int index) const override;
    void SetSelected(int index, bool selected) override;
    void ScrollToTop() override;
    void SetClientSize(int width, int height) override;
};

class QtComboBox : public QtFormWidget<ComboBoxWidget, QComboBox> {
  public:
    explicit QtComboBox(QWidget& surface);
    void SetFont(const Font& font) override;
    void SetSize(int width, int height) override;
    void SetItems(const std::vector<std::string>& items) override;
    int Count() const override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
};

class QtMemo : public QtFormWidget<MemoWidget, QPlainTextEdit> {
  public:
    explicit QtMemo(QWidget& surface);
    std::vector<std::string> Lines() const override;
    void SetLines(const std::vector<std::string>& lines) override;
    void CaretToStart() override;
    void SetClientSize(int width, int height) override;
};

}  // namespace platform
