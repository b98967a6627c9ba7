#pragma once

#include <QLineEdit>
#include <QTableWidget>

#include <functional>

namespace corvane::competition {

// Mime types of the line-up's drags: a member row of the grid, or a
// position box being emptied.
inline const QString MemberMime = QStringLiteral("application/x-corvane-joueur");
inline const QString PositionMime = QStringLiteral("application/x-corvane-position");

// The players grid of the line-up: a member row not yet called is dragged
// onto a position; a position dropped back on it is emptied. A double click
// (or the space bar) marks a member present; Enter places the selected
// member on the chosen position.
class LineUpGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit LineUpGrid(QWidget *parent = nullptr);
    // Whether a row may be dragged (a listed member not yet called).
    std::function<bool(int row)> canDrag;

signals:
    void positionDropped(int position);
    void presenceToggled(int row);
    void placeRequested(int row);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    QPoint pressed_;
    int pressedRow_ = -1;
};

// One of the fourteen positions: shows the member placed there, takes a
// member dropped from the grid, and is dragged back onto the grid to be
// emptied. From the keyboard, Enter places the grid's selected member there
// and Delete empties it.
class PositionBox : public QLineEdit {
    Q_OBJECT
public:
    PositionBox(int position, QWidget *parent = nullptr);
    int position() const { return position_; }

signals:
    void memberDropped(int row, int position);
    void placeHere(int position);
    void emptyRequested(int position);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    int position_;
    QPoint pressed_;
    bool armed_ = false;
};

} // namespace corvane::competition
