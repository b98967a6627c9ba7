/*
 * Turns a Report into a Document of pages, a batch at a time. step() moves through Start (open the
 * source, remember its record, go to the first record, start page 1), Records (per call, a batch
 * of records, each with its changed group headers and its detail band) and Summary (summary band,
 * last footer, source restored). Each band is first prepared: its items are copied and their texts
 * fetched and measured against their rectangles. It is then placed at the running y, which
 * advances by the band's height. A band that does not fit in the room left above the page footer
 * starts a new page. Text widths come from a program-wide cache of font metrics taken on a 1200
 * dpi image.
 */
#include "outputs/report/Layouter.h"

#include "data/Table.h"

#include <QFontMetricsF>
#include <QImage>

#include <array>
#include <memory>
#include <unordered_map>

namespace corvane::core::report {

namespace detail {
// Metrics of one font at the measuring resolution. The advances of the first 256 code points are
// precomputed, so that most texts can be summed without calling into the font engine.
struct MeasuredFont {
    QFontMetricsF metrics;
    std::array<double, 256> advance; // of the Latin-1 characters, in pixels
};
} // namespace detail

namespace {

// Texts are measured on a 1 200 dpi image: fine enough that what fits here
// fits on paper, and independent of the screen.
constexpr double MeasureDpi = 1200.0;
// 1200 / 25.4 ≈ 47.24 pixels per millimetre, so a 30 mm column holds about 1417 pixels of text.
constexpr double PxPerMm = MeasureDpi / 25.4;

class Measure {
public:
    // One cache serves the whole program, so fonts measured for one report are reused by the next.
    static Measure &instance()
    {
        static Measure m;
        return m;
    }

    using Font = detail::MeasuredFont;

    Font &font(const QFont &f)
    {
        // QFont::key() covers family, size, weight and the other attributes, so equal fonts held
        // by different styles share one entry.
        const QString key = f.key();
        auto it = cache_.find(key);
        if (it == cache_.end()) {
            // The metrics are bound to the 1200 dpi image rather than to the screen or the
            // printer. Each font's 256 advances are computed once, when it is first seen.
            auto entry = std::make_unique<Font>(Font{QFontMetricsF(f, &device_), {}});
            for (int c = 0; c < 256; ++c)
                entry->advance[size_t(c)] = entry->metrics.horizontalAdvance(QChar(c));
            // Callers keep the returned reference, and Layouter stores it as a pointer. Entries
            // are never erased here, so the reference stays valid for the life of the program.
            it = cache_.emplace(key, std::move(entry)).first;
        }
        return *it->second;
    }

    // Whether the text is wider than `limitMm`. Most texts of a list are far
    // from their column's width: the sum of their characters' advances
    // decides without shaping the text; only a close call is measured.
    static bool wider(const Font &m, const QString &text, double limitMm)
    {
        const double limit = limitMm * PxPerMm;
        double sum = 0;
        for (QChar c : text) {
            // A character beyond Latin-1 has no precomputed advance, so the whole text is shaped
            // instead.
            if (c.unicode() > 255)
                return m.metrics.horizontalAdvance(text) > limit;
            sum += m.advance[c.unicode()];
        }
        // Summed advances ignore kerning and shaping, so the sum is not trusted within 5% of the
        // limit. Example: a 30 mm limit is 1417 px. A sum of 1300 px is below 1346 and fits; 1500
        // px is above 1488 and does not; 1400 px is measured exactly.
        if (sum < limit * 0.95)
            return false;
        if (sum > limit * 1.05)
            return true;
        return m.metrics.horizontalAdvance(text) > limit;
    }

    static double wrappedHeightMm(const Font &m, const QString &text, double widthMm, Qt::Alignment alignment)
    {
        // A height of 1e7 pixels leaves the box effectively unbounded, so the returned rectangle
        // has the wrapped text's natural height.
        const QRectF r = m.metrics.boundingRect(QRectF(0, 0, widthMm * PxPerMm, 1e7),
                                                int(alignment | Qt::TextWordWrap), text);
        return r.height() / PxPerMm;
    }

private:
    Measure()
        : device_(1, 1, QImage::Format_RGB32)
    {
        // In dots per metre, 1200 / 0.0254 rounds to 47 244, which the image reports back as 1200
        // dpi.
        const int dpm = qRound(MeasureDpi / 0.0254);
        device_.setDotsPerMeterX(dpm);
        device_.setDotsPerMeterY(dpm);
    }
    QImage device_;
    std::unordered_map<QString, std::unique_ptr<Font>> cache_;
};

QString frenchDateTime(const QDateTime &t)
{
    return t.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
}

} // namespace

Layouter::Layouter(const Report &report)
    : report_(report)
    , source_(report.source())
{
    doc_.title = report.title();
    doc_.setup = report.pageSetup();
    area_ = doc_.setup.printableMm();
    // A report with no fixed print time takes the moment the layouter is built, so every page
    // carries the same stamp.
    printedAt_ = report.printedAt().isValid() ? report.printedAt() : QDateTime::currentDateTime();
}

Layouter::~Layouter()
{
    restoreSource();
}

void Layouter::restoreSource()
{
    // Runs at most once. It is called by finish() and again by the destructor, and it does nothing
    // when the layout never opened the source.
    if (!source_ || !opened_ || restored_)
        return;
    restored_ = true;
    // Only a source that had a valid record is sent back to it; an empty table has no bookmark to
    // return to.
    if (hadRecord_)
        (*opened_)->gotoBookmark(mark_);
    quiet_.reset();
    opened_.reset();
}

bool Layouter::step(int maxRecords)
{
    // The phases follow one another within a single call when they can. A report with no source,
    // or whose remaining records fit within maxRecords, completes in one step.
    if (phase_ == Phase::Start) {
        start();
        phase_ = Phase::Records;
    }
    if (phase_ == Phase::Records) {
        // Without a source table, the detail band is laid once, as a single record.
        if (!source_) {
            if (const Band *d = report_.band(BandKind::Detail); d && d->shouldPrint())
                layRecord();
            phase_ = Phase::Summary;
        } else {
            data::Table &t = **opened_;
            // Example: 500 records with maxRecords 100 take five calls. The summary is laid in the
            // same call as the last batch, because eof() turns true as that batch ends.
            for (int n = 0; n < maxRecords && !t.eof(); ++n) {
                layRecord();
                t.next();
            }
            if (t.eof())
                phase_ = Phase::Summary;
        }
    }
    if (phase_ == Phase::Summary) {
        finish();
        phase_ = Phase::Done;
    }
    return done();
}

void Layouter::start()
{
    if (source_) {
        // The table is opened and its widgets suspended before moving to the first record. The
        // bookmark is taken before first(), so the user's record can be restored later.
        opened_.emplace(source_);
        quiet_.emplace(*source_);
        const data::Table::Bookmark b = source_->bookmark();
        hadRecord_ = b.valid();
        mark_ = b;
        source_->first();
    }
    startPage();
}

void Layouter::finish()
{
    if (const Band *s = report_.band(BandKind::Summary); s && s->shouldPrint()) {
        Prepared p = prepare(*s);
        // The summary moves to a new page when it does not fit, unless the page so far holds only
        // headers, where a new page would gain nothing.
        if (p.height > room() && pageHasContent_)
            newPage();
        place(std::move(p));
    }
    finishPage();
    restoreSource();
}

void Layouter::layRecord()
{
    // The hook runs before anything of the record is read, so styles it sets on the detail band's
    // items (as applyPrintedStyles does) apply to this record.
    if (report_.beforeRecord())
        report_.beforeRecord()();

    const auto &groups = report_.groups();
    std::vector<QString> keys;
    keys.reserve(groups.size());
    // `changed` is the outermost group whose key differs from the previous record's, and every
    // group inside it starts again too. Example: keys (A, X) then (A, Y) give 1, so only the inner
    // header prints; (B, X) gives 0, so both print. On the first record all headers print.
    size_t changed = groups.size();
    for (size_t i = 0; i < groups.size(); ++i) {
        keys.push_back(groups[i]->key());
        if (changed == groups.size() && (firstRecord_ || keys[i] != lastKeys_[i]))
            changed = i;
    }
    firstRecord_ = false;
    lastKeys_ = std::move(keys);

    std::vector<Prepared> bands;
    for (size_t i = changed; i < groups.size(); ++i)
        if (groups[i]->header.shouldPrint())
            bands.push_back(prepare(groups[i]->header));
    if (const Band *d = report_.band(BandKind::Detail); d && d->shouldPrint())
        bands.push_back(prepare(*d));

    // Group headers stay with the record that follows them.
    double need = 0;
    for (const Prepared &b : bands)
        need += b.height;
    // The headers move with their detail. On the new page, the headers of the outer, unchanged
    // groups that repeat on new pages are put back in front, outermost first. A page with no
    // content yet takes the bands even when they are too tall, so an oversized band cannot cause
    // endless new pages.
    if (need > room() && pageHasContent_) {
        newPage();
        for (size_t i = changed; i-- > 0;)
            if (groups[i]->header.repeatsOnNewPage() && groups[i]->header.shouldPrint())
                bands.insert(bands.begin(), prepare(groups[i]->header));
    }
    for (Prepared &b : bands)
        place(std::move(b));
}

Layouter::Prepared Layouter::prepare(const Band &band)
{
    Prepared out;
    out.kind = band.kind();
    out.height = band.height();
    out.items.reserve(band.items().size());
    for (const Item &i : band.items()) {
        PageItem p;
        p.band = band.kind();
        p.name = i.name;
        p.rect = i.rect;
        p.style = i.style;
        p.wrap = i.wrap;
        p.penWidth = i.penWidth;
        p.penColor = i.penColor;
        p.fillColor = i.fillColor;
        switch (i.kind) {
        case Item::Kind::Label:
            p.text = i.text;
            break;
        case Item::Kind::Field: {
            // A field may read a table of its own; otherwise it reads the report's source. An
            // inactive or empty table gives an empty text.
            data::Table *t = i.table ? i.table : source_;
            p.text = t && t->isActive() && !t->isEmpty() ? t->displayText(i.field) : QString();
            break;
        }
        case Item::Kind::Computed:
            p.text = i.compute ? i.compute() : QString();
            break;
        case Item::Kind::PageNumber:
            // Numbered when placed: the record may move to the next page.
            p.text = i.text;
            break;
        case Item::Kind::PrintDate:
            p.text = i.text + frenchDateTime(printedAt_);
            break;
        case Item::Kind::Line:
            p.kind = PageItem::Kind::Line;
            break;
        case Item::Kind::Rect:
            p.kind = PageItem::Kind::Rect;
            break;
        case Item::Kind::Picture:
            p.kind = PageItem::Kind::Image;
            p.image = i.image;
            break;
        case Item::Kind::Chart:
            p.kind = PageItem::Kind::Chart;
            p.chart = i.chart;
            break;
        }
        // Page numbers are not measured, because their text is completed only when they are
        // placed. Empty texts need no measure.
        if (p.kind == PageItem::Kind::Text && i.kind != Item::Kind::PageNumber && !p.text.isEmpty()) {
            const Measure::Font &m = metrics(*i.style);
            // Padding is taken off both sides. Example: a 20 mm framed rectangle with automatic
            // padding leaves 18 mm for the text.
            const double inner = p.rect.width() - 2 * i.style->padding();
            if (p.wrap) {
                const double h =
                    Measure::wrappedHeightMm(m, p.text, inner, i.style->alignment) + 2 * i.style->padding();
                // Only a stretching band grows, to the item's new bottom if that is lower than the
                // band's height. In any other band, a wrapped text that is too tall is marked to
                // be cut at its rectangle.
                if (h > p.rect.height() && band.stretches()) {
                    p.rect.setHeight(h);
                    out.height = std::max(out.height, p.rect.bottom());
                } else if (h > p.rect.height()) {
                    p.overflows = true;
                }
            } else {
                p.overflows = Measure::wider(m, p.text, inner);
            }
        }
        if (i.kind == Item::Kind::PageNumber)
            out.pageNumbers.push_back(out.items.size());
        out.items.push_back(std::move(p));
    }
    return out;
}

const detail::MeasuredFont &Layouter::metrics(const TextStyle &style)
{
    // Styles are keyed by address, so each TextStyle is looked up in the shared cache only once
    // per layouter.
    auto it = fonts_.find(&style);
    if (it == fonts_.end())
        it = fonts_.emplace(&style, &Measure::instance().font(style.font)).first;
    return *it->second;
}

void Layouter::place(Prepared &&band)
{
    current_.bands.push_back(PlacedBand{band.kind, y_, band.height});
    // Items are prepared relative to their band and are moved here by the printable area's left
    // edge and the current y.
    const QPointF origin(area_.left(), y_);
    for (size_t k : band.pageNumbers)
        band.items[k].text += QString::number(current_.number);
    for (PageItem &p : band.items) {
        p.rect.translate(origin);
        current_.items.push_back(std::move(p));
    }
    y_ += band.height;
    // Title, page header, column header and footer do not count as content. A page holding only
    // those is still empty for the fit tests in layRecord and finish.
    if (band.kind != BandKind::Title && band.kind != BandKind::PageHeader &&
        band.kind != BandKind::ColumnHeader && band.kind != BandKind::PageFooter)
        pageHasContent_ = true;
}

void Layouter::startPage()
{
    current_ = Page{};
    // Pages are numbered from 1, in the order they are finished.
    current_.number = int(doc_.pages.size()) + 1;
    y_ = area_.top();
    const Band *footer = report_.band(BandKind::PageFooter);
    // The footer's height is reserved at the bottom of every page whether or not the footer
    // prints, so room() never lets a band run into that space.
    limit_ = area_.bottom() - (footer ? footer->height() : 0.0);
    pageHasContent_ = false;
    // The title band opens only the first page, while page and column headers open every page.
    if (current_.number == 1)
        if (const Band *t = report_.band(BandKind::Title); t && t->shouldPrint())
            place(prepare(*t));
    for (BandKind k : {BandKind::PageHeader, BandKind::ColumnHeader})
        if (const Band *b = report_.band(k); b && b->shouldPrint())
            place(prepare(*b));
}

void Layouter::finishPage()
{
    if (const Band *f = report_.band(BandKind::PageFooter); f && f->shouldPrint()) {
        // The footer is laid at the reserved limit rather than under the last band, so it sits at
        // the same height on every page.
        y_ = limit_;
        place(prepare(*f));
    }
    doc_.pages.push_back(std::move(current_));
}

void Layouter::newPage()
{
    finishPage();
    startPage();
}

} // namespace corvane::core::report
