/*
 * Builds each form control on its Qt widget. QtFormWidget owns the outermost widget, Field makes
 * edits and memos give every key to OnKeyDown and then keep it, and Raise runs each hook through
 * RunGuarded. Texts cross through ToQString and FromQString. List boxes and memos work out their
 * outer size from the frame and scroll bars, and the combo box keeps the height its style asks
 * for.
 */
#include "platform/forms/QtFormWidgets.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QStringList>

#include "platform/core/QtText.h"
#include "platform/dialogs/Guard.h"
#include "platform/draw/FontCache.h"

namespace platform {
namespace {

// A field hands every key to its hook first and keeps it: Qt would pass the keys a field does
// not use (Page Up, the arrows) on to the surface and its owner, which would then act twice on
// the keys the engine passes on itself.
template <class Base>
class Field : public Base {
  public:
    // The surface becomes the Qt parent of the widget.
    Field(QWidget& surface, KeyDownHook keyDown) : Base(&surface), FKeyDown(std::move(keyDown)) {}

  protected:
    // The hook sees the virtual key (0 if unmapped) before the base widget edits its text.
    // Accepting the event afterwards, whatever the base did, stops it from reaching the parent.
    void keyPressEvent(QKeyEvent* event) override {
        FKeyDown(VirtualKeyOf(event->key()));
        Base::keyPressEvent(event);
        event->accept();
    }

  private:
    KeyDownHook FKeyDown;
};

// Runs a hook of the control, if it has one, through the event guard.
template <class Hook, class... Args>
void Raise(const Hook& hook, Args... args) {
    // The arguments are copied by value and captured by reference in the lambda; an empty hook
    // does nothing.
    if (hook) RunGuarded([&] { hook(args...); });
}

QStringList ToQStrings(const std::vector<std::string>& texts) {
    QStringList list;
    list.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) list << ToQString(text);
    return list;
}

}  // namespace

QtEdit::QtEdit(QWidget& surface)
    : QtFormWidget(new Field<QLineEdit>(surface, [this](int key) { Raise(OnKeyDown, key); })) {}

std::string QtEdit::Text() const { return FromQString(Widget().text()); }

void QtEdit::SetText(const std::string& text) { Widget().setText(ToQString(text)); }

void QtEdit::SetMaxLength(int length) {
    constexpr int kUnlimited = 32767;  // Qt's own default
    // A length of 0 or -5 both mean no limit.
    Widget().setMaxLength(length > 0 ? length : kUnlimited);
}

void QtEdit::SetPasswordChar(char mask) {
    QLineEdit& edit = Widget();
    // Clearing the style sheet also removes any other style set on the edit.
    if (mask == 0) {
        edit.setEchoMode(QLineEdit::Normal);
        edit.setStyleSheet({});
        return;
    }
    // Qt masks with its own bullet unless the style says which character to use.
    edit.setEchoMode(QLineEdit::Password);
    // The mask byte is converted like any other text, and its Unicode code point goes into the
    // style sheet.
    edit.setStyleSheet(QString("QLineEdit { lineedit-password-character: %1 }")
                           .arg(ToQString(std::string(1, mask)).at(0).unicode()));
}

QtButton::QtButton(QWidget& surface) : QtFormWidget(new QPushButton(&surface)) {
    // The widget is the connection's context, so the connection ends when the widget is deleted.
    QObject::connect(&Widget(), &QPushButton::clicked, &Widget(), [this] { Raise(OnClick); });
}

void QtButton::SetCaption(const std::string& caption) { Widget().setText(ToQString(caption)); }

QtCheckBox::QtCheckBox(QWidget& surface) : QtFormWidget(new QCheckBox(&surface)) {}

bool QtCheckBox::Checked() const { return Widget().isChecked(); }

void QtCheckBox::SetChecked(bool checked) { Widget().setChecked(checked); }

// The panel draws nothing of its own: the surface's colour shows through it.
QtRadioButton::QtRadioButton(QWidget& surface)
    : QtFormWidget(new QWidget(&surface)), FButton(new QRadioButton(&Widget())) {
    // Qt emits clicked for user clicks but not for setChecked, so SetChecked does not raise
    // OnClick.
    QObject::connect(FButton, &QRadioButton::clicked, FButton, [this] { Raise(OnClick); });
}

bool QtRadioButton::Checked() const { return FButton->isChecked(); }

void QtRadioButton::SetChecked(bool checked) { FButton->setChecked(checked); }

void QtRadioButton::SetSize(int width, int height) {
    QtFormWidget::SetSize(width, height);
    // The button has no layout, so it is sized to fill the panel only here.
    FButton->setGeometry(Widget().rect());
}

// A list box scrolls only up and down, and cuts off what is wider than it.
QtListBox::QtListBox(QWidget& surface) : QtFormWidget(new QListWidget(&surface)) {
    QListWidget& list = Widget();
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.setTextElideMode(Qt::ElideNone);
    // All rows share the size hint set in SetItems, so Qt can take one row's height for all of
    // them.
    list.setUniformItemSizes(true);
}

// Rows are as high as the font's characters, as a layout that asks for so many rows counts them.
void QtListBox::SetItems(const std::vector<std::string>& items) {
    QListWidget& list = Widget();
    list.clear();
    list.addItems(ToQStrings(items));
    // Row heights are fixed now, from the font set at this time; a later SetFont leaves them as
    // they were.
    const QSize row(0, Measured(GetFont()).Metric.TmHeight);
    for (int i = 0; i < list.count(); ++i) list.item(i)->setSizeHint(row);
}

int QtListBox::Count() const { return Widget().count(); }

int QtListBox::ItemIndex() const { return Widget().currentRow(); }

void QtListBox::SetItemIndex(int index) {
    QListWidget& list = Widget();
    // An index out of range is ignored, and -1 leaves no current row. NoUpdate moves the focus row
    // without touching the selection.
    if (index < -1 || index >= list.count()) return;
    if (list.selectionMode() == QAbstractItemView::ExtendedSelection)
        list.setCurrentRow(index, QItemSelectionModel::NoUpdate);
    else
        list.setCurrentRow(index);
}

void QtListBox::SetMultiSelect(bool multiple) {
    Widget().setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection
                                       : QAbstractItemView::SingleSelection);
}

bool QtListBox::Selected(int index) const {
    const QListWidgetItem* item = Widget().item(index);
    // item() gives null for an index out of range, which reads as not selected.
    return item && item->isSelected();
}

void QtListBox::SetSelected(int index, bool selected) {
    if (QListWidgetItem* item = Widget().item(index)) item->setSelected(selected);
}

void QtListBox::ScrollToTop() { Widget().scrollToTop(); }

void QtListBox::SetClientSize(int width, int height) {
    // The frame lies on both sides: frame width 1 and client 100 by 50 give 102 by 52.
    const int frame = 2 * Widget().frameWidth();
    SetSize(width + frame, height + frame);
}

QtComboBox::QtComboBox(QWidget& surface) : QtFormWidget(new QComboBox(&surface)) {
    // Takes its height from the style's size hint for the default font.
    Widget().resize(Widget().width(), Widget().sizeHint().height());
}

void QtComboBox::SetFont(const Font& font) {
    QtFormWidget::SetFont(font);
    // A new font changes the size hint, so the height is worked out again.
    Widget().resize(Widget().width(), Widget().sizeHint().height());
}

// The height passed in is ignored; the current height stays.
void QtComboBox::SetSize(int width, int) { QtFormWidget::SetSize(width, Widget().height()); }

void QtComboBox::SetItems(const std::vector<std::string>& items) {
    QComboBox& combo = Widget();
    combo.clear();
    combo.addItems(ToQStrings(items));
}

int QtComboBox::Count() const { return Widget().count(); }

int QtComboBox::ItemIndex() const { return Widget().currentIndex(); }

void QtComboBox::SetItemIndex(int index) {
    // An index out of range is ignored, and -1 clears the current item.
    if (index >= -1 && index < Widget().count()) Widget().setCurrentIndex(index);
}

QtMemo::QtMemo(QWidget& surface)
    : QtFormWidget(new Field<QPlainTextEdit>(surface, [this](int key) { Raise(OnKeyDown, key); })) {
    QPlainTextEdit& memo = Widget();
    memo.setLineWrapMode(QPlainTextEdit::NoWrap);
    memo.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

// Empty text gives no lines. "a\nb\n" and "a\nb" both give {"a","b"}, and "a\n\n" gives {"a",""},
// because only the final empty part is dropped.
std::vector<std::string> QtMemo::Lines() const {
    const QString text = Widget().toPlainText();
    std::vector<std::string> lines;
    if (text.isEmpty()) return lines;
    QStringList parts = text.split('\n');
    if (text.endsWith('\n')) parts.removeLast();
    for (const QString& part : parts) lines.push_back(FromQString(part));
    return lines;
}

void QtMemo::SetLines(const std::vector<std::string>& lines) {
    QString text;
    // Ending every line with '\n' lets Lines return the same list: {"a",""} becomes "a\n\n" and
    // comes back as {"a",""}.
    for (const std::string& line : lines) text += ToQString(line) + '\n';
    Widget().setPlainText(text);
}

void QtMemo::CaretToStart() { Widget().moveCursor(QTextCursor::Start); }

// Both scroll bars are always shown, so their size hints are added to the client size along with
// the frame on both sides.
void QtMemo::SetClientSize(int width, int height) {
    QPlainTextEdit& memo = Widget();
    const int frame = 2 * memo.frameWidth();
    SetSize(width + frame + memo.verticalScrollBar()->sizeHint().width(),
            height + frame + memo.horizontalScrollBar()->sizeHint().height());
}

}  // namespace platform
