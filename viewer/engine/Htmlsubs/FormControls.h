#pragma once
// Form controls as the document model sees them. A control stands at a #2 placeholder of its
// paragraph, takes room on the line like a big character, and is moved and shown when its line
// is painted. Its window control (an edit, a button, a list on the viewer's panel) is made by the
// document's host of form controls; a document without a host (one never shown) keeps the
// controls' objects but makes no windows: they take no room and submit nothing but hidden fields.
// Each control belongs to its form (HtmlForm.h); a paragraph's Controls only refers to them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HTMLUn2/Attributes.h"
#include "platform/draw/Canvas.h"
#include "platform/forms/FormWidgets.h"

class ThtmlForm;
class TSectionList;

// The sizes computed for a control (inside any frame) are kept to the widest line the layout
// knows, whatever SIZE, ROWS or COLS say.
constexpr std::int32_t kMaxControlExtent = 32000;
// Where a window control waits, out of sight, until its line is painted.
constexpr std::int32_t kOutOfSightTop = -400;
// Form controls that set a font take the fixed-pitch face at this size, whatever the
// document's base size.
constexpr int kControlFontSize = 10;

class TFormControlObj {
  public:
    // Pos is the index of its placeholder in its paragraph.
    TFormControlObj(TSectionList& document, ThtmlForm& form, const TAttributeList& attributes,
                    std::int32_t pos);
    TFormControlObj(const TFormControlObj&) = delete;
    TFormControlObj& operator=(const TFormControlObj&) = delete;
    // Takes the window control off the panel.
    virtual ~TFormControlObj() = default;

    std::int32_t Pos;
    TSectionList& Document;
    ThtmlForm& Form;
    std::string ValueText;                             // VALUE
    std::string ControlName;                           // NAME
    std::unique_ptr<platform::FormWidget> TheControl;  // none for hidden fields, or without host
    bool Shown = false;                                // placed during the paint under way
    // Where the last layout put the control, in its cell's coordinates.
    std::int32_t LayoutLeft = 0;
    std::int32_t LayoutTop = 0;

    // Back to the state the document gave it.
    virtual void ResetControl() {}
    // The index-th name=value pair: false past the last; true with an empty text for an index
    // that gives no pair.
    virtual bool GetSubmission(std::int32_t /*index*/, std::string& /*text*/) const {
        return false;
    }
    // Sizes the window control for the canvas's fonts, before a layout.
    virtual void SetSize(platform::Canvas&) {}
    // What the layout dump calls it: "edit", "button", "checkbox", "radio", "listbox", "combo",
    // "textarea" (or "hidden").
    virtual const char* ControlKind() const = 0;

    // A hidden control belongs only to its form and has no placeholder.
    virtual bool Hidden() const { return false; }
    // Check boxes and radio buttons sit on the baseline; the others on the text's bottom.
    virtual bool BaselineAligned() const { return false; }
    // The window control's size; 0 without one.
    virtual std::int32_t Width() const;
    virtual std::int32_t Height() const;
    // Moves the window control to (left, top) on the viewer's panel and shows it.
    virtual void Place(std::int32_t left, std::int32_t top);
    // Hides the window control: it was scrolled out of sight.
    virtual void Hide();

  protected:
    // Makes the window control with the document's host, out of sight; null without a host.
    template <class Widget>
    Widget* MakeWindow(std::unique_ptr<Widget> (platform::FormWidgetHost::*create)()) {
        platform::FormWidgetHost* host = WindowHost();
        if (!host) return nullptr;
        std::unique_ptr<Widget> widget = (host->*create)();
        Widget* made = widget.get();
        made->Move(0, kOutOfSightTop);
        TheControl = std::move(widget);
        return made;
    }
    // The fixed-pitch face at the control size.
    platform::Font FixedFont() const;
    // ControlName, "=" and value.
    std::string Pair(const std::string& value) const { return ControlName + "=" + value; }
    // A size computed in 64 bits, kept to 0..kMaxControlExtent.
    static std::int32_t Extent(std::int64_t pixels);

  private:
    platform::FormWidgetHost* WindowHost() const;
};

// The controls of one paragraph, by position; they belong to their form.
using TFormControlList = std::vector<TFormControlObj*>;

class THiddenFormControlObj : public TFormControlObj {
  public:
    using TFormControlObj::TFormControlObj;
    bool GetSubmission(std::int32_t index, std::string& text) const override;
    const char* ControlKind() const override { return "hidden"; }
    bool Hidden() const override { return true; }
};

// INPUT of TYPE text, password and every type without a control of its own.
class TEditFormControlObj : public TFormControlObj {
  public:
    TEditFormControlObj(TSectionList& document, ThtmlForm& form, const TAttributeList& attributes,
                        std::int32_t pos, const std::string& kind);
    std::int32_t EditSize = 20;  // SIZE: characters shown

    void ResetControl() override;
    bool GetSubmission(std::int32_t index, std::string& text) const override;
    void SetSize(platform::Canvas& canvas) override;
    const char* ControlKind() const override { return "edit"; }

  private:
    platform::EditWidget* FEdit = nullptr;
};

enum class TButtonKind : std::uint8_t { Submit = 0, Reset = 1 };

class TButtonFormControlObj : public TFormControlObj {
  public:
    TButtonFormControlObj(TSectionList& document, ThtmlForm& form, const TAttributeList& attributes,
                          std::int32_t pos, const std::string& kind);
    TButtonKind ButtonKind;

    void SetSize(platform::Canvas& canvas) override;
    const char* ControlKind() const override { return "button"; }
    // Resets the form, or submits it with the button's own pair when it has a NAME.
    void ButtonClick();

  private:
    platform::ButtonWidget* FButton = nullptr;
};

class TCheckBoxFormControlObj : public TFormControlObj {
  public:
    TCheckBoxFormControlObj(TSectionList& document, ThtmlForm& form,
                            const TAttributeList& attributes, std::int32_t pos);
    bool InitialChecked;

    void ResetControl() override;
    bool GetSubmission(std::int32_t index, std::string& text) const override;
    const char* ControlKind() const override { return "checkbox"; }
    bool BaselineAligned() const override { return true; }

  private:
    platform::CheckBoxWidget* FCheckBox = nullptr;
};

// Radio buttons are grouped by NAME within their form, by the form.
class TRadioButtonFormControlObj : public TFormControlObj {
  public:
    TRadioButtonFormControlObj(TSectionList& document, ThtmlForm& form,
                               const TAttributeList& attributes, std::int32_t pos);
    bool InitialChecked;

    void ResetControl() override;
    bool GetSubmission(std::int32_t index, std::string& text) const override;
    const char* ControlKind() const override { return "radio"; }
    bool BaselineAligned() const override { return true; }
    void Uncheck();

  private:
    bool Checked() const;
    platform::RadioButtonWidget* FRadioButton = nullptr;
};

class TOptionObj {
  public:
    std::string Text;         // what the list shows
    std::string OptionValue;  // VALUE, empty when absent
    bool InitiallySelected = false;
};

// SELECT with MULTIPLE or SIZE above 1.
class TListBoxFormControlObj : public TFormControlObj {
  public:
    TListBoxFormControlObj(TSectionList& document, ThtmlForm& form,
                           const TAttributeList& attributes, std::int32_t pos);
    std::int32_t VisibleRows;        // SIZE, -1 when absent
    std::int32_t LongestOption = 3;  // characters of the longest option text
    std::vector<TOptionObj> Options;

    void AddOption(const std::string& text, const std::string& value, bool selected);
    void ResetControl() override;
    bool GetSubmission(std::int32_t index, std::string& text) const override;
    void SetSize(platform::Canvas& canvas) override;
    const char* ControlKind() const override { return "listbox"; }

  protected:
    // The fields of a list box, and a window of the caller's.
    TListBoxFormControlObj(TSectionList& document, ThtmlForm& form,
                           const TAttributeList& attributes, std::int32_t pos, bool listBox);
    std::vector<std::string> OptionTexts() const;
    // The pair of the option at index.
    std::string OptionPair(std::size_t index) const;

  private:
    platform::ListBoxWidget* FListBox = nullptr;
    bool FMultiple = false;
};

// SELECT without MULTIPLE and without a SIZE above 1: a drop-down list.
class TComboFormControlObj : public TListBoxFormControlObj {
  public:
    TComboFormControlObj(TSectionList& document, ThtmlForm& form, const TAttributeList& attributes,
                         std::int32_t pos);

    void ResetControl() override;
    bool GetSubmission(std::int32_t index, std::string& text) const override;
    void SetSize(platform::Canvas& canvas) override;
    const char* ControlKind() const override { return "combo"; }

  private:
    platform::ComboBoxWidget* FComboBox = nullptr;
};

class TTextAreaFormControlObj : public TFormControlObj {
  public:
    TTextAreaFormControlObj(TSectionList& document, ThtmlForm& form,
                            const TAttributeList& attributes, std::int32_t pos);
    std::int32_t VisibleRows;  // ROWS
    std::int32_t VisibleCols;  // COLS
    std::vector<std::string> InitialLines;

    void AddLine(const std::string& line) { InitialLines.push_back(line); }
    void ResetControl() override;
    bool GetSubmission(std::int32_t index, std::string& text) const override;
    void SetSize(platform::Canvas& canvas) override;
    const char* ControlKind() const override { return "textarea"; }

  private:
    platform::MemoWidget* FMemo = nullptr;
    // The memo's lines, read once per submission (at index 0) rather than once a pair.
    mutable std::vector<std::string> FSubmitted;
};
