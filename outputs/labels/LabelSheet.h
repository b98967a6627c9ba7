#pragma once

#include "data/Parametres.h"
#include "outputs/report/Page.h"

#include <QFont>
#include <QString>

#include <vector>

class QWidget;

namespace corvane::core::labels {

// One address label: the name line, two address lines, then the postal code
// and the town side by side.
struct LabelAddress {
    QString nom;
    QString ligne1;
    QString ligne2;
    QString code;
    QString ville;
};

// A sheet of self-adhesive labels on A4 portrait, in millimetres. The
// defaults are those of the common 2 × 7 sheet (99.1 × 38.1 mm labels).
struct LabelSheet {
    int across = 2;        // 2 or 3
    int down = 7;          // 5 to 7
    double topBottom = 15; // top and bottom margin
    double leftRight = 5;  // left and right margin
    double hSpacing = 3;   // between two columns
    double vSpacing = 0;   // between two rows

    int perPage() const { return across * down; }
    double labelHeight() const; // (297 − 2 × margin − (down − 1) × spacing) / down
    double labelWidth() const;  // (210 − 2 × margin − (across − 1) × spacing) / across
};

// The font of each line of a label: name, postal code and town bold, the
// address lines regular, all 10 points by default.
struct LabelFonts {
    QFont nom, ligne1, ligne2, code, ville;
    static LabelFonts defaults();
};

// Lays the labels out, filled across then down, a new page once a sheet is
// full; each label's texts are named "Nom", "Ligne1", "Ligne2", "Code" and
// "Ville" on the page. No address gives no page.
report::Document layoutLabels(const std::vector<LabelAddress> &addresses, const LabelSheet &sheet,
                              const LabelFonts &fonts = LabelFonts::defaults(),
                              const QString &title = QStringLiteral("Etiquettes"));

// The common print step for labels already laid out: the preview when the
// preview switch is on (where they may also be saved as PDF), else the
// printer, as many jobs as the settings' copies.
void printLabels(report::Document doc, const data::Parametres &p = data::parametres(),
                 QWidget *parent = nullptr);

} // namespace corvane::core::labels
