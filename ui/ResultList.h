#pragma once

#include "data/Table.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace corvane::ui {

class ListWindow;

// A list tab showing figures computed into a result table (a balance)
// rather than a table's own records: the pieces such a tab adds to a
// described ListTab.

// How one cell is painted on screen (and printed); an invalid colour keeps
// the grid's own.
struct CellStyle {
    QColor background = {};
    QColor foreground = {};
    bool bold = false;
};

// The styles of a result list, declared once for the grid and the printout:
//  - the result rows (`highlighted`) on `highlight` on screen and on
//    `printHighlight` on paper, bold on paper when `boldHighlight`;
//  - the columns in `greyFields` (the forecasts) written in grey;
//  - amounts below zero in red (the fields in `negativeRed`);
//  - on the selected row, the fields in `redWhenSelected` written in red;
//  - `byValue`, asked last for every cell, colours a cell after what it
//    holds (the marks of the members' files); its valid colours win.
struct ResultStyles {
    std::function<bool(const data::Table &, int row)> highlighted = {};
    QColor highlight = {};
    QColor printHighlight = {};
    bool boldHighlight = false;
    std::function<bool(const data::Table &, int row)> printedBold = {}; // other rows printed bold
    QStringList greyFields = {};
    QStringList negativeRed = {};
    QStringList redWhenSelected = {};
    std::function<CellStyle(const data::Table &, int row, const QString &field, bool printed)> byValue = {};

    bool any() const
    {
        return bool(highlighted) || !greyFields.isEmpty() || !negativeRed.isEmpty() ||
               !redWhenSelected.isEmpty() || bool(byValue);
    }
    // The style of the cell of `field` on `row` of the table's current order.
    CellStyle cell(const data::Table &table, int row, const QString &field, bool selected,
                   bool printed) const;
};

// The text of a band label and how it shows.
struct LabelText {
    QString text = {};
    QColor colour = {};
    bool bold = false;
};

// A label of the tab fed by a function, asked again after each computation
// and count (the balance's verdict, "Solde: …"). Above the grid beside the
// count, or under the grid when `below`.
struct BandLabel {
    QString name = {}; // the label's object name
    std::function<LabelText(ListWindow &)> text = {};
    bool below = false;
};

// The printed list's page: fitted to the columns (portrait when they fit),
// or always portrait or landscape, with narrow side margins when asked.
struct PrintSetup {
    enum class Orientation { Fitted, Portrait, Landscape };
    Orientation orientation = Orientation::Fitted;
    bool narrow = false;
};

// The computed tab itself: `compute` fills the result table when the window
// opens (and again on ListWindow::recompute()); the table is emptied when
// the window closes, however it closes.
struct ResultTab {
    std::function<void(ListWindow &)> compute = {};
    ResultStyles styles = {};
    QList<BandLabel> labels = {};
};

} // namespace corvane::ui
