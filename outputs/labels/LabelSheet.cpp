/*
 * Lays out address labels on A4 pages (210×297 mm) as a report Document, then previews or prints
 * it. Each label's size comes from the sheet's margins, spacings and label counts; within a label,
 * five text items sit at fixed offsets given in 1/96-inch units and converted to millimetres.
 * printLabels sends the finished document either to the preview or to the printer, once for each
 * copy asked for in the parameters.
 */
#include "outputs/labels/LabelSheet.h"

#include "outputs/report/PrintSink.h"
#include "outputs/report/TFichePreview.h"

#include <algorithm>
#include <memory>

namespace corvane::core::labels {

using report::PageItem;
using report::TextStyle;

namespace {

const double PageWidth = 210;
const double PageHeight = 297;

// Positions inside a label in the units sheets of labels are described in
// (1/96 inch): where each line starts, how wide it is, from the label's top.
struct Positions {
    double left, width, codeWidth, townLeft, townWidth;
};
const Positions TwoAcross{15, 355, 65, 85, 285};
const Positions ThreeAcross{8, 225, 50, 60, 175};
const double NameTop = 20;
const double LineStep = 25;
const double LineHeight = 24;

double mm(double units)
{
    // 96 units make 25.4 mm, so 355 units is about 93.9 mm.
    return units * 25.4 / 96.0;
}

std::shared_ptr<const TextStyle> styleOf(const QFont &font)
{
    auto s = std::make_shared<TextStyle>();
    s->font = font;
    s->alignment = Qt::AlignLeft | Qt::AlignVCenter;
    return s;
}

} // namespace

double LabelSheet::labelHeight() const
{
    // With 7 labels down, 10 mm top and bottom margins and no spacing, each label is (297 − 20) /
    // 7 ≈ 39.6 mm high.
    return (PageHeight - 2 * topBottom - (down - 1) * vSpacing) / down;
}

double LabelSheet::labelWidth() const
{
    // With 3 across, 5 mm side margins and 2.5 mm spacing, each label is (210 − 10 − 5) / 3 = 65
    // mm wide.
    return (PageWidth - 2 * leftRight - (across - 1) * hSpacing) / across;
}

LabelFonts LabelFonts::defaults()
{
    QFont regular = TextStyle::defaultFont();
    regular.setPointSizeF(10);
    QFont bold = regular;
    bold.setBold(true);
    return {bold, regular, regular, bold, bold};
}

report::Document layoutLabels(const std::vector<LabelAddress> &addresses, const LabelSheet &sheet,
                              const LabelFonts &fonts, const QString &title)
{
    report::Document doc;
    doc.title = title;
    // Margins are multiplied by ten and rounded to the nearest whole number: 4.25 mm gives 43.
    const int top = int(sheet.topBottom * 10 + 0.5);
    const int side = int(sheet.leftRight * 10 + 0.5);
    doc.setup.margins(top, top, side, side);
    // A zero count would divide by zero in the label size; the document is returned with no pages,
    // which printLabels treats as nothing to print.
    if (sheet.across < 1 || sheet.down < 1)
        return doc;

    // Three or more labels across use the narrower set of positions.
    const Positions &pos = sheet.across >= 3 ? ThreeAcross : TwoAcross;
    const auto nom = styleOf(fonts.nom), ligne1 = styleOf(fonts.ligne1), ligne2 = styleOf(fonts.ligne2),
               code = styleOf(fonts.code), ville = styleOf(fonts.ville);
    const double height = sheet.labelHeight();
    const double width = sheet.labelWidth();

    for (std::size_t i = 0; i < addresses.size(); ++i) {
        const int onPage = int(i % std::size_t(sheet.perPage()));
        if (onPage == 0) {
            doc.pages.emplace_back();
            doc.pages.back().number = doc.pageCount();
        }
        // The label index runs across first: with 3 across, label 4 on a page sits in column 1 of
        // row 1.
        const double x = sheet.leftRight + (onPage % sheet.across) * (width + sheet.hSpacing);
        const double y = sheet.topBottom + (onPage / sheet.across) * (height + sheet.vSpacing);
        const LabelAddress &a = addresses[i];
        auto add = [&](const QString &name, const QString &text, double left, double w, int line,
                       const std::shared_ptr<const TextStyle> &style) {
            PageItem item;
            item.kind = PageItem::Kind::Text;
            item.name = name;
            item.text = text;
            item.style = style;
            item.overflows = true; // a text wider than its line ends with an ellipsis
            // A line never spills over the next label: it is cut at the label's edge.
            const double right = std::min(x + mm(left + w), x + width);
            item.rect =
                QRectF(x + mm(left), y + mm(NameTop + line * LineStep), right - x - mm(left), mm(LineHeight));
            doc.pages.back().items.push_back(std::move(item));
        };
        add(QStringLiteral("Nom"), a.nom, pos.left, pos.width, 0, nom);
        add(QStringLiteral("Ligne1"), a.ligne1, pos.left, pos.width, 1, ligne1);
        add(QStringLiteral("Ligne2"), a.ligne2, pos.left, pos.width, 2, ligne2);
        add(QStringLiteral("Code"), a.code, pos.left, pos.codeWidth, 3, code);
        add(QStringLiteral("Ville"), a.ville, pos.townLeft, pos.townWidth, 3, ville);
    }
    return doc;
}

void printLabels(report::Document doc, const data::Parametres &p, QWidget *parent)
{
    if (doc.pages.empty())
        return;
    if (p.previsualisation) {
        report::TFichePreview::instance().showDocument(std::move(doc), p.nombre);
        return;
    }
    // Each copy is a separate print call, and the loop stops at the first one that fails.
    for (int i = 0; i < p.nombre; ++i)
        if (!report::printSink().print(doc, parent))
            break; // the officer was told once; the other copies would fail the same way
}

} // namespace corvane::core::labels
