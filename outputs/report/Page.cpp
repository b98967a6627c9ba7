/*
 * Implements the geometry and lookup helpers of the page model. They convert a page set-up from
 * tenths of a millimetre into millimetre sizes and rectangles, give the default text font, and
 * search a laid-out page's items and placed bands.
 */
#include "outputs/report/Page.h"

#include <algorithm>

namespace corvane::core::report {

QSizeF PageSetup::paperMm() const
{
    const QSizeF s = pageSize.size(QPageSize::Millimeter);
    // QPageSize gives portrait dimensions; landscape swaps them, so A4 becomes 297 × 210 mm.
    return orientation == QPageLayout::Landscape ? s.transposed() : s;
}

QRectF PageSetup::printableMm() const
{
    const QSizeF paper = paperMm();
    // Margins are in tenths: the default 100 on A4 portrait gives a 190 × 277 mm area starting at
    // (10, 10).
    return QRectF(left / 10.0, top / 10.0, paper.width() - (left + right) / 10.0,
                  paper.height() - (top + bottom) / 10.0);
}

QPageLayout PageSetup::pageLayout() const
{
    // The margins are zero because printableMm() already offsets every item; margins on the device
    // would shift the items a second time.
    return QPageLayout(pageSize, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QFont TextStyle::defaultFont()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(9);
    return f;
}

QStringList Page::texts() const
{
    QStringList out;
    for (const PageItem &i : items)
        if (i.kind == PageItem::Kind::Text)
            out << i.text;
    return out;
}

QStringList Page::texts(BandKind band) const
{
    QStringList out;
    for (const PageItem &i : items)
        if (i.kind == PageItem::Kind::Text && i.band == band)
            out << i.text;
    return out;
}

const PageItem *Page::item(const QString &name) const
{
    for (const PageItem &i : items)
        if (i.name == name)
            return &i;
    return nullptr;
}

QString Page::text(const QString &name) const
{
    const PageItem *i = item(name);
    return i ? i->text : QString();
}

int Page::bandCount(BandKind band) const
{
    return int(
        std::count_if(bands.begin(), bands.end(), [band](const PlacedBand &b) { return b.kind == band; }));
}

} // namespace corvane::core::report
