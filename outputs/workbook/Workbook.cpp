/*
 * Builds a workbook in memory. A Workbook owns one FormatStore shared by all its sheets, and a
 * list of Sheets, each with its own SheetStore of cells, text, merges, row heights and column
 * widths. Range is the editing handle: value setters write a kind and payload into each cell
 * through setValues, and every format setter goes through change() and modifyFormats, which copy a
 * cell's Format, edit it and intern the result so that identical formats share one id. Cell text
 * is kept per sheet in one NUL-separated byte buffer and addressed by offset. Areas are checked
 * when a Range is built, so an area outside the sheet throws before anything is written.
 */
#include "outputs/workbook/Workbook.h"

#include "outputs/workbook/WorkbookStore.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace corvane::core::workbook {

using detail::CellData;
using detail::Format;
using detail::Kind;

namespace {

// Longest text a spreadsheet cell holds.
constexpr int MaxCellText = 32767;

// Indexes 1..56 are stored as their own byte; automatic, none and any out-of-range value collapse
// to 0, so a format holds its colour choice in one byte.
std::uint8_t colourByte(int colourIndex)
{
    return paletteRgb(colourIndex) ? std::uint8_t(colourIndex) : std::uint8_t(0);
}

Area checkedArea(const Area &a)
{
    // Rejects negative corners, corners at or past MaxRows or MaxColumns, and corners given in
    // reverse order.
    if (a.first.row < 0 || a.first.column < 0 || a.last.row >= MaxRows || a.last.column >= MaxColumns ||
        a.first.row > a.last.row || a.first.column > a.last.column)
        throw std::invalid_argument("workbook: range outside the sheet");
    return a;
}

} // namespace

// ---------------------------------------------------------------- stores

namespace detail {

std::uint32_t FormatStore::intern(const Format &f)
{
    // try_emplace inserts only when no equal Format is known yet, proposing the next free id; a
    // known format keeps its id. For example, if the store holds three formats, a new distinct one
    // gets id 3, and interning a copy of it again returns 3.
    const auto [it, added] = ids.try_emplace(f, std::uint32_t(formats.size()));
    if (added)
        formats.push_back(f);
    return it->second;
}

std::uint16_t FormatStore::fontNameId(const QString &name)
{
    // An empty name gives id 0 without being stored. Other names are found by a linear search and
    // appended once, so a name's id is its position in fontNames.
    if (name.isEmpty())
        return 0;
    qsizetype i = fontNames.indexOf(name);
    if (i < 0) {
        fontNames << name;
        i = fontNames.size() - 1;
    }
    return std::uint16_t(i);
}

std::uint16_t FormatStore::numberFormatId(const QString &code)
{
    // Empty codes and "General" in any letter case give id 0 and never take a slot.
    if (code.isEmpty() || code.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return 0;
    qsizetype i = numberFormats.indexOf(code);
    if (i < 0) {
        numberFormats << code;
        i = numberFormats.size() - 1;
    }
    return std::uint16_t(i);
}

CellData &SheetStore::cell(int row, int column)
{
    // Grows the ragged row table on demand. Writing row 5, column 3 into an empty store makes six
    // rows, the last with four cells, while the earlier rows stay empty vectors. Coordinates reach
    // here already checked by checkedArea.
    if (std::size_t(row) >= rows.size())
        rows.resize(std::size_t(row) + 1);
    auto &r = rows[std::size_t(row)];
    if (std::size_t(column) >= r.size())
        r.resize(std::size_t(column) + 1);
    return r[std::size_t(column)];
}

const CellData *SheetStore::find(int row, int column) const
{
    // Read-only counterpart of cell(): it never grows the store and returns nullptr for negative
    // coordinates or for cells never created.
    if (row < 0 || column < 0 || std::size_t(row) >= rows.size())
        return nullptr;
    const auto &r = rows[std::size_t(row)];
    if (std::size_t(column) >= r.size())
        return nullptr;
    return &r[std::size_t(column)];
}

std::uint32_t SheetStore::addText(const QString &text)
{
    // The text is cut to the cell limit before NULs are removed, so it may end up shorter than the
    // limit.
    QString s = text.left(MaxCellText);
    s.remove(QChar(0)); // a NUL would end the stored text
    const QByteArray utf8 = s.toUtf8();
    // Offsets are 32-bit, so the buffer plus this text and its terminator must fit in uint32; past
    // that, the sheet refuses the text instead of wrapping an offset.
    if (texts.size() + std::size_t(utf8.size()) + 1 > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("workbook: too much text in one sheet");
    // The offset is the text's first byte. For example, "ab" stored into an empty buffer returns
    // 0, and the next text starts at 3.
    const auto offset = std::uint32_t(texts.size());
    texts.append(utf8.constData(), std::size_t(utf8.size()));
    texts.push_back('\0');
    return offset;
}

} // namespace detail

// ---------------------------------------------------------------- helpers

QString numberFormatFromFrench(const QString &format)
{
    QString out;
    out.reserve(format.size() + 4);
    bool quoted = false;
    int section = 0;
    bool signed_ = false; // the current section writes its own minus
    qsizetype sectionStart = 0;
    // A negative section shows the number without its sign: one that does not
    // write a minus gets one, or "-400" would read "400,00 €".
    auto endSection = [&] {
        // Only the second section, the negative one, gets the minus, and only when it wrote no
        // minus or bracket of its own and is not empty. For example, "# ##0,00 €;# ##0,00 €"
        // becomes "# ##0.00 \"€\";-# ##0.00 \"€\"".
        if (section == 1 && !signed_ && out.size() > sectionStart)
            out.insert(sectionStart, u'-');
    };
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // Quoted text is copied unchanged, so separators inside literal text are not swapped.
        if (c == u'"') {
            quoted = !quoted;
            out += c;
        } else if (quoted) {
            out += c;
        } else if (c == u'\\' && i + 1 < format.size()) {
            out += c;
            out += format[++i];
            signed_ = signed_ || format[i] == u'-';
        } else if (c == u';') {
            endSection();
            out += c;
            ++section;
            signed_ = false;
            sectionStart = out.size();
        } else if (c == u'-' || c == u'(') {
            signed_ = true; // a minus, or the accountants' brackets
            out += c;
        } else if (c == u',') {
            // Outside quotes, the French decimal comma becomes the file's full stop, and a full
            // stop becomes a comma.
            out += u'.';
        } else if (c == u'.') {
            out += u',';
        } else if (c == QChar(0x20AC)) {
            // The euro sign is wrapped in quotes so the file reads it as literal text.
            out += QStringLiteral("\"€\"");
        } else {
            out += c;
        }
    }
    endSection();
    return out;
}

QString headerFooterText(const QString &literal)
{
    QString s = literal;
    // Every '&' is doubled, including pairs already doubled, so the section shows exactly the text
    // given.
    s.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return s;
}

// ---------------------------------------------------------------- Range

namespace {

// Applies `change` to the format of every cell of `area`, creating the
// cells as needed. Cells sharing a format before share one after.
template <class Change>
void modifyFormats(detail::SheetStore &store, detail::FormatStore &formats, const Area &area, Change &&change)
{
    // A small linear map from old to new format id: each distinct old format is changed and
    // interned once per call, so a large range holding two formats costs two interns.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> seen; // old id -> new id
    auto mapped = [&](std::uint32_t id) {
        for (const auto &p : seen) {
            if (p.first == id)
                return p.second;
        }
        // The Format is copied before the change runs, so the stored format stays untouched for
        // cells outside the area, and intern's push_back cannot invalidate the copy.
        Format f = formats.formats[id];
        change(f);
        const std::uint32_t n = formats.intern(f);
        seen.emplace_back(id, n);
        return n;
    };
    // Touching the bottom-right cell first makes rows exist down to area.last.row, so the loop can
    // index store.rows directly; each row is then widened to the last column.
    store.cell(area.last.row, area.last.column);
    for (int r = area.first.row; r <= area.last.row; ++r) {
        auto &row = store.rows[std::size_t(r)];
        if (row.size() <= std::size_t(area.last.column))
            row.resize(std::size_t(area.last.column) + 1);
        for (int c = area.first.column; c <= area.last.column; ++c) {
            CellData &cell = row[std::size_t(c)];
            cell.format = mapped(cell.format);
        }
    }
}

// Creates each cell of the area if needed and hands it to `set`; formats are left as they are.
template <class Set> void setValues(detail::SheetStore &store, const Area &area, Set &&set)
{
    for (int r = area.first.row; r <= area.last.row; ++r) {
        for (int c = area.first.column; c <= area.last.column; ++c)
            set(store.cell(r, c));
    }
}

} // namespace

// checkedArea throws before the Range exists, so every method can index the store for area_
// without further bounds checks.
Range::Range(Sheet &sheet, const Area &area)
    : sheet_(&sheet)
    , area_(checkedArea(area))
{}

template <class Change> Range &Range::change(Change &&change)
{
    // Every format setter ends here and applies its edit to the whole area through the workbook's
    // shared FormatStore.
    modifyFormats(*sheet_->store_, *sheet_->workbook_->formats_, area_, change);
    return *this;
}

Range &Range::setText(const QString &text)
{
    auto &store = *sheet_->store_;
    // Empty text empties the cells instead of storing an empty string, so value() reports them as
    // Empty.
    if (text.isEmpty())
        return clearValues();
    // One copy of the text serves every cell of the range.
    const std::uint32_t offset = store.addText(text);
    setValues(store, area_, [&](CellData &c) {
        c.kind = Kind::Text;
        c.text = offset;
    });
    return *this;
}

Range &Range::setNumber(double number)
{
    // NaN and the infinities are not stored as numbers; they clear the cells instead.
    if (!std::isfinite(number))
        return clearValues();
    setValues(*sheet_->store_, area_, [&](CellData &c) {
        c.kind = Kind::Number;
        c.number = number;
    });
    return *this;
}

Range &Range::setDate(const QDate &date)
{
    if (!date.isValid())
        return clearValues();
    // Dates earlier than detail::FirstSerialDate are stored as text in day/month/year form rather
    // than as a serial.
    if (date < detail::FirstSerialDate)
        return setText(date.toString(QStringLiteral("dd/MM/yyyy")));
    // The serial is the whole-day count from detail::SerialEpoch, so the day after the epoch
    // stores 1.
    const double serial = double(detail::SerialEpoch.daysTo(date));
    setValues(*sheet_->store_, area_, [&](CellData &c) {
        c.kind = Kind::Date;
        c.number = serial;
    });
    // A date put into a cell without a number format gets the date format,
    // as the spreadsheet program does.
    auto &formats = *sheet_->workbook_->formats_;
    // The date format is interned before the edit so that the lambda only compares ids. Cells that
    // already have a number format, such as a money format, keep it.
    const std::uint16_t dateFormat = formats.numberFormatId(DateFormat);
    return change([&](Format &f) {
        if (f.numberFormat == 0)
            f.numberFormat = dateFormat;
    });
}

Range &Range::clearValues()
{
    auto &store = *sheet_->store_;
    for (int r = area_.first.row; r <= area_.last.row; ++r) {
        for (int c = area_.first.column; c <= area_.last.column; ++c) {
            // Only existing cells are touched, so clearing never grows the store. Formats stay,
            // and the text bytes remain in the sheet's buffer.
            if (CellData *cell = store.find(r, c)) {
                cell->kind = Kind::Empty;
                cell->number = 0;
            }
        }
    }
    return *this;
}

Range &Range::setFontSize(double points)
{
    // Points become tenths of a point, rounded and held between 1 and 409 points: 11.25 gives 113
    // (from 112.5), and 0.5 gives 10.
    const auto tenths = std::uint16_t(std::clamp(std::lround(points * 10), 10l, 4090l));
    return change([&](Format &f) { f.fontSize = tenths; });
}

Range &Range::setFontName(const QString &name)
{
    const std::uint16_t id = sheet_->workbook_->formats_->fontNameId(name);
    return change([&](Format &f) { f.fontName = id; });
}

Range &Range::setBold(bool on)
{
    return change([&](Format &f) { f.bold = on; });
}

Range &Range::setItalic(bool on)
{
    return change([&](Format &f) { f.italic = on; });
}

Range &Range::setFontStyle(const QString &style)
{
    const QString s = style.toLower();
    // Matches substrings of the lower-cased style, so "Gras Italique" sets both, and any style
    // naming neither, such as "Normal", clears both.
    const bool bold = s.contains(QLatin1String("gras")) || s.contains(QLatin1String("bold"));
    const bool italic = s.contains(QLatin1String("itali"));
    return change([&](Format &f) {
        f.bold = bold;
        f.italic = italic;
    });
}

Range &Range::setFontColour(int colourIndex)
{
    const std::uint8_t c = colourByte(colourIndex);
    return change([&](Format &f) { f.fontColour = c; });
}

Range &Range::setHorizontalAlignment(HAlign align)
{
    return change([&](Format &f) { f.hAlign = std::uint8_t(align); });
}

Range &Range::setVerticalAlignment(VAlign align)
{
    return change([&](Format &f) { f.vAlign = std::uint8_t(align); });
}

Range &Range::setWrapText(bool on)
{
    return change([&](Format &f) { f.wrap = on; });
}

Range &Range::merge()
{
    // A single-cell range is no merge and leaves the merge list unchanged.
    if (area_.first == area_.last)
        return *this;
    auto &store = *sheet_->store_;
    // Any merge overlapping the new area is dropped whole, not trimmed.
    std::erase_if(store.merges, [&](const Area &m) { return m.intersects(area_); });
    store.merges.push_back(area_);
    for (int r = area_.first.row; r <= area_.last.row; ++r) {
        for (int c = area_.first.column; c <= area_.last.column; ++c) {
            // Only the top-left cell keeps its value; the others are emptied, and created if
            // needed, while their formats stay.
            if (r == area_.first.row && c == area_.first.column)
                continue;
            CellData &cell = store.cell(r, c);
            cell.kind = Kind::Empty;
            cell.number = 0;
        }
    }
    return *this;
}

Range &Range::setRowHeight(double points)
{
    auto &heights = sheet_->store_->rowHeights;
    // New rows between the old end and this range get 0, the default height. Heights are clamped
    // to 0..409 points, so 500 stores 409.
    if (heights.size() <= std::size_t(area_.last.row))
        heights.resize(std::size_t(area_.last.row) + 1, 0.f);
    std::fill(heights.begin() + area_.first.row, heights.begin() + area_.last.row + 1,
              float(std::clamp(points, 0.0, 409.0)));
    return *this;
}

Range &Range::setColumnWidth(double characters)
{
    auto &widths = sheet_->store_->columnWidths;
    if (widths.size() <= std::size_t(area_.last.column))
        widths.resize(std::size_t(area_.last.column) + 1, 0.f);
    // Same scheme for columns, clamped to 0..255 characters.
    std::fill(widths.begin() + area_.first.column, widths.begin() + area_.last.column + 1,
              float(std::clamp(characters, 0.0, 255.0)));
    return *this;
}

Range &Range::setNumberFormat(const QString &format)
{
    const std::uint16_t id = sheet_->workbook_->formats_->numberFormatId(format);
    return change([&](Format &f) { f.numberFormat = id; });
}

Range &Range::setInteriorColour(int colourIndex)
{
    const std::uint8_t c = colourByte(colourIndex);
    return change([&](Format &f) { f.fillColour = c; });
}

Range &Range::setPattern(Pattern pattern)
{
    return change([&](Format &f) { f.pattern = std::uint8_t(pattern); });
}

Range &Range::setPatternColour(int colourIndex)
{
    const std::uint8_t c = colourByte(colourIndex);
    return change([&](Format &f) { f.patternColour = c; });
}

Range &Range::setBorder(Edge edge, LineStyle style, int colourIndex)
{
    auto &store = *sheet_->store_;
    auto &formats = *sheet_->workbook_->formats_;
    const auto s = std::uint8_t(style);
    // Removing a line also clears its colour; otherwise the colour goes through colourByte.
    const std::uint8_t colour = style == LineStyle::None ? std::uint8_t(0) : colourByte(colourIndex);
    // Applies the style and colour of one side to every cell of the strip `a`.
    auto side = [&](const Area &a, Format::Side which) {
        modifyFormats(store, formats, a, [&](Format &f) {
            f.border[which] = s;
            f.borderColour[which] = colour;
        });
    };
    const Area a = area_;
    switch (edge) {
    case Edge::Left:
        // The strip is the range's first column over all its rows; the other outer edges take the
        // matching last column, first row or last row.
        side({a.first, {a.last.row, a.first.column}}, Format::Left);
        break;
    case Edge::Right:
        side({{a.first.row, a.last.column}, a.last}, Format::Right);
        break;
    case Edge::Top:
        side({a.first, {a.first.row, a.last.column}}, Format::Top);
        break;
    case Edge::Bottom:
        side({{a.last.row, a.first.column}, a.last}, Format::Bottom);
        break;
    case Edge::InsideVertical:
        // Both neighbours carry the line, as the spreadsheet program stores it.
        if (a.first.column < a.last.column) {
            // For columns A..C, A and B get a right line and B and C a left line; a single-column
            // range gets nothing.
            side({a.first, {a.last.row, a.last.column - 1}}, Format::Right);
            side({{a.first.row, a.first.column + 1}, a.last}, Format::Left);
        }
        break;
    case Edge::InsideHorizontal:
        // Same for rows: every row but the last gets a bottom line, and every row but the first a
        // top line.
        if (a.first.row < a.last.row) {
            side({a.first, {a.last.row - 1, a.last.column}}, Format::Bottom);
            side({{a.first.row + 1, a.first.column}, a.last}, Format::Top);
        }
        break;
    case Edge::DiagonalDown:
    case Edge::DiagonalUp: {
        // Bit 1 marks the up diagonal and bit 2 the down one. Both share one Diagonal style and
        // colour slot, so setting one diagonal restyles the other if it is on.
        const std::uint8_t bit = edge == Edge::DiagonalUp ? 1 : 2;
        modifyFormats(store, formats, a, [&](Format &f) {
            if (style == LineStyle::None) {
                f.diagonal &= std::uint8_t(~bit);
                // Clearing one diagonal keeps the shared style while the other is still on; the
                // style is reset only when neither remains.
                if (f.diagonal == 0) {
                    f.border[Format::Diagonal] = 0;
                    f.borderColour[Format::Diagonal] = 0;
                }
            } else {
                f.diagonal |= bit;
                f.border[Format::Diagonal] = s;
                f.borderColour[Format::Diagonal] = colour;
            }
        });
        break;
    }
    }
    return *this;
}

Range &Range::setGrid(LineStyle style, int colourIndex)
{
    for (Edge e :
         {Edge::Left, Edge::Top, Edge::Bottom, Edge::Right, Edge::InsideVertical, Edge::InsideHorizontal})
        setBorder(e, style, colourIndex);
    // The diagonals are removed explicitly, so a grid also wipes any earlier diagonal lines in the
    // range.
    setBorder(Edge::DiagonalDown, LineStyle::None);
    setBorder(Edge::DiagonalUp, LineStyle::None);
    return *this;
}

// ---------------------------------------------------------------- Sheet

Sheet::Sheet(Workbook &workbook, const QString &name)
    : workbook_(&workbook)
    , name_(name)
    , store_(std::make_unique<detail::SheetStore>())
{}

Sheet::~Sheet() = default;

int Sheet::index() const
{
    // A linear search by address; -1 for a sheet the workbook no longer lists.
    for (int i = 0; i < workbook_->sheetCount(); ++i) {
        if (&workbook_->sheet(i) == this)
            return i;
    }
    return -1;
}

QString Sheet::setName(const QString &wanted)
{
    // Forbidden characters become '-', and surrounding apostrophes are then stripped from both
    // ends.
    QString base = wanted.trimmed();
    for (QChar bad : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        base.replace(bad, QLatin1Char('-'));
    while (base.startsWith(QLatin1Char('\'')))
        base.remove(0, 1);
    while (base.endsWith(QLatin1Char('\'')))
        base.chop(1);
    // Cut to 31 characters after the apostrophes go, then trimmed again, since the cut may leave
    // trailing spaces.
    base = base.left(31).trimmed();
    if (base.isEmpty())
        base = QStringLiteral("Feuil%1").arg(index() + 1);
    // A name the spreadsheet program keeps for itself.
    if (base.compare(QLatin1String("History"), Qt::CaseInsensitive) == 0)
        base += QStringLiteral(" (2)");
    auto taken = [&](const QString &n) {
        for (int i = 0; i < workbook_->sheetCount(); ++i) {
            const Sheet &s = workbook_->sheet(i);
            // The sheet itself is skipped, so renaming a sheet to its own name keeps that name.
            if (&s != this && s.name_.compare(n, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    };
    QString name = base;
    // Suffixes count up from " (2)", and the base is cut so that the name with its suffix stays
    // within 31 characters: a 31-character name already taken becomes its first 27 characters plus
    // " (2)".
    for (int k = 2; taken(name); ++k) {
        const QString suffix = QStringLiteral(" (%1)").arg(k);
        name = base.left(31 - suffix.size()) + suffix;
    }
    name_ = name;
    return name_;
}

Range Sheet::range(const QString &address)
{
    const auto area = parseArea(address);
    if (!area)
        throw std::invalid_argument("workbook: bad address " + address.toStdString());
    // The Range constructor still checks the parsed area against the sheet's bounds.
    return Range(*this, *area);
}

Range Sheet::range(const QString &firstCorner, const QString &lastCorner)
{
    const auto a = parseCell(firstCorner);
    const auto b = parseCell(lastCorner);
    if (!a || !b)
        throw std::invalid_argument("workbook: bad address " + firstCorner.toStdString() + ":" +
                                    lastCorner.toStdString());
    return Range(*this, spanning(*a, *b));
}

void Sheet::setText(int row, int column, const QString &text)
{
    Range(*this, checkedArea({{row, column}, {row, column}})).setText(text);
}

void Sheet::setNumber(int row, int column, double number)
{
    Range(*this, checkedArea({{row, column}, {row, column}})).setNumber(number);
}

void Sheet::setDate(int row, int column, const QDate &date)
{
    Range(*this, checkedArea({{row, column}, {row, column}})).setDate(date);
}

CellValue Sheet::value(int row, int column) const
{
    CellValue v;
    const CellData *c = store_->find(row, column);
    // A cell never created reads as Empty.
    if (!c)
        return v;
    switch (c->kind) {
    case Kind::Empty:
        break;
    case Kind::Text:
        v.kind = CellValue::Kind::Text;
        v.text = QString::fromUtf8(store_->text(c->text));
        break;
    case Kind::Number:
        v.kind = CellValue::Kind::Number;
        v.number = c->number;
        break;
    case Kind::Date:
        v.kind = CellValue::Kind::Date;
        v.number = c->number;
        // The date is rebuilt from the serial; the cast drops any fraction of a day.
        v.date = detail::SerialEpoch.addDays(qint64(c->number));
        break;
    }
    return v;
}

CellValue Sheet::value(const QString &address) const
{
    const auto c = parseCell(address);
    if (!c)
        throw std::invalid_argument("workbook: bad address " + address.toStdString());
    return value(c->row, c->column);
}

int Sheet::rowCount() const
{
    // Counts every row the store has grown to, including rows created only for formats or merges
    // and rows whose values were cleared.
    return int(store_->rows.size());
}

int Sheet::lastValueColumn(int row) const
{
    if (row < 0 || std::size_t(row) >= store_->rows.size())
        return -1;
    const auto &cells = store_->rows[std::size_t(row)];
    // Scans from the right, skipping cells that exist only for their format.
    for (int c = int(cells.size()) - 1; c >= 0; --c) {
        if (cells[std::size_t(c)].kind != Kind::Empty)
            return c;
    }
    return -1;
}

double Sheet::rowHeight(int row) const
{
    const auto &h = store_->rowHeights;
    // Rows never sized read as 0, the default height.
    return row >= 0 && std::size_t(row) < h.size() ? double(h[std::size_t(row)]) : 0.0;
}

double Sheet::columnWidth(int column) const
{
    const auto &w = store_->columnWidths;
    return column >= 0 && std::size_t(column) < w.size() ? double(w[std::size_t(column)]) : 0.0;
}

const std::vector<Area> &Sheet::mergedAreas() const
{
    return store_->merges;
}

PageSetup &Sheet::pageSetup()
{
    return store_->page;
}

const PageSetup &Sheet::pageSetup() const
{
    return store_->page;
}

void Sheet::selectCell(const QString &address)
{
    const auto c = parseCell(address);
    if (!c)
        throw std::invalid_argument("workbook: bad address " + address.toStdString());
    store_->selection = *c;
}

CellRef Sheet::selectedCell() const
{
    return store_->selection;
}

// ---------------------------------------------------------------- Workbook

Workbook::Workbook()
    : formats_(std::make_unique<detail::FormatStore>())
{}

Workbook::~Workbook() = default;

Sheet &Workbook::addSheet(const QString &name)
{
    // The sheet is appended with an empty name and named afterwards, so setName can find its index
    // for a default name and compare it with the other sheets.
    sheets_.push_back(std::unique_ptr<Sheet>(new Sheet(*this, QString())));
    Sheet &s = *sheets_.back();
    s.setName(name);
    return s;
}

Sheet *Workbook::findSheet(const QString &name)
{
    for (auto &s : sheets_) {
        // The first case-insensitive match wins.
        if (s->name().compare(name, Qt::CaseInsensitive) == 0)
            return s.get();
    }
    return nullptr;
}

void Workbook::activate(int index)
{
    if (index < 0 || index >= sheetCount())
        throw std::out_of_range("workbook: no such sheet");
    active_ = index;
}

void Workbook::setTabRatio(double ratio)
{
    // Values outside 0..1 are clamped rather than rejected.
    tabRatio_ = std::clamp(ratio, 0.0, 1.0);
}

int Workbook::formatCount() const
{
    // The number of distinct interned formats, which never shrinks as cells change.
    return int(formats_->formats.size());
}

} // namespace corvane::core::workbook
