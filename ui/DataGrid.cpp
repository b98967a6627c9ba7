/*
 * Shows a data::Table's rows in a QTableView without ever moving the table's cursor to paint.
 * TableModel reads each cell by position, tracks which row holds the current record
 * (shownCurrent_), repaints rows when the cursor, state or a field changes, and resets when the
 * table's layout changes. DataGrid keeps the view's selection and the table's cursor in step both
 * ways. followCursor sets syncing_ so that its own selection changes are not written back. Every
 * user move first posts any pending edit through leaveRecord. Title clicks reorder the table
 * through a SortState that grids may share, and restoreOrder puts back the order saved at
 * construction.
 */
#include "ui/DataGrid.h"

#include "data/ColumnSet.h"
#include "data/StoreError.h"
#include "ui/Messages.h"
#include "ui/Posting.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QWheelEvent>

#include <algorithm>

namespace corvane::ui {

using data::FieldType;
using data::Table;

namespace {

// Paints each cell from the model's roles alone: background, text colour,
// text 2 px from the left edge, 3 px from the right, or centred.
class RowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Every row gets a background colour from the model, so the fill is never left to the style.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        painter->fillRect(option.rect, index.data(Qt::BackgroundRole).value<QColor>());
        const QVariant fg = index.data(Qt::ForegroundRole);
        painter->setPen(fg.isValid() ? fg.value<QColor>() : option.palette.color(QPalette::Text));
        painter->setFont(option.font);
        const Qt::Alignment align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
        const QRect r = option.rect.adjusted(2, 0, -3, 0);
        // The text is cut with an ellipsis to the padded width: a 100 px cell leaves 95 px of
        // text.
        const QString text =
            option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, r.width());
        // TextSingleLine keeps a line break in a value from wrapping the cell.
        painter->drawText(r, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, text);
        painter->restore();
    }
};

} // namespace

// ---------------------------------------------------------------- TableModel

TableModel::TableModel(Table *table, const QList<GridColumn> &columns, QObject *parent)
    : QAbstractTableModel(parent)
    , table_(table)
    , columns_(columns)
{
    // Field indexes are resolved once here, so painting never looks a field up by name.
    const data::TableDef &def = table->definition();
    for (GridColumn &c : columns_) {
        const int i = table->fieldIndex(c.field); // throws on a misspelt field
        fieldIndexes_.append(i);
        const data::FieldDef &f = def.fields.at(i);
        // Only the model's own copy of the columns is filled in, not the caller's list.
        if (c.title.isEmpty())
            c.title = f.displayLabel();
        if (!c.alignment)
            c.alignment = data::alignmentFor(f.type);
    }
    connect(table, &Table::layoutChanged, this, &TableModel::tableLayoutChanged);
    connect(table, &Table::currentChanged, this, &TableModel::tableCurrentChanged);
    connect(table, &Table::stateChanged, this, [this] {
        // Editing shows the edit buffer in the current row; a new record
        // has no row until it is posted.
        tableCurrentChanged();
        rowChanged(currentRow());
    });
    // Repaints the current row so that values typed into the edit buffer show as they change.
    connect(table, &Table::fieldChanged, this, [this] { rowChanged(currentRow()); });
    shownCurrent_ = currentRow();
}

int TableModel::currentRow() const
{
    if (!table_ || !table_->isActive())
        return -1;
    // recNo may reload a table changed by another cursor; the counter tells tableLayoutChanged
    // that a read is in progress. Record numbers count from 1, so record 1 is row 0.
    ++reading_;
    const int r = table_->recNo() - 1;
    --reading_;
    return r;
}

int TableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !table_)
        return 0;
    ++reading_;
    const int n = table_->recordCount();
    --reading_;
    return n;
}

int TableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant TableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !table_)
        return {};
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: {
        ++reading_;
        // Reads the row by position and column through fieldIndexes_, leaving the cursor where it
        // is.
        const QString text = table_->displayAt(row, fieldIndexes_.at(index.column()));
        --reading_;
        return text;
    }
    case Qt::EditRole: {
        ++reading_;
        const QVariant v = table_->valueAt(row, fieldIndexes_.at(index.column()));
        --reading_;
        return v;
    }
    case Qt::TextAlignmentRole:
        return int(columns_.at(index.column()).alignment | Qt::AlignVCenter);
    case Qt::BackgroundRole: {
        // The current row's colour wins over any styler background, but the styler is still asked
        // for its text colour with selected set to true.
        if (row == shownCurrent_)
            return SelectedRowColor;
        if (styler_) {
            const CellStyle style = styler_(*table_, row, index.column(), false);
            if (style.background.isValid())
                return style.background;
        }
        // Record numbers count from 1: the first row is odd, so white.
        return (row + 1) % 2 == 1 ? OddRowColor : EvenRowColor;
    }
    case Qt::ForegroundRole: {
        if (styler_) {
            const CellStyle style = styler_(*table_, row, index.column(), row == shownCurrent_);
            if (style.foreground.isValid())
                return style.foreground;
        }
        if (row == shownCurrent_)
            return SelectedTextColor;
        // An invalid colour lets the delegate use the palette's text colour.
        return {};
    }
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return columns_.at(section).title;
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags TableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No item is editable: changes go through the table, not the view.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

void TableModel::reset()
{
    // Cleared first so that a layout change after this reset can queue another.
    resetQueued_ = false;
    beginResetModel();
    // Recomputed between begin and end so that the view's first reads after the reset see the new
    // current row.
    shownCurrent_ = currentRow();
    endResetModel();
    // DataGrid follows this signal to move the selection to the new current row.
    emit currentRowChanged(shownCurrent_);
}

void TableModel::tableLayoutChanged()
{
    // A read of the view may find the table changed by another cursor and
    // reload it: the view is then in the middle of painting, so the reset
    // waits for the event loop.
    if (reading_ > 0) {
        // Several layout changes during one paint queue a single reset.
        if (!resetQueued_) {
            resetQueued_ = true;
            QMetaObject::invokeMethod(this, &TableModel::reset, Qt::QueuedConnection);
        }
        return;
    }
    reset();
}

void TableModel::tableCurrentChanged()
{
    // Example: the cursor moves from row 3 to row 7; both rows are repainted (one loses its
    // colour, the other gains it) and 7 is signalled.
    const int now = currentRow();
    if (now == shownCurrent_)
        return;
    const int before = shownCurrent_;
    shownCurrent_ = now;
    rowChanged(before);
    rowChanged(now);
    emit currentRowChanged(now);
}

void TableModel::rowChanged(int row)
{
    // -1 (no current record) and rows past the end are ignored, as is a grid with no columns.
    if (row < 0 || row >= rowCount() || columns_.isEmpty())
        return;
    emit dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

// ---------------------------------------------------------------- DataGrid

DataGrid::DataGrid(Table *table, const QList<GridColumn> &columns, QWidget *parent)
    : QTableView(parent)
    , model_(new TableModel(table, columns, this))
    , sort_(std::make_shared<SortState>())
{
    // One whole row selected at a time, no in-place editing, and Tab leaves the grid instead of
    // moving between cells.
    setModel(model_);
    setItemDelegate(new RowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setGridStyle(Qt::SolidLine);

    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height: font height plus 6 px.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    // The sort arrow is shown only after a title click (sortOnColumn).
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setToolTip(QStringLiteral("Cliquez sur l'entête de colonne pour trier"));

    const data::TableDef &def = table->definition();
    // The widest line of a title, with the section's padding and borders.
    const QFontMetrics titleFont = horizontalHeader()->fontMetrics();
    auto titleWidth = [&titleFont](const QString &title) {
        int widest = 0;
        for (const QString &line : title.split(QLatin1Char('\n')))
            widest = std::max(widest, titleFont.horizontalAdvance(line));
        // 18 px for the section's padding and borders.
        return widest + 18;
    };
    for (int c = 0; c < model_->columns().size(); ++c) {
        const GridColumn &col = model_->columns().at(c);
        int width = col.width;
        const data::FieldDef &f = def.fields.at(model_->fieldIndexOf(c));
        if (width <= 0) {
            // Example: a text field of size 50 is clamped to 30 characters, size 4 to 6; other
            // types get 10. With a 7 px digit, 10 characters give 78 px.
            const int chars = f.type == FieldType::Text ? qBound(6, f.size, 30) : 10;
            width = fontMetrics().horizontalAdvance(QLatin1Char('0')) * chars + 8;
        }
        // A date is read whole, whatever width its list asked for.
        if (f.type == FieldType::Date)
            width = std::max(width, fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 16);
        // A title is read whole: a column is never narrower than its title.
        setColumnWidth(c, std::max(width, titleWidth(col.title)));
    }

    // The text of the selected row is drawn by the model's colours; the
    // style's own highlight would hide them.
    QPalette pal = palette();
    pal.setColor(QPalette::Highlight, TableModel::SelectedRowColor);
    pal.setColor(QPalette::HighlightedText, TableModel::SelectedTextColor);
    setPalette(pal);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::sortOnColumn);
    // After a reset the order may have changed by another path, so the arrow is checked again.
    connect(model_, &TableModel::currentRowChanged, this, &DataGrid::followCursor);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        followCursor(model_->currentRow());
        showOrder();
    });

    // The order in force when the grid is made; restoreOrder returns to it.
    savedIndexName_ = table->indexName();
    savedOrderField_ = table->orderField();
    savedDescending_ = table->orderDescending();
    // Selects the table's current record from the start.
    followCursor(model_->currentRow());
}

void DataGrid::widenToContents(int maxChars)
{
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics metrics(bold); // bold rows are the widest
    // The cap in pixels: maxChars digit widths in bold.
    const int most = metrics.horizontalAdvance(QLatin1Char('0')) * maxChars;
    // Measuring every cell shapes every text: the longest texts are measured
    // first, until no shorter one could be wider even in its widest letters.
    const int widestLetter = std::max(1, metrics.maxWidth());
    for (int c = 0; c < model_->columnCount(); ++c) {
        QStringList texts;
        texts.reserve(model_->rowCount());
        for (int r = 0; r < model_->rowCount(); ++r)
            texts.append(model_->index(r, c).data().toString());
        std::sort(texts.begin(), texts.end(),
                  [](const QString &a, const QString &b) { return a.size() > b.size(); });
        int widest = 0;
        for (const QString &text : std::as_const(texts)) {
            // Example: widest is 140 px and the widest letter 14 px; a text of 10 characters or
            // fewer cannot pass 140 px, so the scan stops. It also stops once the cap is reached.
            if (text.size() * widestLetter <= widest || widest >= most)
                break;
            widest = std::max(widest, metrics.horizontalAdvance(text));
        }
        // 12 px of padding; a column is only ever widened here, never narrowed.
        const int wanted = std::min(widest, most) + 12;
        if (wanted > columnWidth(c))
            setColumnWidth(c, wanted);
    }
}

void DataGrid::setSortState(std::shared_ptr<SortState> state)
{
    // A null state gets a fresh one, so sort_ is never null.
    sort_ = state ? std::move(state) : std::make_shared<SortState>();
}

void DataGrid::forgetSortField()
{
    sort_->field.clear();
    showOrder();
}

void DataGrid::showOrder()
{
    // The arrow stays only while the rows are in the order a title click
    // gave them: another order (an index chosen by the window) hides it.
    const Table *t = table();
    // The arrow is only ever hidden here; sortOnColumn is what shows it.
    const bool byTitle = t && t->isActive() && !sort_->field.isEmpty() && t->orderField() == sort_->field &&
                         t->orderDescending() == sort_->descending;
    if (!byTitle)
        horizontalHeader()->setSortIndicatorShown(false);
}

void DataGrid::sortOnColumn(int column)
{
    Table *t = table();
    if (!sortable_ || !t || !t->isActive() || column < 0 || column >= model_->columns().size())
        return;
    const QString field = model_->columns().at(column).field;
    const FieldType type = t->definition().fields.at(model_->fieldIndexOf(column)).type;
    // Picture and binary fields have no order, so their titles do nothing.
    if (type == FieldType::Picture || type == FieldType::Binary)
        return;
    // A pending edit is posted before the order changes; if posting fails, the sort is dropped.
    if (!leaveRecord())
        return;
    // Example: clicking "Date" twice gives ascending then descending; a click on "Libelle" next
    // keeps descending.
    if (sort_->field == field)
        sort_->descending = !sort_->descending;
    sort_->field = field;
    t->setOrderField(field, sort_->descending);
    // Marks the order for restoreOrder.
    orderChanged_ = true;
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column,
                                         sort_->descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // Lets the window and any grid sharing this SortState follow the new order.
    emit sorted(field, sort_->descending);
}

void DataGrid::restoreOrder()
{
    Table *t = table();
    if (!orderChanged_ || !t)
        return;
    orderChanged_ = false;
    // The flag and arrow are cleared even when the table is closed or being edited, in which case
    // the order is left as it stands.
    horizontalHeader()->setSortIndicatorShown(false);
    if (!t->isActive() || t->isEditing())
        return;
    // A saved order field is put back first; without one, the saved index name is.
    if (!savedOrderField_.isEmpty())
        t->setOrderField(savedOrderField_, savedDescending_);
    else
        t->setIndexName(savedIndexName_);
}

bool DataGrid::leaveRecord()
{
    Table *t = table();
    if (!t || !t->isEditing())
        return true;
    return postRecord(*t, this);
}

void DataGrid::followCursor(int row)
{
    // Keeps currentChanged from moving the table's cursor while the selection follows it.
    syncing_ = true;
    if (row < 0) {
        selectionModel()->clear();
    } else {
        // Keeps the column the user was in, or column 0 when there is none.
        const QModelIndex i = model_->index(row, qMax(0, currentIndex().column()));
        selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // Before the grid has its size, scrolling would leave the first rows
        // out of sight for good; showEvent scrolls instead.
        if (isVisible())
            scrollTo(i, QAbstractItemView::EnsureVisible);
    }
    syncing_ = false;
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // The selection moved by followCursor or to no cell: the table is not touched.
    if (syncing_ || !current.isValid())
        return;
    Table *t = table();
    if (!t || !t->isActive() || current.row() == model_->currentRow())
        return;
    if (!leaveRecord()) {
        // Posting failed: the selection goes back to the record still being edited.
        followCursor(model_->currentRow());
        return;
    }
    try {
        // Rows count from 0, record numbers from 1.
        t->setRecNo(current.row() + 1);
    } catch (const data::StoreError &e) {
        Messages::error(e.message(), this);
        followCursor(model_->currentRow());
    }
}

void DataGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // After the layout has given the grid its size.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QModelIndex i = currentIndex();
            if (i.isValid())
                scrollTo(i, QAbstractItemView::EnsureVisible);
        },
        Qt::QueuedConnection);
}

void DataGrid::wheelEvent(QWheelEvent *event)
{
    Table *t = table();
    // Accepted in all cases, so the wheel never scrolls the window behind the grid.
    event->accept();
    if (!t || !t->isActive())
        return;
    // One record per step of the wheel; small steps of a touchpad add up.
    wheelRest_ += event->angleDelta().y();
    // 120 units make one notch. Example: touchpad deltas 40, 40, 50 sum to 130, giving one step
    // with 10 kept. Downward deltas give negative steps and negative rests, since C++ division
    // truncates toward zero.
    int steps = wheelRest_ / 120;
    wheelRest_ %= 120;
    if (steps == 0 || !leaveRecord())
        return;
    try {
        // Wheel up gives positive steps and moves back toward the first record.
        t->moveBy(-steps);
    } catch (const data::StoreError &e) {
        Messages::error(e.message(), this);
    }
}

void DataGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const QModelIndex i = indexAt(event->position().toPoint());
    event->accept();
    if (!i.isValid())
        return;
    // The press before it normally made the row current already.
    if (i.row() != model_->currentRow())
        setCurrentIndex(i);
    if (i.row() == model_->currentRow())
        emit rowActivated();
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    // Only a plain Enter on an existing record activates; the other keys move the selection
    // through QTableView and so reach currentChanged.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && model_->currentRow() >= 0) {
        emit rowActivated();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace corvane::ui
