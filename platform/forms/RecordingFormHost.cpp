/*
 * Implements the recorded test controls and the host that makes them. Each Create method goes
 * through Make, which counts the control in Created and hands ownership to the caller. The list
 * box keeps Items, IsSelected and Current in step. The sizing methods add fixed frame and bar
 * widths to a client size.
 */
#include "platform/forms/RecordingFormHost.h"

namespace platform {

void RecordedRadioButton::Click() {
    IsChecked = true;
    if (OnClick) OnClick();
}

void RecordedListBox::SetItems(const std::vector<std::string>& items) {
    Items = items;
    // Every new item starts unselected and nothing is current, so flags from an earlier list never
    // carry over. IsSelected stays as long as Items, which the index checks below rely on.
    IsSelected.assign(items.size(), false);
    Current = -1;
}

void RecordedListBox::SetItemIndex(int index) {
    // -1 is accepted and means no current item, and in single mode it also clears every flag. Any
    // other index outside 0..Count()-1 changes nothing.
    if (index < -1 || index >= Count()) return;
    Current = index;
    // One item at a time: the current one is the selected one.
    if (!Multiple)
        for (int i = 0; i < Count(); ++i) IsSelected[static_cast<std::size_t>(i)] = i == index;
}

bool RecordedListBox::Selected(int index) const {
    // An out-of-range index reads as unselected instead of reaching into IsSelected.
    return index >= 0 && index < Count() && IsSelected[static_cast<std::size_t>(index)];
}

void RecordedListBox::SetSelected(int index, bool selected) {
    if (index >= 0 && index < Count()) IsSelected[static_cast<std::size_t>(index)] = selected;
}

void RecordedListBox::SetClientSize(int width, int height) {
    // A client of 100x50 becomes 104x54: a 2-pixel frame on each side.
    SetSize(width + 2 * kFrame, height + 2 * kFrame);
}

void RecordedComboBox::SetItems(const std::vector<std::string>& items) {
    Items = items;
    Current = items.empty() ? -1 : 0;  // a drop-down list shows its first item
}

void RecordedComboBox::SetItemIndex(int index) {
    // Keeps no selection flags, unlike the list box; an out-of-range index is ignored.
    if (index >= -1 && index < Count()) Current = index;
}

void RecordedMemo::SetClientSize(int width, int height) {
    // A client of 100x50 becomes 120x70: both frames plus one 16-pixel scroll bar on each axis.
    SetSize(width + 2 * kFrame + kBar, height + 2 * kFrame + kBar);
}

template <class Widget>
std::unique_ptr<Widget> RecordingFormHost::Make() {
    // Counts each control made, whichever Create method asked for it.
    ++Created;
    return std::make_unique<Widget>();
}

std::unique_ptr<EditWidget> RecordingFormHost::CreateEdit() { return Make<RecordedEdit>(); }
std::unique_ptr<ButtonWidget> RecordingFormHost::CreateButton() { return Make<RecordedButton>(); }
std::unique_ptr<CheckBoxWidget> RecordingFormHost::CreateCheckBox() {
    return Make<RecordedCheckBox>();
}
std::unique_ptr<RadioButtonWidget> RecordingFormHost::CreateRadioButton() {
    return Make<RecordedRadioButton>();
}
std::unique_ptr<ListBoxWidget> RecordingFormHost::CreateListBox() {
    return Make<RecordedListBox>();
}
std::unique_ptr<ComboBoxWidget> RecordingFormHost::CreateComboBox() {
    return Make<RecordedComboBox>();
}
std::unique_ptr<MemoWidget> RecordingFormHost::CreateMemo() { return Make<RecordedMemo>(); }

}  // namespace platform
