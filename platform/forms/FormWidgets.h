#pragma once
// The window controls of HTML forms, as the HTML engine sees them: edits, push buttons, check
// boxes, radio buttons, list boxes, drop-down lists and memos made on a parent surface by a host.
// Sizes are pixels; texts are Windows-1252. Keys are Windows virtual-key codes (the engine's
// documents name them so). A key pressed in a field stays in that field: its owner sees it only
// if the engine passes it on (PostKeyToOwner).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/Font.h"

namespace platform {

constexpr int kVkReturn = 13;
constexpr int kVkPrior = 33;  // Page Up
constexpr int kVkNext = 34;   // Page Down
constexpr int kVkEnd = 35;
constexpr int kVkHome = 36;

// Called with every key pressed in the control, before the control takes it (0 for a key
// without a code here).
using KeyDownHook = std::function<void(int key)>;
using ClickHook = std::function<void()>;

class FormWidget {
  public:
    FormWidget() = default;
    FormWidget(const FormWidget&) = delete;
    FormWidget& operator=(const FormWidget&) = delete;
    // Takes the control off its surface.
    virtual ~FormWidget() = default;

    virtual void SetFont(const Font& font) = 0;
    virtual const Font& GetFont() const = 0;
    virtual void SetSize(int width, int height) = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // The top left corner on the surface.
    virtual void Move(int left, int top) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
};

class EditWidget : public FormWidget {
  public:
    virtual std::string Text() const = 0;
    virtual void SetText(const std::string& text) = 0;
    // At most that many characters can be typed; 0 or less for no limit.
    virtual void SetMaxLength(int length) = 0;
    // Every character is shown as mask; 0 shows the text.
    virtual void SetPasswordChar(char mask) = 0;
    KeyDownHook OnKeyDown;
};

class ButtonWidget : public FormWidget {
  public:
    virtual void SetCaption(const std::string& caption) = 0;
    ClickHook OnClick;
};

class CheckBoxWidget : public FormWidget {
  public:
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
};

// A radio button alone on a borderless panel of its own, in the colour of the surface, so that
// radio buttons that share the surface are not grouped: whoever makes them groups them.
class RadioButtonWidget : public FormWidget {
  public:
    virtual bool Checked() const = 0;
    virtual void SetChecked(bool checked) = 0;
    // A click by the user, after the button has been checked.
    ClickHook OnClick;
};

// The items of a list box or a drop-down list, and the current one (-1 for none).
class ItemListWidget : public FormWidget {
  public:
    // Replaces every item; none is current then unless the control always shows one.
    virtual void SetItems(const std::vector<std::string>& items) = 0;
    virtual int Count() const = 0;
    virtual int ItemIndex() const = 0;
    virtual void SetItemIndex(int index) = 0;
};

class ListBoxWidget : public ItemListWidget {
  public:
    // Extended selection (with Shift and Ctrl), or one item at a time. In a multiple
    // selection the current item is only the one with the focus: setting it selects nothing.
    virtual void SetMultiSelect(bool multiple) = 0;
    virtual bool Selected(int index) const = 0;
    virtual void SetSelected(int index, bool selected) = 0;
    virtual void ScrollToTop() = 0;
    // The size that leaves that much room inside the frame.
    virtual void SetClientSize(int width, int height) = 0;
};

// Its height is the platform's: SetSize keeps it.
class ComboBoxWidget : public ItemListWidget {};

// A multi-line edit with both scroll bars; lines are not wrapped.
class MemoWidget : public FormWidget {
  public:
    // Lines as a string list holds them: the text's last line end makes no line of its own.
    virtual std::vector<std::string> Lines() const = 0;
    virtual void SetLines(const std::vector<std::string>& lines) = 0;
    // The caret to the start, nothing selected.
    virtual void CaretToStart() = 0;
    // The size that leaves that much room inside the frame and the scroll bars.
    virtual void SetClientSize(int width, int height) = 0;
    KeyDownHook OnKeyDown;
};

// Makes the controls on its surface, hidden until shown.
class FormWidgetHost {
  public:
    virtual ~FormWidgetHost() = default;
    virtual std::unique_ptr<EditWidget> CreateEdit() = 0;
    virtual std::unique_ptr<ButtonWidget> CreateButton() = 0;
    virtual std::unique_ptr<CheckBoxWidget> CreateCheckBox() = 0;
    virtual std::unique_ptr<RadioButtonWidget> CreateRadioButton() = 0;
    virtual std::unique_ptr<ListBoxWidget> CreateListBox() = 0;
    virtual std::unique_ptr<ComboBoxWidget> CreateComboBox() = 0;
    virtual std::unique_ptr<MemoWidget> CreateMemo() = 0;
    // The surface's owner gets the key as if pressed on it, once the current event is done.
    virtual void PostKeyToOwner(int key) = 0;
};

}  // namespace platform
