/*
 * Provides the two drag ends of the line-up window: the members grid and the position boxes. Each
 * drag carries one integer as text under its own mime type, either a grid row under MemberMime or
 * a position number under PositionMime, and each widget accepts only the other's type. Neither
 * widget touches the data. Drops, double clicks and keys become signals carrying row or position
 * numbers, and the grid asks its canDrag callback, set by its owner, before letting a row be
 * dragged.
 */
#include "competition/LineUpWidgets.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHeaderView>
#include <QMimeData>

namespace corvane::competition {

namespace {

void dragOut(QWidget *source, const QString &mime, int value, const QString &text)
{
    // The value travels as decimal text, which valueOf reads back; the plain text carries the
    // member's name or the position's content for other drop targets.
    auto *data = new QMimeData; // owned by the drag
    data->setData(mime, QByteArray::number(value));
    data->setText(text);
    auto *drag = new QDrag(source); // Qt deletes it when the drag ends
    drag->setMimeData(data);
    // exec runs until the drop or the cancel; its result is ignored, because the drop target emits
    // the signal that does the work.
    drag->exec(Qt::MoveAction);
}

int valueOf(const QMimeData *data, const QString &mime)
{
    bool ok = false;
    const int v = data->data(mime).toInt(&ok);
    // Returns -1 for missing or non-numeric data, and the drop handlers reject any negative value.
    return ok ? v : -1;
}

} // namespace

LineUpGrid::LineUpGrid(QWidget *parent)
    : QTableWidget(parent)
{
    setObjectName(QStringLiteral("Grille"));
    setColumnCount(4);
    setHorizontalHeaderLabels({QStringLiteral("Convoc"), QStringLiteral("Présent"), QStringLiteral("Nom"),
                               QStringLiteral("Licence")});
    const int widths[] = {48, 52, 172, 80};
    for (int c = 0; c < 4; ++c)
        setColumnWidth(c, widths[c]);
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are never edited in place; double click and Enter are taken over below.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAcceptDrops(true);
    setStyleSheet(
        QStringLiteral("QTableWidget::item:selected { background-color: #c5d1f8; color: #ffff00; }"));
}

void LineUpGrid::mousePressEvent(QMouseEvent *event)
{
    QTableWidget::mousePressEvent(event);
    pressed_ = event->position().toPoint();
    // Only a left press arms a drag; -1 also covers a press below the last row, where rowAt finds
    // none.
    pressedRow_ = event->button() == Qt::LeftButton ? rowAt(pressed_.y()) : -1;
}

void LineUpGrid::mouseMoveEvent(QMouseEvent *event)
{
    if (pressedRow_ >= 0 && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - pressed_).manhattanLength() >= QApplication::startDragDistance()) {
        const int row = pressedRow_;
        // The row is cleared before the drag so that one press starts at most one drag. Once the
        // move passes the threshold it is consumed, even when canDrag refuses the row or is unset.
        pressedRow_ = -1;
        // A member already called cannot be dragged a second time.
        if (canDrag && canDrag(row))
            dragOut(this, MemberMime, row, item(row, 2) ? item(row, 2)->text() : QString());
        return;
    }
    QTableWidget::mouseMoveEvent(event);
}

void LineUpGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handler is not called, so a double click only toggles presence.
    const int row = rowAt(event->position().toPoint().y());
    if (row >= 0)
        emit presenceToggled(row);
}

void LineUpGrid::keyPressEvent(QKeyEvent *event)
{
    // Enter and the space bar act only when there is a current row; other keys, arrows included,
    // keep their default handling.
    if (currentRow() >= 0 && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        emit placeRequested(currentRow());
        return;
    }
    if (currentRow() >= 0 && event->key() == Qt::Key_Space) {
        emit presenceToggled(currentRow());
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void LineUpGrid::dragEnterEvent(QDragEnterEvent *event)
{
    // The grid takes only positions dragged back from a box, so that they can be emptied.
    if (event->mimeData()->hasFormat(PositionMime))
        event->acceptProposedAction();
    else
        event->ignore();
}

void LineUpGrid::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(PositionMime))
        event->acceptProposedAction();
    else
        event->ignore();
}

void LineUpGrid::dropEvent(QDropEvent *event)
{
    const int k = valueOf(event->mimeData(), PositionMime);
    if (k < 0) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The grid does not check which row the drop hit; the position number alone decides what is
    // emptied.
    emit positionDropped(k);
}

PositionBox::PositionBox(int position, QWidget *parent)
    : QLineEdit(parent)
    , position_(position)
{
    // The object names "Joueur1" to "Joueur14" follow the position number.
    setObjectName(QStringLiteral("Joueur%1").arg(position));
    // The box is read-only, so its text changes only through drops and keys that become signals.
    setReadOnly(true);
    setAcceptDrops(true);
    setMinimumWidth(160);
    setToolTip(
        QStringLiteral("Position %1 : Entrée place le joueur choisi dans la liste, Suppr retire le joueur")
            .arg(position));
}

void PositionBox::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // Only a box showing a name can be dragged; an empty position never starts a drag.
    armed_ = event->button() == Qt::LeftButton && !text().isEmpty();
    pressed_ = event->position().toPoint();
}

void PositionBox::mouseMoveEvent(QMouseEvent *event)
{
    if (armed_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - pressed_).manhattanLength() >= QApplication::startDragDistance()) {
        // The box is disarmed first, so one press gives one drag.
        armed_ = false;
        dragOut(this, PositionMime, position_, text());
        return;
    }
    QLineEdit::mouseMoveEvent(event);
}

void PositionBox::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit placeHere(position_);
        return;
    case Qt::Key_Delete:
    // Backspace empties the position just as Delete does; other keys keep the line edit's default
    // handling.
    case Qt::Key_Backspace:
        emit emptyRequested(position_);
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void PositionBox::dragEnterEvent(QDragEnterEvent *event)
{
    // A position takes a member from the grid only.
    if (event->mimeData()->hasFormat(MemberMime))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PositionBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (event->mimeData()->hasFormat(MemberMime))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PositionBox::dropEvent(QDropEvent *event)
{
    const int row = valueOf(event->mimeData(), MemberMime);
    if (row < 0) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The signal carries the grid row and this box's position; whether that row may be placed is
    // left to the receiver.
    emit memberDropped(row, position_);
}

} // namespace corvane::competition
