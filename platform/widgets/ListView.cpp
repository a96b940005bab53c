#include "platform/widgets/ListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <set>

#include "platform/core/QtText.h"

namespace platform {

TListView::TListView(QWidget* parent) : QTableWidget(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are chosen with the arrows; Tab goes on to the next control, as from a list view.
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setStretchLastSection(false);
}

void TListView::AddColumn(const std::string& caption, int width) {
    const int column = columnCount();
    setColumnCount(column + 1);
    setHorizontalHeaderItem(column, new QTableWidgetItem(ToQString(caption)));
    setColumnWidth(column, width);
}

void TListView::AddRow(const std::vector<std::string>& cells) {
    const int row = rowCount();
    insertRow(row);
    for (int column = 0; column < columnCount(); ++column) {
        const auto index = static_cast<std::size_t>(column);
        setItem(row, column,
                new QTableWidgetItem(ToQString(index < cells.size() ? cells[index] : "")));
    }
}

void TListView::keyPressEvent(QKeyEvent* event) {
    const bool arrow = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (arrow && event->modifiers() == Qt::NoModifier && Selected() < 0 && rowCount() > 0) {
        Select(currentIndex().isValid() ? currentRow() : 0);
        return;
    }
    QTableWidget::keyPressEvent(event);
}

QModelIndex TListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // A table's Home and End go along the row; a list's go to its first and last row.
    if (action == MoveHome || action == MoveEnd) modifiers |= Qt::ControlModifier;
    return QTableWidget::moveCursor(action, modifiers);
}

void TListView::DeleteLast() {
    const int last = rowCount() - 1;
    if (last < 0) return;
    // When the selected row goes, a Windows list view selects nothing; Qt's view would move the
    // current row and its selection to a neighbour, which the fields below a list do not show.
    if (currentRow() == last || Selected() == last) {
        clearSelection();
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    removeRow(last);
}

void TListView::Clear() { setRowCount(0); }

std::string TListView::Cell(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? FromQString(cell->text()) : std::string();
}

void TListView::SetCell(int row, int column, const std::string& text) {
    if (QTableWidgetItem* cell = item(row, column)) cell->setText(ToQString(text));
}

int TListView::Selected() const {
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TListView::Select(int row) {
    if (row < 0) {
        clearSelection();
        return;
    }
    selectRow(row);
}

void TListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTableWidget::selectionChanged(selected, deselected);
    auto rowsOf = [](const QItemSelection& selection) {
        std::set<int> rows;
        for (const QModelIndex& index : selection.indexes()) rows.insert(index.row());
        return rows;
    };
    for (int row : rowsOf(deselected)) emit SelectItem(row, false);
    for (int row : rowsOf(selected)) emit SelectItem(row, true);
}

}  // namespace platform
