#include "platform/widgets/StringGrid.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionHeader>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "platform/core/QtText.h"
#include "platform/dialogs/Guard.h"

namespace platform {

// Makes every cell editor one of the grid's own line edits.
class CellDelegate : public QStyledItemDelegate {
  public:
    explicit CellDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), FGrid(grid) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        return FGrid->CreateEditor(parent, index);
    }
    // Ctrl+Tab in an editor leaves the grid; plain Tab goes on to the next cell as usual.
    bool eventFilter(QObject* editor, QEvent* event) override {
        if (event->type() == QEvent::KeyPress &&
            FGrid->LeaveOnCtrlTab(*static_cast<QKeyEvent*>(event)))
            return true;
        return QStyledItemDelegate::eventFilter(editor, event);
    }

  private:
    TStringGrid* FGrid;
};

// Lets a cell become current or selected only when the grid's check allows it, whichever way
// the move comes (mouse, arrow keys, Tab, the program).
class CheckedSelection : public QItemSelectionModel {
  public:
    CheckedSelection(QAbstractItemModel* model, TStringGrid* grid)
        : QItemSelectionModel(model, grid), FGrid(grid) {}
    using QItemSelectionModel::select;

    void setCurrentIndex(const QModelIndex& index, SelectionFlags command) override {
        if (index.isValid() && index != currentIndex() && !FGrid->CanSelect(index)) return;
        // The selection that comes with the move needs no second asking.
        FApproved = index;
        QItemSelectionModel::setCurrentIndex(index, command);
        FApproved = QModelIndex();
    }
    void select(const QItemSelection& selection, SelectionFlags command) override {
        const QModelIndexList cells = selection.indexes();
        if (std::any_of(cells.begin(), cells.end(),
                        [this](const QModelIndex& cell) { return !Allowed(cell); }))
            return;
        QItemSelectionModel::select(selection, command);
    }

  private:
    bool Allowed(const QModelIndex& cell) const {
        return cell == FApproved || FGrid->CanSelect(cell);
    }

    TStringGrid* FGrid;
    QPersistentModelIndex FApproved;
};

namespace {

constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 24;

// Beyond the last row or column the grid shows its cell colour, not that of the fixed cells.
class HeaderStyle : public QProxyStyle {
  public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        if (element == CE_HeaderEmptyArea)
            painter->fillRect(option->rect, option->palette.base());
        else
            QProxyStyle::drawControl(element, option, painter, widget);
    }
};

void MakeFixed(QHeaderView* header, QStyle* style) {
    header->setStyle(style);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setMinimumSectionSize(0);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace

TStringGrid::TStringGrid(QWidget* parent)
    : QTableWidget(parent),
      FCorner(findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly)) {
    // The fixed row is the column header, the fixed column the row header: both stay put
    // while the cells scroll, and neither can be selected or edited.
    auto* headerStyle = new HeaderStyle;
    headerStyle->setParent(this);
    MakeFixed(horizontalHeader(), headerStyle);
    MakeFixed(verticalHeader(), headerStyle);
    setCornerButtonEnabled(false);
    if (FCorner) FCorner->installEventFilter(this);
    setItemDelegate(new CellDelegate(this));
    QItemSelectionModel* previous = selectionModel();
    setSelectionModel(new CheckedSelection(model(), this));
    delete previous;
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // No editing on a click of the current cell: Qt holds such an edit back for the double-click
    // time, and while it waits it opens no editor at all, so the keys typed right after the
    // click reached the grid and were lost. The current cell opens its editor by itself.
    setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed);
    setTabKeyNavigation(true);
    setShowGrid(true);
    setWordWrap(false);
    SetDefaultColWidth(kDefaultColWidth);
    SetDefaultRowHeight(kDefaultRowHeight);
    SetColCount(5);
    SetRowCount(5);
}

void TStringGrid::SetColCount(int count) {
    const int first = columnCount();
    setColumnCount(std::max(2, count) - 1);
    for (int column = first; column < columnCount(); ++column)
        setHorizontalHeaderItem(column, new QTableWidgetItem);
    EnsureCurrentCell();
}

void TStringGrid::SetRowCount(int count) {
    const int first = rowCount();
    setRowCount(std::max(2, count) - 1);
    // An empty header item, or Qt would show its own row numbers.
    for (int row = first; row < rowCount(); ++row) setVerticalHeaderItem(row, new QTableWidgetItem);
    EnsureCurrentCell();
}

void TStringGrid::SetDefaultColWidth(int width) {
    horizontalHeader()->setDefaultSectionSize(width);
    for (int column = 0; column < columnCount(); ++column) setColumnWidth(column, width);
    verticalHeader()->setFixedWidth(width);
}

void TStringGrid::SetDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
    for (int row = 0; row < rowCount(); ++row) setRowHeight(row, height);
    horizontalHeader()->setFixedHeight(height);
}

QTableWidgetItem* TStringGrid::HeaderItem(int column, int row) const {
    return row == 0 ? horizontalHeaderItem(column - 1) : verticalHeaderItem(row - 1);
}

std::string TStringGrid::Cell(int column, int row) const {
    if (column == 0 && row == 0) return FromQString(FCornerText);
    if (column == 0 || row == 0) {
        const QTableWidgetItem* header = HeaderItem(column, row);
        return header ? FromQString(header->text()) : std::string();
    }
    const QModelIndex index = model()->index(row - 1, column - 1);
    if (FEditor && FEdited.isValid() && FEdited == index) return FromQString(FEditor->text());
    const QTableWidgetItem* cell = item(row - 1, column - 1);
    return cell ? FromQString(cell->text()) : std::string();
}

void TStringGrid::SetCell(int column, int row, const std::string& text) {
    if (column == 0 && row == 0) {
        FCornerText = ToQString(text);
        if (FCorner) FCorner->update();
    } else if (column == 0 || row == 0) {
        if (QTableWidgetItem* header = HeaderItem(column, row)) header->setText(ToQString(text));
    } else if (column < ColCount() && row < RowCount()) {
        const QString shown = ToQString(text);
        if (QTableWidgetItem* cell = item(row - 1, column - 1))
            cell->setText(shown);
        else
            setItem(row - 1, column - 1, new QTableWidgetItem(shown));
        // Qt tells an open editor only when the stored text changes; what was typed into it and
        // not yet taken must go as well, or the cell would get it back when the editor closes.
        if (FEditor && FEdited == model()->index(row - 1, column - 1) && FEditor->text() != shown)
            FEditor->setText(shown);
    }
}

bool TStringGrid::SelectCell(int column, int row) {
    if (column < 1 || row < 1 || column >= ColCount() || row >= RowCount()) return false;
    const QModelIndex index = model()->index(row - 1, column - 1);
    setCurrentIndex(index);
    if (currentIndex() != index) return false;
    // Also a cell that was current already shows its editor once it is chosen.
    if (isVisible() && state() != EditingState)
        edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    return true;
}

QLineEdit* TStringGrid::Editor() const {
    const bool open =
        FEditor && FEdited.isValid() && FEdited == currentIndex() && state() == EditingState;
    return open ? FEditor.data() : nullptr;
}

QLineEdit* TStringGrid::CreateEditor(QWidget* parent, const QModelIndex& index) {
    auto* editor = new QLineEdit(parent);
    editor->setFrame(false);
    editor->setObjectName(objectName() + ".editor");
    platform::OnKeyPress(editor, [this](QObject*, char& key) { PassKey(key); });
    FEditor = editor;
    FEdited = index;
    return editor;
}

void TStringGrid::PassKey(char& key) {
    if (FKeyHandler) FKeyHandler(this, key);
}

bool TStringGrid::CanSelect(const QModelIndex& index) {
    bool canSelect = true;
    if (!FSelectHandler) return true;
    // A check that fails refuses the cell.
    return RunGuarded(
               [&] { FSelectHandler(this, index.column() + 1, index.row() + 1, canSelect); }) &&
           canSelect;
}

QModelIndex TStringGrid::NextSelectable(const QModelIndex& from, int step) {
    const int columns = columnCount();
    const int cells = rowCount() * columns;
    if (!from.isValid() || cells == 0) return from;
    int at = from.row() * columns + from.column();
    for (int tried = 0; tried < cells; ++tried, at = (at + step + cells) % cells) {
        const QModelIndex candidate = model()->index(at / columns, at % columns);
        if (candidate == currentIndex() || CanSelect(candidate)) return candidate;
    }
    return currentIndex();
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex next = QTableWidget::moveCursor(action, modifiers);
    // Tab passes over the cells the check refuses instead of stopping in front of them.
    if (action == MoveNext) return NextSelectable(next, 1);
    if (action == MovePrevious) return NextSelectable(next, -1);
    return next;
}

bool TStringGrid::LeaveOnCtrlTab(const QKeyEvent& key) {
    const bool tab = key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab;
    if (!tab || !(key.modifiers() & Qt::ControlModifier)) return false;
    const bool forward = key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier);
    // The next control of the window's tab order that is not a part of the grid.
    QWidget* next = this;
    do {
        next = forward ? next->nextInFocusChain() : next->previousInFocusChain();
    } while (next != this && (isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus) ||
                              !next->isEnabled() || !next->isVisible()));
    if (next != this) next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    if (!LeaveOnCtrlTab(*event)) QTableWidget::keyPressEvent(event);
}

void TStringGrid::EnsureCurrentCell() {
    if (!currentIndex().isValid() && rowCount() > 0 && columnCount() > 0)
        setCurrentIndex(NextSelectable(model()->index(0, 0), 1));
}

void TStringGrid::focusInEvent(QFocusEvent* event) {
    QTableWidget::focusInEvent(event);
    // Later, once an editor that is closing has let go: the current cell always shows one.
    QMetaObject::invokeMethod(this, &TStringGrid::OpenCurrentEditor, Qt::QueuedConnection);
}

void TStringGrid::OpenCurrentEditor() {
    if (hasFocus() && state() != EditingState && currentIndex().isValid())
        edit(currentIndex(), QAbstractItemView::AllEditTriggers, nullptr);
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    // The new current cell opens its editor only in a grid that has the keyboard: when rows go
    // while the user types elsewhere (a smaller table count), the editor must not pull the
    // focus into the grid.
    const bool open = hasFocus() || (FEditor && FEditor->hasFocus());
    if (!open) setEditTriggers(editTriggers() & ~QAbstractItemView::CurrentChanged);
    QTableWidget::currentChanged(current, previous);
    if (!open) setEditTriggers(editTriggers() | QAbstractItemView::CurrentChanged);
}

bool TStringGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FCorner && event->type() == QEvent::Paint) {
        PaintCorner();
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void TStringGrid::PaintCorner() {
    QStyleOptionHeader option;
    option.initFrom(FCorner);
    // The corner button is disabled only so that a click selects nothing; it shows as the
    // other fixed cells do.
    option.state |= QStyle::State_Enabled | QStyle::State_Raised;
    option.palette.setCurrentColorGroup(QPalette::Active);
    option.rect = FCorner->rect();
    option.text = FCornerText;
    option.textAlignment = horizontalHeader()->defaultAlignment();
    option.position = QStyleOptionHeader::OnlyOneSection;
    QStylePainter painter(FCorner);
    painter.drawControl(QStyle::CE_Header, option);
}

}  // namespace platform
