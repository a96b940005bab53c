#pragma once
// Form controls for layout and form tests: plain records of what was asked of them, with fixed
// metrics in place of the platform's (frames 2 pixels wide, scroll bars 16, a drop-down list 21
// high), so that a test states exact pixels. Tests drive them by setting their fields and
// calling their hooks, as a user's typing and clicking would.
#include <string>
#include <vector>

#include "platform/forms/FormWidgets.h"

namespace platform {

// The geometry, visibility and font every recorded control keeps (a test reaches them from any
// control by dynamic_cast).
struct RecordedPlace {
    int Left = 0, Top = 0;
    int W = 0, H = 0;
    bool Visible = false;
    Font RecordedFont;
};

template <class Interface>
class Recorded : public Interface, public RecordedPlace {
  public:
    void SetFont(const Font& font) override { RecordedFont = font; }
    const Font& GetFont() const override { return RecordedFont; }
    void SetSize(int width, int height) override {
        W = width;
        H = height;
    }
    int Width() const override { return W; }
    int Height() const override { return H; }
    void Move(int left, int top) override {
        Left = left;
        Top = top;
    }
    void Show() override { Visible = true; }
    void Hide() override { Visible = false; }
};

class RecordedEdit : public Recorded<EditWidget> {
  public:
    std::string Value;  // what the edit shows (typed or set)
    int MaxLength = 0;
    char PasswordChar = 0;
    std::string Text() const override { return Value; }
    void SetText(const std::string& text) override { Value = text; }
    void SetMaxLength(int length) override { MaxLength = length; }
    void SetPasswordChar(char mask) override { PasswordChar = mask; }
};

class RecordedButton : public Recorded<ButtonWidget> {
  public:
    std::string Caption;
    void SetCaption(const std::string& caption) override { Caption = caption; }
};

class RecordedCheckBox : public Recorded<CheckBoxWidget> {
  public:
    bool IsChecked = false;
    bool Checked() const override { return IsChecked; }
    void SetChecked(bool checked) override { IsChecked = checked; }
};

class RecordedRadioButton : public Recorded<RadioButtonWidget> {
  public:
    bool IsChecked = false;
    bool Checked() const override { return IsChecked; }
    void SetChecked(bool checked) override { IsChecked = checked; }
    // What a user's click does: the button is checked, then the hook hears of it.
    void Click();
};

class RecordedListBox : public Recorded<ListBoxWidget> {
  public:
    static constexpr int kFrame = 2;
    std::vector<std::string> Items;
    std::vector<bool> IsSelected;
    int Current = -1;
    bool Multiple = false;
    bool ScrolledToTop = false;
    void SetItems(const std::vector<std::string>& items) override;
    int Count() const override { return static_cast<int>(Items.size()); }
    int ItemIndex() const override { return Current; }
    void SetItemIndex(int index) override;
    void SetMultiSelect(bool multiple) override { Multiple = multiple; }
    bool Selected(int index) const override;
    void SetSelected(int index, bool selected) override;
    void ScrollToTop() override { ScrolledToTop = true; }
    void SetClientSize(int width, int height) override;
};

class RecordedComboBox : public Recorded<ComboBoxWidget> {
  public:
    static constexpr int kHeight = 21;
    RecordedComboBox() { H = kHeight; }
    std::vector<std::string> Items;
    int Current = -1;
    void SetItems(const std::vector<std::string>& items) override;
    int Count() const override { return static_cast<int>(Items.size()); }
    int ItemIndex() const override { return Current; }
    void SetItemIndex(int index) override;
    void SetSize(int width, int) override { W = width; }
};

class RecordedMemo : public Recorded<MemoWidget> {
  public:
    static constexpr int kFrame = 2;
    static constexpr int kBar = 16;
    std::vector<std::string> Value;  // the lines it shows
    bool CaretAtStart = false;
    std::vector<std::string> Lines() const override { return Value; }
    void SetLines(const std::vector<std::string>& lines) override { Value = lines; }
    void CaretToStart() override { CaretAtStart = true; }
    void SetClientSize(int width, int height) override;
};

class RecordingFormHost : public FormWidgetHost {
  public:
    int Created = 0;              // controls made so far
    std::vector<int> PostedKeys;  // keys passed to the owner, in order

    std::unique_ptr<EditWidget> CreateEdit() override;
    std::unique_ptr<ButtonWidget> CreateButton() override;
    std::unique_ptr<CheckBoxWidget> CreateCheckBox() override;
    std::unique_ptr<RadioButtonWidget> CreateRadioButton() override;
    std::unique_ptr<ListBoxWidget> CreateListBox() override;
    std::unique_ptr<ComboBoxWidget> CreateComboBox() override;
    std::unique_ptr<MemoWidget> CreateMemo() override;
    void PostKeyToOwner(int key) override { PostedKeys.push_back(key); }

  private:
    template <class Widget>
    std::unique_ptr<Widget> Make();
};

}  // namespace platform
