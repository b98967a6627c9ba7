/*
 * Keeps an in-memory cursor over one SQLite table. open reads every record into Rows, held as
 * packed stored bytes or as decoded values, then builds a view: pointers to the rows that pass the
 * master link, the conditions and the predicate, sorted by the chosen order, with a position and
 * bof/eof flags. Editing fills buffer_, and post writes it through a RecordWriter inside a
 * transaction, then patches the row and the view in place. Writes made by other cursors on the
 * same table arrive through followWrite as pending changes; ensureFresh applies them lazily, or
 * reads everything again when the shared version moved. Signals are queued while controls are
 * disabled, and open must come before any navigation or editing.
 */
#include "data/Table.h"

#include "data/Session.h"
#include "data/Statement.h"
#include "data/StoreError.h"
#include "data/TableValues.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace corvane::data {

namespace {

// A cursor used in a way the program should never use it.
[[noreturn]] void misuse(const QString &table, const QString &what)
{
    // Marked noreturn, so callers go on as if their arguments were valid once the check has
    // passed.
    throw ProgrammingError(QStringLiteral("Table « %1 » : %2.").arg(table, what));
}

QStringList splitFields(const QString &fields)
{
    QStringList out;
    // For example, "a; b;;c " gives {a, b, c}. Empty parts are dropped, so an empty string gives
    // an empty list, which setMasterLink rejects.
    for (const QString &f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out.append(f.trimmed());
    return out;
}

} // namespace

namespace {

// The general folding: compatibility decomposition, marks dropped, the two
// ligatures spelt out, case folded.
QString foldSlowly(const QString &text)
{
    // KD decomposition turns é into e plus a combining accent, which the loop then drops, and
    // turns compatibility forms such as the ﬁ ligature into their plain letters.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out.append(c);
    }
    // œ and æ have no decomposition, so they are spelt out by hand. The capitals go straight to
    // lowercase, which the case folding would give anyway.
    out.replace(QStringLiteral("œ"), QStringLiteral("oe")).replace(QStringLiteral("Œ"), QStringLiteral("oe"));
    out.replace(QStringLiteral("æ"), QStringLiteral("ae")).replace(QStringLiteral("Æ"), QStringLiteral("ae"));
    return out.toCaseFolded();
}

// Folded form of each character below U+0180 (ASCII, Latin-1 and Latin
// Extended-A: every letter of French), computed once by the general folding.
constexpr char16_t kTableEnd = 0x180;
const std::array<QString, kTableEnd> &latinFolds()
{
    // Built on the first call only; C++ makes the static's initialisation happen once. For
    // example, the entry for 'É' is "e" and the one for 'œ' is "oe".
    static const std::array<QString, kTableEnd> table = [] {
        std::array<QString, kTableEnd> t;
        for (char16_t c = 0; c < kTableEnd; ++c)
            t[c] = foldSlowly(QString(QChar(c)));
        return t;
    }();
    return table;
}

} // namespace

QString foldForSort(const QString &text)
{
    // One pass through a table for the letters of French; the general
    // folding only for text beyond them.
    const auto &table = latinFolds();
    // The first pass only measures the result, so the second can write into one allocation.
    qsizetype length = 0;
    bool same = true;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Any unit at or past 0x180, surrogates included, sends the whole text through the general
        // folding.
        if (u >= kTableEnd)
            return foldSlowly(text);
        const QString &f = table[u];
        length += f.size();
        // `same` stays true only while every character folds to itself. "abc" is then returned as
        // it came, with nothing built.
        same = same && f.size() == 1 && f.at(0) == c;
    }
    if (same)
        return text;
    // For example, "Cœur" needs 1+2+1+1+1 = 5 characters and gives "coeur".
    QString out(length, Qt::Uninitialized);
    QChar *d = out.data();
    for (QChar c : text) {
        const QString &f = table[c.unicode()];
        for (QChar x : f)
            *d++ = x;
    }
    return out;
}

int compareValues(const QVariant &a, const QVariant &b, FieldType type)
{
    // Null or invalid values sort before any value, and two of them are equal. For example,
    // compareValues(null, 5) gives -1.
    const bool an = a.isNull() || !a.isValid();
    const bool bn = b.isNull() || !b.isValid();
    if (an || bn)
        return an == bn ? 0 : (an ? -1 : 1);
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        // Text compares by its folded form, so "École" and "ecole" give 0.
        return foldForSort(a.toString()).compare(foldForSort(b.toString()));
    case FieldType::Date: {
        const qint64 x = a.toDate().toJulianDay(), y = b.toDate().toJulianDay();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Time: {
        const int x = a.toTime().msecsSinceStartOfDay(), y = b.toTime().msecsSinceStartOfDay();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Picture:
    case FieldType::Binary:
        // Pictures and binaries have no order: they always compare equal.
        return 0;
    default: {
        // Every other type (integers, Bool, Real, Money) compares as a double.
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    }
}

// ---------------------------------------------------------------- RecordView

QVariant RecordView::value(const QString &field) const
{
    return value(table_.fieldIndex(field));
}

QVariant RecordView::value(int fieldIndex) const
{
    // values_ is set when the view wraps an edit buffer; otherwise row_ is a Row of the table. The
    // index is not range-checked here.
    if (values_)
        return (*values_)[fieldIndex];
    return table_.cell(*static_cast<const Table::Row *>(row_), fieldIndex);
}
QString RecordView::asString(const QString &field) const
{
    return value(field).toString();
}
qint64 RecordView::asInt(const QString &field) const
{
    return value(field).toLongLong();
}
double RecordView::asDouble(const QString &field) const
{
    return value(field).toDouble();
}
Money RecordView::asMoney(const QString &field) const
{
    return Money::fromVariant(value(field));
}
bool RecordView::asBool(const QString &field) const
{
    return value(field).toBool();
}
QDate RecordView::asDate(const QString &field) const
{
    return value(field).toDate();
}

// ---------------------------------------------------------------- Table

Table::Table(Session *session, const QString &tableName, const QString &componentName, QObject *parent)
    : QObject(parent)
    , session_(session)
    , tableName_(tableName)
{
    // Without a component name, the object takes the table's name, which misuse messages then
    // show.
    setObjectName(componentName.isEmpty() ? tableName : componentName);
}

Table::~Table()
{
    // The cursor leaves the cursors registered for its table, where open put it.
    if (shared_)
        std::erase(shared_->cursors, this);
}

void Table::setTableName(const QString &name)
{
    // def_, the rows and shared_ all belong to the open table, so the name may change only once it
    // is closed.
    if (isActive())
        misuse(tableName_, QStringLiteral("impossible de changer le nom d'une table ouverte"));
    tableName_ = name;
}

const TableDef &Table::definition() const
{
    // While closed, the definition is fetched on every call and cached in def_ through a
    // const_cast. While open, it is the one read at open.
    if (!isActive())
        const_cast<Table *>(this)->def_ = session_->definition(tableName_);
    return def_;
}

void Table::open()
{
    if (isActive())
        return;
    if (tableName_.isEmpty())
        misuse(objectName(), QStringLiteral("aucune table n'est désignée"));
    // The definition comes first, and the table name is replaced by the definition's own. The
    // field-position cache is cleared because it held indices of the earlier definition.
    def_ = session_->definition(tableName_);
    fieldPositions_.clear();
    tableName_ = def_.name;
    shared_ = session_->shared(def_.name);
    // Registered before load, because load takes the shared read-ahead and records the shared
    // version.
    shared_->cursors.push_back(this);
    load();
    state_ = State::Browse;
    // The order must be set before computeKey, and every key before rebuildView sorts.
    order_ = orderParts();
    for (auto &r : rows_)
        computeKey(*r);
    rebuildView(0);
    first();
    emit stateChanged(state_);
    emitLayout();
}

void Table::close()
{
    if (!isActive())
        return;
    // An edit in progress is dropped, not posted.
    if (isEditing())
        cancel();
    std::erase(shared_->cursors, this);
    writer_.reset();
    pending_.clear();
    byRowid_.reset();
    ordres_.reset();
    rows_.clear();
    view_.clear();
    // A new stamp makes every kept sum stale.
    ++viewStamp_;
    pos_ = -1;
    bof_ = eof_ = true;
    setState(State::Inactive);
    emitLayout();
}

namespace {

// Packed stored values of a record: one tag per field, the offsets of the
// fields' bytes (one more than the fields), then the bytes.
enum Tag : char { TagNull, TagInt, TagReal, TagText, TagBlob };

qsizetype packedHeader(int fields)
{
    // One tag byte per field, then fields+1 quint32 offsets. For example, 3 fields give 3 + 4×4 =
    // 19 bytes.
    return fields + qsizetype(sizeof(quint32)) * (fields + 1);
}

QDate storedDate(const char *p, int n)
{
    // Fast path for a "yyyy-mm-dd" text: only the length and the two dashes are checked before the
    // digits are read. Any other form goes to parseStoredDate.
    if (n == 10 && p[4] == '-' && p[7] == '-') {
        auto digits = [p](int from, int count) {
            int v = 0;
            for (int i = from; i < from + count; ++i)
                v = v * 10 + (p[i] - '0');
            return v;
        };
        return QDate(digits(0, 4), digits(5, 2), digits(8, 2));
    }
    return parseStoredDate(QString::fromUtf8(p, n));
}

} // namespace

double Table::readRows(Session &session, const TableDef &def, std::vector<std::unique_ptr<Row>> &rows)
{
    // Column 0 is the rowid, column 1 the _ordre, then the fields in definition order, so field i
    // is column i+2.
    QStringList cols{QStringLiteral("rowid"), QStringLiteral("\"_ordre\"")};
    for (const FieldDef &f : def.fields)
        cols.append(quoted(f.name));
    Statement st(session,
                 QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QLatin1Char(',')), quoted(def.name)));
    rows.clear();
    // The largest ordre read is returned, and it is never below 0, even for an empty table.
    double maxOrdre = 0;
    const int n = int(def.fields.size());
    const qsizetype header = packedHeader(n);
    sqlite3_stmt *h = st.handle();
    std::vector<char> packed;
    while (st.step()) {
        auto row = std::make_unique<Row>();
        row->rowid = sqlite3_column_int64(h, 0);
        row->ordre =
            sqlite3_column_type(h, 1) == SQLITE_NULL ? double(row->rowid) : sqlite3_column_double(h, 1);
        maxOrdre = std::max(maxOrdre, row->ordre);
        // One buffer serves every row: resizing it to the header drops the previous row's bytes.
        // Offsets count from the end of the header.
        packed.resize(header);
        auto append = [&packed](const void *data, size_t size) {
            const char *p = static_cast<const char *>(data);
            packed.insert(packed.end(), p, p + size);
        };
        for (int i = 0; i < n; ++i) {
            const int c = i + 2;
            // The field's start is written before its bytes, so a null field gets an empty span
            // and TagNull.
            const quint32 offset = quint32(packed.size() - header);
            std::memcpy(packed.data() + n + sizeof(quint32) * i, &offset, sizeof offset);
            Tag tag = TagNull;
            if (sqlite3_column_type(h, c) != SQLITE_NULL) {
                switch (def.fields[i].type) {
                case FieldType::Int16:
                case FieldType::Int32:
                // Int16, Int32 and Bool are all stored as 8-byte integers, and Real and Money as
                // 8-byte doubles.
                case FieldType::Bool: {
                    const qint64 v = sqlite3_column_int64(h, c);
                    append(&v, sizeof v);
                    tag = TagInt;
                    break;
                }
                case FieldType::Real:
                case FieldType::Money: {
                    const double v = sqlite3_column_double(h, c);
                    append(&v, sizeof v);
                    tag = TagReal;
                    break;
                }
                case FieldType::Text:
                case FieldType::Memo:
                case FieldType::Date:
                case FieldType::Time:
                    // Dates and times stay as their stored text and are decoded only when cell
                    // reads them.
                    append(sqlite3_column_text(h, c), size_t(sqlite3_column_bytes(h, c)));
                    tag = TagText;
                    break;
                case FieldType::Picture:
                case FieldType::Binary:
                    append(sqlite3_column_blob(h, c), size_t(sqlite3_column_bytes(h, c)));
                    tag = TagBlob;
                    break;
                }
            }
            packed[i] = tag;
        }
        // The extra offset closes the last field. For example, an Int and then the text "ab" give
        // offsets 0, 8 and 10.
        const quint32 end = quint32(packed.size() - header);
        std::memcpy(packed.data() + n + sizeof(quint32) * n, &end, sizeof end);
        row->stored = QByteArray(packed.data(), qsizetype(packed.size()));
        rows.push_back(std::move(row));
    }
    return maxOrdre;
}

struct ReadAhead {
    // Rows read ahead of an open, with the largest ordre among them. They are usable only while
    // the session's change count is still `changes`.
    qint64 changes = 0; // the session's count of changes when read
    std::vector<std::unique_ptr<Table::Row>> rows;
    double maxOrdre = 0;
};

void Table::readAhead(Session &session, const QString &tableName)
{
    const TableDef &def = session.definition(tableName);
    auto ahead = std::make_shared<ReadAhead>();
    // The change count is taken before the read, so a write made during it makes load read again.
    ahead->changes = session.changeCount();
    ahead->maxOrdre = readRows(session, def, ahead->rows);
    session.shared(def.name)->readAhead = std::move(ahead);
}

void Table::load()
{
    // Loading replaces every Row, so sums kept for the old rows become stale.
    ++viewStamp_;
    // Records read ahead are taken once, and only if nothing was written
    // since: any change anywhere may have been a change to them.
    if (const auto ahead = std::exchange(shared_->readAhead, nullptr);
        ahead && ahead->changes == session_->changeCount()) {
        rows_ = std::move(ahead->rows);
        maxOrdre_ = ahead->maxOrdre;
    } else {
        maxOrdre_ = readRows(*session_, def_, rows_);
    }
    // slot is each Row's index in rows_, which dropRow needs to remove a row by swapping it with
    // the last.
    for (size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->slot = i;
    // The lookup caches are rebuilt on demand. Pending changes are dropped because the fresh read
    // already holds them.
    byRowid_.reset();
    ordres_.reset();
    pending_.clear();
    seenVersion_ = shared_->version;
}

QVariant Table::cell(const Row &row, int i) const
{
    // An empty `stored` marks a row that holds decoded values, as applyPending and post leave it.
    if (row.stored.isEmpty())
        return row.values[i];
    const int n = int(def_.fields.size());
    const char *base = row.stored.constData();
    quint32 from = 0, to = 0;
    std::memcpy(&from, base + n + sizeof(quint32) * i, sizeof from);
    std::memcpy(&to, base + n + sizeof(quint32) * (i + 1), sizeof to);
    const char *p = base + packedHeader(n) + from;
    const int size = int(to - from);
    switch (base[i]) {
    case TagInt: {
        qint64 x = 0;
        std::memcpy(&x, p, sizeof x);
        // Integers come back as int, or as bool for a Bool field.
        if (def_.fields[i].type == FieldType::Bool)
            return x != 0;
        return int(x);
    }
    case TagReal: {
        double x = 0;
        std::memcpy(&x, p, sizeof x);
        return x;
    }
    case TagText:
        switch (def_.fields[i].type) {
        case FieldType::Date:
            return storedDate(p, size);
        case FieldType::Time:
            // Times are stored as "HH:mm:ss", so milliseconds never reach a stored time.
            return QTime::fromString(QString::fromUtf8(p, size), QStringLiteral("HH:mm:ss"));
        default:
            return QString::fromUtf8(p, size);
        }
    case TagBlob:
        return QByteArray(p, size);
    default:
        return {};
    }
}

QByteArrayView Table::storedBytes(const Row &row, int i) const
{
    const int n = int(def_.fields.size());
    const char *base = row.stored.constData();
    if (base[i] != TagText)
        return {};
    quint32 from = 0, to = 0;
    std::memcpy(&from, base + n + sizeof(quint32) * i, sizeof from);
    std::memcpy(&to, base + n + sizeof(quint32) * (i + 1), sizeof to);
    return QByteArrayView(base + packedHeader(n) + from, qsizetype(to - from));
}

std::vector<QVariant> Table::rowValues(const Row &row) const
{
    // Every field is decoded, for the edit buffer and for merges.
    if (row.stored.isEmpty())
        return row.values;
    std::vector<QVariant> out(def_.fields.size());
    for (int i = 0; i < int(out.size()); ++i)
        out[i] = cell(row, i);
    return out;
}

void Table::refresh()
{
    requireActive();
    checkBrowseMode();
    // The flags are taken before reload moves the cursor, so that settle keeps them only where
    // they still hold.
    const bool wasEof = eof_, wasBof = bof_;
    reload();
    settle(wasBof, wasEof);
    emitLayout();
    emitCurrent();
}

// Reads the table again, keeping the current record when it is still there.
void Table::reload()
{
    const Row *cur = currentRow();
    // 0 stands for no record to keep.
    const qint64 keep = cur ? cur->rowid : 0;
    load();
    for (auto &r : rows_)
        computeKey(*r);
    rebuildView(keep);
}

// The cursor stays at the start or the end only where it still is.
void Table::settle(bool wasBof, bool wasEof)
{
    // On an empty view, the cursor is both at the start and at the end.
    if (view_.empty()) {
        bof_ = eof_ = true;
    } else {
        bof_ = wasBof && pos_ == 0;
        eof_ = wasEof && pos_ == int(view_.size()) - 1;
    }
}

void Table::ensureFresh() const
{
    // Nothing is done while editing, inside a reload already under way (the signals it emits may
    // call back here), before open, or when no write is waiting.
    if (state_ != State::Browse || reloading_ || !shared_ ||
        (shared_->version == seenVersion_ && pending_.empty()))
        return;
    reloading_ = true;
    try {
        auto *self = const_cast<Table *>(this);
        // Pending changes are applied in place only when nothing else moved the version.
        // applyPending gives false when it cannot merge a change, and the table is then read
        // again.
        if (shared_->version != seenVersion_ || !self->applyPending()) {
            self->refresh();
        } else {
            self->settle(bof_, eof_);
            self->emitLayout();
            self->emitCurrent();
        }
    } catch (...) {
        // The flag is reset on the way out even when the reload throws, or the cursor would never
        // refresh again.
        reloading_ = false;
        throw;
    }
    reloading_ = false;
}

// ---------------------------------------------------------------- writes made elsewhere

void Table::followWrite(const RowChange &change, const RecordWriter &writer)
{
    // A moved version means a full read is coming, so the single change is not worth keeping.
    if (!isActive() || shared_->version != seenVersion_)
        return; // the table is read again anyway
    // A record written for another description of the table, or more
    // changes than reading it again would cost: read it again.
    const bool fits = &writer == writer_.get() || RecordWriter::sameFields(writer.definition(), def_);
    // For example, with 400 rows, changes beyond 164 are dropped and seenVersion_ is set to 0. A
    // shared version other than 0 then makes ensureFresh read the table again.
    if (!fits || pending_.size() > rows_.size() / 4 + 64) {
        pending_.clear();
        seenVersion_ = 0;
        return;
    }
    pending_.push_back(change);
}

bool Table::applyPending()
{
    // The queue is emptied even when a change cannot be applied, since the caller then reads
    // everything again.
    const std::vector<RowChange> changes = std::exchange(pending_, {});
    const Row *cur = currentRow();
    const qint64 keep = cur ? cur->rowid : 0;
    for (const RowChange &c : changes) {
        Row *row = findRow(c.rowid);
        if (c.kind == RowChange::Kind::Deleted) {
            if (row) {
                // The row leaves the view while its key is still the one the view was sorted by,
                // and only then is it destroyed.
                unplace(row);
                dropRow(row);
            }
            continue;
        }
        if (!row) {
            // An update carries only some fields, and it cannot be merged into a record this
            // cursor does not hold.
            if (c.kind == RowChange::Kind::Updated)
                return false;
            auto fresh = std::make_unique<Row>();
            fresh->rowid = c.rowid;
            fresh->ordre = c.ordre;
            row = addRow(std::move(fresh));
        } else {
            unplace(row);
        }
        // An empty `fields` means the change carries every value; otherwise only the flagged
        // fields replace the row's own. Clearing `stored` makes cell read the new values.
        row->values = c.fields.empty() ? *c.values : merged(*row, *c.values, c.fields);
        row->stored.clear();
        computeKey(*row);
        if (passesFilter(*row))
            place(row);
    }
    // The current record stays current while it is in the view; gone or
    // filtered out, the cursor goes to the first record, as after a reload.
    Row *kept = keep ? findRow(keep) : nullptr;
    const int at = kept ? viewIndex(kept) : -1;
    pos_ = at >= 0 ? at : (view_.empty() ? -1 : 0);
    return true;
}

std::vector<QVariant> Table::merged(const Row &row, const std::vector<QVariant> &values,
                                    const std::vector<bool> &fields) const
{
    // Starts from every current value of the row, then takes the flagged ones from `values`.
    std::vector<QVariant> out = rowValues(row);
    for (size_t i = 0; i < out.size(); ++i) {
        if (fields[i])
            out[i] = values[i];
    }
    return out;
}

std::vector<bool> Table::changedFields()
{
    // Compared with the record as the edit began: the changes written
    // elsewhere meanwhile are taken in only after the post.
    const Row *row = shared_->version == seenVersion_ ? findRow(editRowid_) : nullptr;
    if (!row)
        return {};
    std::vector<bool> changed(buffer_.size());
    for (size_t i = 0; i < buffer_.size(); ++i) {
        const QVariant before = cell(*row, int(i));
        // The nullness is compared too, because a null text and an empty one compare equal as
        // QVariants.
        changed[i] = !(before == buffer_[i] && before.isNull() == buffer_[i].isNull());
    }
    return changed;
}

Table::Row *Table::findRow(qint64 rowid)
{
    // The rowid index is built on first need; addRow and dropRow keep it up to date once it
    // exists.
    if (!byRowid_) {
        byRowid_.emplace();
        byRowid_->reserve(rows_.size());
        for (auto &r : rows_)
            byRowid_->emplace(r->rowid, r.get());
    }
    const auto it = byRowid_->find(rowid);
    return it == byRowid_->end() ? nullptr : it->second;
}

Table::Row *Table::addRow(std::unique_ptr<Row> row)
{
    Row *r = row.get();
    r->slot = rows_.size();
    rows_.push_back(std::move(row));
    // Keeps maxOrdre_ above every known ordre, so an append lands after them all.
    maxOrdre_ = std::max(maxOrdre_, r->ordre);
    if (byRowid_)
        byRowid_->emplace(r->rowid, r);
    if (ordres_)
        ordres_->insert(r->ordre);
    return r;
}

void Table::dropRow(Row *row)
{
    if (byRowid_)
        byRowid_->erase(row->rowid);
    if (ordres_)
        ordres_->erase(ordres_->find(row->ordre));
    // The records are kept in no order: the last one takes the place.
    const size_t slot = row->slot;
    if (slot + 1 != rows_.size()) {
        std::swap(rows_[slot], rows_.back());
        rows_[slot]->slot = slot;
    }
    rows_.pop_back();
}

const std::multiset<double> &Table::ordres()
{
    // Built on first need, for startNew to find the ordre just before the current one.
    if (!ordres_) {
        ordres_.emplace();
        for (const auto &r : rows_)
            ordres_->insert(r->ordre);
    }
    return *ordres_;
}

RecordWriter &Table::writer()
{
    // Made once per open, from the definition read at open; close drops it.
    if (!writer_)
        writer_ = RecordWriter::of(*session_, def_);
    return *writer_;
}

void Table::requireActive() const
{
    if (!isActive())
        misuse(tableName_.isEmpty() ? objectName() : tableName_,
               QStringLiteral("la table n'est pas ouverte"));
}

void Table::requireBrowse(const char *operation) const
{
    requireActive();
    if (isEditing())
        misuse(tableName_,
               QStringLiteral("%1 impossible pendant une modification").arg(QLatin1String(operation)));
}

void Table::checkBrowseMode()
{
    // Leaving an edit saves it if any field was changed, else drops it; so navigating or
    // refiltering never loses typed values.
    if (!isEditing())
        return;
    if (modified_)
        post();
    else
        cancel();
}

// ---------------------------------------------------------------- order and filter

std::vector<Table::OrderPart> Table::orderParts() const
{
    // An order field wins over an index, which wins over the key when the definition orders by
    // key. With none of them, the parts stay empty and lessThan orders by ordre and then rowid.
    std::vector<OrderPart> parts;
    if (!orderField_.isEmpty()) {
        parts.push_back({def_.fieldIndex(orderField_), orderDescending_});
    } else if (!indexName_.isEmpty()) {
        const IndexDef *ix = def_.index(indexName_);
        for (const QString &f : ix->fields)
            parts.push_back({def_.fieldIndex(f), ix->descending});
    } else if (def_.orderByKey) {
        for (const QString &f : def_.key)
            parts.push_back({def_.fieldIndex(f), false});
    }
    return parts;
}

void Table::computeKey(Row &row) const
{
    // Each row's key is computed once, so sorting and searching never decode values. Text goes in
    // `text` and the rest in `number`, so one of the two is always 0 or empty.
    row.sortKey.resize(order_.size());
    for (size_t i = 0; i < order_.size(); ++i) {
        const QVariant v = cell(row, order_[i].field);
        KeyPart &k = row.sortKey[i];
        k.null = v.isNull() || !v.isValid();
        k.text.clear();
        k.number = 0;
        if (k.null)
            continue;
        switch (def_.fields[order_[i].field].type) {
        case FieldType::Text:
        case FieldType::Memo:
            k.text = foldForSort(v.toString());
            break;
        case FieldType::Date:
            k.number = double(v.toDate().toJulianDay());
            break;
        case FieldType::Time:
            k.number = v.toTime().msecsSinceStartOfDay();
            break;
        case FieldType::Picture:
        case FieldType::Binary:
            break;
        default:
            k.number = v.toDouble();
            break;
        }
    }
}

bool Table::lessThan(const Row *a, const Row *b) const
{
    // A null part sorts first, or last when descending. Only the part's own direction is flipped.
    for (size_t i = 0; i < order_.size(); ++i) {
        const KeyPart &x = a->sortKey[i];
        const KeyPart &y = b->sortKey[i];
        int c = 0;
        if (x.null || y.null)
            c = x.null == y.null ? 0 : (x.null ? -1 : 1);
        else if (x.number != y.number)
            c = x.number < y.number ? -1 : 1;
        else
            c = x.text.compare(y.text);
        if (c != 0)
            return order_[i].descending ? c > 0 : c < 0;
    }
    // Ties fall back to the ordre and then the rowid. The order is thus total, which viewIndex's
    // binary search relies on.
    if (a->ordre != b->ordre)
        return a->ordre < b->ordre;
    return a->rowid < b->rowid;
}

bool Table::passesFilter(const Row &row) const
{
    if (master_) {
        // Without a record in the master, no detail record passes, so the detail shows nothing.
        const bool masterHasRecord = master_->isActive() && !master_->isEmpty();
        for (int i = 0; i < detailFields_.size(); ++i) {
            if (!masterHasRecord)
                return false;
            const FieldDef &fd = def_.fields[detailFields_[i]];
            // The master's value is first normalised to the detail field's type, so that an int
            // and a double, say, can compare equal.
            const QVariant mv = normaliseValue(fd, master_->value(masterFields_[i]));
            if (cell(row, detailFields_[i]) != mv)
                return false;
        }
    }
    if (!filtered_)
        return true;
    for (const Condition &c : conditions_) {
        const FieldDef &fd = def_.fields[c.field];
        const QVariant v = cell(row, c.field);
        bool ok = false;
        switch (c.op) {
        case Compare::Equal:
            // Null and invalid count as equal to each other, so a condition "equal to null" finds
            // the empty fields.
            ok = v == c.value || ((v.isNull() || !v.isValid()) && (c.value.isNull() || !c.value.isValid()));
            break;
        case Compare::NotEqual:
            ok =
                !(v == c.value || ((v.isNull() || !v.isValid()) && (c.value.isNull() || !c.value.isValid())));
            break;
        case Compare::Less:
            // Ordering conditions go through compareValues, so a null field passes any "less than"
            // condition.
            ok = compareValues(v, c.value, fd.type) < 0;
            break;
        case Compare::LessOrEqual:
            ok = compareValues(v, c.value, fd.type) <= 0;
            break;
        case Compare::Greater:
            ok = compareValues(v, c.value, fd.type) > 0;
            break;
        case Compare::GreaterOrEqual:
            ok = compareValues(v, c.value, fd.type) >= 0;
            break;
        case Compare::StartsWith:
            // Both sides are folded, so "Eco" finds "école". All conditions must hold together.
            ok = foldForSort(v.toString()).startsWith(foldForSort(c.value.toString()));
            break;
        case Compare::Contains:
            ok = foldForSort(v.toString()).contains(foldForSort(c.value.toString()));
            break;
        }
        if (!ok)
            return false;
    }
    if (predicate_) {
        // The predicate runs last, on a view of the row's stored values.
        RecordView view(*this, static_cast<const void *>(&row));
        if (!predicate_(view))
            return false;
    }
    return true;
}

void Table::rebuildView(qint64 keepRowid)
{
    // A new stamp makes the kept sums stale, since the view's members change.
    ++viewStamp_;
    view_.clear();
    view_.reserve(rows_.size());
    for (auto &r : rows_) {
        if (passesFilter(*r))
            view_.push_back(r.get());
    }
    std::sort(view_.begin(), view_.end(), [this](const Row *a, const Row *b) { return lessThan(a, b); });
    // The cursor goes to the first record unless the record to keep is found in the new view.
    pos_ = view_.empty() ? -1 : 0;
    if (keepRowid) {
        for (size_t i = 0; i < view_.size(); ++i) {
            if (view_[i]->rowid == keepRowid) {
                pos_ = int(i);
                break;
            }
        }
    }
}

int Table::viewIndex(const Row *row) const
{
    // The order is total (the rowid settles ties): the one record of that
    // key is the record itself, when it is in the view.
    const auto it = std::lower_bound(view_.begin(), view_.end(), row,
                                     [this](const Row *a, const Row *b) { return lessThan(a, b); });
    return it != view_.end() && *it == row ? int(it - view_.begin()) : -1;
}

int Table::unplace(Row *row)
{
    // Must be called before the row's key changes, since the search uses its key. Gives the former
    // index, or -1 when the row was not in the view.
    const int at = viewIndex(row);
    if (at >= 0) {
        view_.erase(view_.begin() + at);
        keepSumsWith(*row, -1);
    }
    return at;
}

int Table::place(Row *row)
{
    // After any equal keys: with the rowid in the order, there are none but the row itself.
    const auto at = std::upper_bound(view_.begin(), view_.end(), row,
                                     [this](const Row *a, const Row *b) { return lessThan(a, b); });
    const int index = int(at - view_.begin());
    view_.insert(at, row);
    // Gives the row's new index in the view.
    keepSumsWith(*row, 1);
    return index;
}

void Table::setFilterPredicate(Predicate predicate)
{
    requireActive();
    checkBrowseMode();
    // Turning filtering on rebuilds the view, so the cursor ends on the first record.
    predicate_ = std::move(predicate);
    setFiltered(true);
    rebuildView(0);
    first();
    emitLayout();
}

void Table::addFilterCondition(const QString &field, Compare op, const QVariant &value)
{
    requireActive();
    checkBrowseMode();
    const int i = fieldIndex(field);
    QVariant v = value;
    // StartsWith and Contains keep the raw text; other comparisons take the value normalised to
    // the field's type.
    if (op != Compare::StartsWith && op != Compare::Contains)
        v = normaliseValue(def_.fields[i], value);
    conditions_.push_back({i, op, v});
    filtered_ = true;
    rebuildView(0);
    first();
    emitLayout();
}

void Table::clearFilter()
{
    // Conditions and predicate are dropped even when the table is closed; setFiltered rebuilds the
    // view only when it is open.
    predicate_ = nullptr;
    conditions_.clear();
    setFiltered(false);
}

void Table::setFiltered(bool on)
{
    // While closed, only the flag is kept, for the next open.
    if (!isActive()) {
        filtered_ = on;
        return;
    }
    checkBrowseMode();
    const Row *cur = currentRow();
    filtered_ = on;
    rebuildView(cur ? cur->rowid : 0);
    // Even when the current record survived the rebuild, the cursor then goes to the first record.
    first();
    emitLayout();
}

// A new order keeps the current record.
void Table::reorder()
{
    const Row *cur = currentRow();
    // Every key is computed again for the new order before the sort.
    order_ = orderParts();
    for (auto &r : rows_)
        computeKey(*r);
    rebuildView(cur ? cur->rowid : 0);
    emitLayout();
    emitCurrent();
}

void Table::setIndexName(const QString &name)
{
    if (isActive()) {
        checkBrowseMode();
        // An unknown index is rejected only while open; an empty name returns to the key order or
        // to the ordre.
        if (!name.isEmpty() && !def_.index(name))
            misuse(tableName_, QStringLiteral("index « %1 » inconnu").arg(name));
    }
    indexName_ = name;
    orderField_.clear();
    if (!isActive())
        return;
    reorder();
}

void Table::setOrderField(const QString &field, bool descending)
{
    if (isActive()) {
        checkBrowseMode();
        // Called only for its check: an unknown field throws.
        fieldIndex(field);
    }
    orderField_ = field;
    orderDescending_ = descending;
    indexName_.clear();
    if (!isActive())
        return;
    reorder();
}

void Table::setMasterLink(Table *master, const QString &detailFields, const QString &masterFields)
{
    clearMasterLink();
    const QStringList d = splitFields(detailFields);
    const QStringList m = splitFields(masterFields);
    // For example, "a;b" with "x" fails, and so do two empty lists.
    if (d.size() != m.size() || d.isEmpty())
        misuse(objectName(), QStringLiteral("lien maître-détail mal défini"));
    master_ = master;
    masterFields_ = m;
    detailFields_.clear();
    // definition() works while closed too, so a link can be set up before open.
    const TableDef &def = definition();
    for (const QString &f : d) {
        const int i = def.fieldIndex(f);
        if (i < 0)
            misuse(tableName_, QStringLiteral("champ « %1 » inconnu").arg(f));
        detailFields_.append(i);
    }
    // Every move of the master refilters this table through masterMoved.
    masterConnection_ = connect(master, &Table::currentChanged, this, &Table::masterMoved);
    if (isActive())
        masterMoved();
}

void Table::clearMasterLink()
{
    if (masterConnection_)
        disconnect(masterConnection_);
    master_ = nullptr;
    detailFields_.clear();
    masterFields_.clear();
    // While editing, the view is left alone; it is rebuilt on the next master move or refilter.
    if (isActive() && !isEditing()) {
        rebuildView(0);
        first();
        emitLayout();
    }
}

void Table::masterMoved()
{
    // A master move during an edit does not refilter, so the edited record stays in the view.
    if (!isActive() || isEditing())
        return;
    rebuildView(0);
    first();
    emitLayout();
}

// ---------------------------------------------------------------- navigation

Table::Row *Table::currentRow() const
{
    // No current record before open, on an empty view, or once the position is out of range.
    if (pos_ < 0 || pos_ >= int(view_.size()))
        return nullptr;
    return view_[pos_];
}

void Table::first()
{
    requireActive();
    checkBrowseMode();
    ensureFresh();
    pos_ = view_.empty() ? -1 : 0;
    bof_ = true;
    // eof is set only when the view is empty, so one next() from the last record is needed to
    // reach it.
    eof_ = view_.empty();
    emitCurrent();
}

void Table::last()
{
    requireActive();
    checkBrowseMode();
    ensureFresh();
    pos_ = int(view_.size()) - 1;
    eof_ = true;
    bof_ = view_.empty();
    emitCurrent();
}

void Table::next()
{
    requireActive();
    checkBrowseMode();
    ensureFresh();
    // At the last record, next sets eof without moving or emitting anything.
    if (pos_ + 1 < int(view_.size())) {
        ++pos_;
        bof_ = eof_ = false;
        emitCurrent();
    } else {
        eof_ = true;
    }
}

void Table::prior()
{
    requireActive();
    checkBrowseMode();
    ensureFresh();
    if (pos_ > 0) {
        --pos_;
        bof_ = eof_ = false;
        emitCurrent();
    } else {
        bof_ = true;
    }
}

int Table::moveBy(int distance)
{
    // Counts only the steps that landed on a record. For example, from the second-to-last record
    // with a distance of 3, the first step moves and the second only sets eof: the result is 1.
    int moved = 0;
    while (distance > 0 && !eof()) {
        next();
        if (!eof_)
            ++moved;
        --distance;
    }
    while (distance < 0 && !bof()) {
        prior();
        if (!bof_)
            --moved;
        ++distance;
    }
    return moved;
}

bool Table::eof() const
{
    ensureFresh();
    // A closed table is both at the end and at the start, so loops over it end at once.
    return !isActive() || eof_ || view_.empty();
}

bool Table::bof() const
{
    ensureFresh();
    return !isActive() || bof_ || view_.empty();
}

bool Table::isEmpty() const
{
    // A new record being entered counts, so a table in Insert is never empty.
    return recordCount() == 0 && state_ != State::Insert;
}

int Table::recordCount() const
{
    if (!isActive())
        return 0;
    ensureFresh();
    return int(view_.size());
}

int Table::recNo() const
{
    if (!isActive())
        return 0;
    ensureFresh();
    if (state_ == State::Insert)
        return 0;
    // 1-based; 0 during an insert or when there is no record.
    return pos_ < 0 ? 0 : pos_ + 1;
}

void Table::setRecNo(int recNo)
{
    requireActive();
    checkBrowseMode();
    ensureFresh();
    if (view_.empty())
        return;
    // For example, 0 becomes 1, and 99 on 10 records becomes 10.
    pos_ = std::clamp(recNo, 1, int(view_.size())) - 1;
    bof_ = eof_ = false;
    emitCurrent();
}

Table::Bookmark Table::bookmark() const
{
    ensureFresh();
    const Row *r = currentRow();
    // The rowid identifies the record; a new record has none yet, so it gives 0.
    return Bookmark{r && state_ != State::Insert ? r->rowid : 0};
}

bool Table::gotoBookmark(const Bookmark &bookmark)
{
    requireActive();
    checkBrowseMode();
    ensureFresh();
    // Linear search in view order: a record filtered out of the view is not found.
    for (size_t i = 0; i < view_.size(); ++i) {
        if (view_[i]->rowid == bookmark.rowid) {
            pos_ = int(i);
            bof_ = eof_ = false;
            emitCurrent();
            return true;
        }
    }
    return false;
}

bool Table::locate(const QString &fields, const QVariantList &values, bool caseInsensitive)
{
    requireActive();
    checkBrowseMode();
    ensureFresh();
    const QStringList names = splitFields(fields);
    // For example, "a;b" needs exactly two values.
    if (names.size() != values.size())
        misuse(tableName_, QStringLiteral("recherche mal définie"));
    std::vector<int> idx;
    std::vector<QVariant> wanted;
    for (int i = 0; i < names.size(); ++i) {
        idx.push_back(fieldIndex(names[i]));
        wanted.push_back(normaliseValue(def_.fields[idx.back()], values[i]));
    }
    // Exact text is compared with the stored bytes, so that the records
    // passed over are not decoded.
    std::vector<QByteArray> wantedUtf8(idx.size());
    for (size_t k = 0; k < idx.size(); ++k) {
        // Only exact, case-sensitive search of a non-null text goes the byte way.
        if (!caseInsensitive && isTextual(def_.fields[idx[k]].type) && !wanted[k].isNull())
            wantedUtf8[k] = wanted[k].toString().toUtf8();
    }
    for (size_t r = 0; r < view_.size(); ++r) {
        bool match = true;
        for (size_t k = 0; k < idx.size() && match; ++k) {
            if (!wantedUtf8[k].isNull() && !view_[r]->stored.isEmpty()) {
                const QByteArrayView stored = storedBytes(*view_[r], idx[k]);
                // A null view, for a null or non-text field, never matches.
                match = stored.data() && stored == wantedUtf8[k];
                continue;
            }
            const QVariant v = cell(*view_[r], idx[k]);
            const QVariant &w = wanted[k];
            // A null wanted value matches only a null cell.
            const bool vn = v.isNull() || !v.isValid(), wn = w.isNull() || !w.isValid();
            if (vn || wn)
                match = vn == wn;
            else if (caseInsensitive && isTextual(def_.fields[idx[k]].type))
                match = v.toString().compare(w.toString(), Qt::CaseInsensitive) == 0;
            else
                match = v == w;
        }
        if (match) {
            pos_ = int(r);
            bof_ = eof_ = false;
            emitCurrent();
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- fields

int Table::fieldIndex(const QString &field) const
{
    // Windows and routines name their fields at every access: an open
    // table remembers where each name it was asked for stands.
    if (isActive()) {
        const auto known = fieldPositions_.constFind(field);
        if (known != fieldPositions_.constEnd())
            return known.value();
    }
    const int i = definition().fieldIndex(field);
    if (i < 0)
        misuse(tableName_, QStringLiteral("champ « %1 » inconnu").arg(field));
    // Positions are cached only while open, since another definition may come with the next open.
    if (isActive())
        fieldPositions_.insert(field, i);
    return i;
}

QVariant Table::value(int i) const
{
    requireActive();
    if (i < 0 || i >= int(def_.fields.size()))
        misuse(tableName_, QStringLiteral("numéro de champ %1 hors limites").arg(i));
    // During an edit, the typed value is read, not the stored one.
    if (isEditing())
        return buffer_[i];
    ensureFresh();
    const Row *r = currentRow();
    return r ? cell(*r, i) : QVariant();
}

QVariant Table::value(const QString &field) const
{
    return value(fieldIndex(field));
}

void Table::setValue(int i, const QVariant &v)
{
    requireActive();
    if (!isEditing())
        misuse(tableName_, QStringLiteral("l'enregistrement n'est pas en modification"));
    if (i < 0 || i >= int(def_.fields.size()))
        misuse(tableName_, QStringLiteral("numéro de champ %1 hors limites").arg(i));
    // The value is normalised before the comparison, so setting the same value again changes
    // nothing and leaves modified_ as it was.
    QVariant n = normaliseValue(def_.fields[i], v);
    if (buffer_[i] == n && buffer_[i].isNull() == n.isNull())
        return;
    buffer_[i] = std::move(n);
    modified_ = true;
    // While controls are disabled, fieldChanged is dropped, not queued.
    if (!controlsDisabled())
        emit fieldChanged(i);
}

void Table::setValue(const QString &field, const QVariant &v)
{
    setValue(fieldIndex(field), v);
}

bool Table::isNull(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() || !v.isValid();
}
QString Table::asString(const QString &field) const
{
    return value(field).toString();
}
qint64 Table::asInt(const QString &field) const
{
    return value(field).toLongLong();
}
double Table::asDouble(const QString &field) const
{
    return value(field).toDouble();
}
Money Table::asMoney(const QString &field) const
{
    return Money::fromVariant(value(field));
}
bool Table::asBool(const QString &field) const
{
    return value(field).toBool();
}
QDate Table::asDate(const QString &field) const
{
    return value(field).toDate();
}
QTime Table::asTime(const QString &field) const
{
    return value(field).toTime();
}
QByteArray Table::asBytes(const QString &field) const
{
    return value(field).toByteArray();
}

QString Table::displayText(const QString &field) const
{
    const int i = fieldIndex(field);
    return displayValue(def_.fields[i], value(i));
}

QVariant Table::valueAt(int row, int i) const
{
    if (!isActive() || i < 0 || i >= int(def_.fields.size()))
        return {};
    ensureFresh();
    if (row < 0 || row >= int(view_.size()))
        return {};
    // The record being edited shows its typed values in the grid.
    if (state_ == State::Edit && view_[row]->rowid == editRowid_)
        return buffer_[i];
    return cell(*view_[row], i);
}

bool Table::matchesAt(int row, const Predicate &predicate) const
{
    if (!isActive() || !predicate)
        return false;
    ensureFresh();
    if (row < 0 || row >= int(view_.size()))
        return false;
    if (state_ == State::Edit && view_[row]->rowid == editRowid_)
        return predicate(RecordView(*this, buffer_));
    return predicate(RecordView(*this, static_cast<const void *>(view_[row])));
}

void Table::keepSumsWith(const Row &row, int sign)
{
    for (KeptSum &k : keptSums_) {
        // Sums with an older stamp are skipped: they are recomputed in full when next asked for.
        if (k.stamp != viewStamp_)
            continue;
        const Money amount = Money::fromVariant(cell(row, k.field));
        // A sum without a part only keeps its total.
        const bool inPart = k.part && k.part(RecordView(*this, static_cast<const void *>(&row)));
        if (sign > 0) {
            k.sum.all += amount;
            if (inPart)
                k.sum.part += amount;
        } else {
            k.sum.all -= amount;
            if (inPart)
                k.sum.part -= amount;
        }
    }
}

Table::Sum Table::sumOfView(int field, const Predicate &part, bool withBuffer) const
{
    Sum s;
    for (const Row *row : view_) {
        // Only an Edit has a buffered record among the rows.
        const bool edited = withBuffer && state_ == State::Edit && row->rowid == editRowid_;
        const Money amount = Money::fromVariant(edited ? buffer_[field] : cell(*row, field));
        s.all += amount;
        if (part && (edited ? part(RecordView(*this, buffer_))
                            : part(RecordView(*this, static_cast<const void *>(row)))))
            s.part += amount;
    }
    return s;
}

Table::Sum Table::sum(const QString &moneyField, const Predicate &part) const
{
    if (!isActive())
        return {};
    const int field = fieldIndex(moneyField);
    if (field < 0)
        return {};
    ensureFresh();
    // Only a plain function can be compared to find its kept sum, so any other callable gets a
    // fresh sum.
    const PlainPredicate *plain = part ? part.target<PlainPredicate>() : nullptr;
    if (state_ == State::Insert || (part && !plain))
        return sumOfView(field, part, true);
    const PlainPredicate key = plain ? *plain : nullptr;
    auto kept = std::find_if(keptSums_.begin(), keptSums_.end(),
                             [&](const KeptSum &k) { return k.field == field && k.part == key; });
    if (kept == keptSums_.end())
        kept = keptSums_.insert(keptSums_.end(), KeptSum{field, key, viewStamp_ - 1, {}});
    if (kept->stamp != viewStamp_) {
        kept->sum = sumOfView(field, part, false);
        kept->stamp = viewStamp_;
    }
    Sum s = kept->sum;
    // For example, a kept total of 1000 with 100 stored and 120 typed gives 1020.
    if (state_ == State::Edit) {
        // The stored record's amount out, the typed one in.
        const auto edited =
            std::find_if(view_.begin(), view_.end(), [&](const Row *r) { return r->rowid == editRowid_; });
        if (edited != view_.end()) {
            const Money before = Money::fromVariant(cell(**edited, field));
            const Money after = Money::fromVariant(buffer_[field]);
            s.all += after - before;
            // The part is tested on the stored record and then on the typed one, since an edit may
            // move a record into the part or out of it.
            if (part && part(RecordView(*this, static_cast<const void *>(*edited))))
                s.part -= before;
            if (part && part(RecordView(*this, buffer_)))
                s.part += after;
        }
    }
    return s;
}

QString Table::displayAt(int row, int i) const
{
    if (i < 0 || i >= int(def_.fields.size()))
        return {};
    return displayValue(def_.fields[i], valueAt(row, i));
}

// ---------------------------------------------------------------- hooks

int Table::addHook(Event event, Hook hook)
{
    // Ids only grow, so an id removed once never names a later hook.
    const int id = nextHookId_++;
    hooks_.push_back({id, event, std::move(hook)});
    return id;
}

void Table::removeHook(int id)
{
    hooks_.erase(
        std::remove_if(hooks_.begin(), hooks_.end(), [id](const HookEntry &h) { return h.id == id; }),
        hooks_.end());
}

void Table::runHooks(Event event)
{
    // A copy: a hook may add or remove hooks.
    const std::vector<HookEntry> hooks = hooks_;
    for (const HookEntry &h : hooks) {
        if (h.event == event)
            h.hook(*this);
    }
}

// ---------------------------------------------------------------- editing

void Table::setState(State s)
{
    // stateChanged is dropped while controls are disabled; enableControls sends the current state
    // anyway.
    if (state_ == s)
        return;
    state_ = s;
    if (!controlsDisabled())
        emit stateChanged(s);
}

void Table::edit()
{
    requireActive();
    if (isEditing())
        return;
    ensureFresh();
    const Row *r = currentRow();
    // Without a current record, editing starts a new record instead.
    if (!r) {
        append();
        return;
    }
    // The hooks run before the buffer is filled: a hook that throws leaves the cursor browsing.
    runHooks(Event::BeforeEdit);
    buffer_ = rowValues(*r);
    editRowid_ = r->rowid;
    modified_ = false;
    setState(State::Edit);
}

void Table::startNew(bool atCursor)
{
    requireActive();
    checkBrowseMode();
    ensureFresh();
    buffer_ = RecordWriter::newValues(def_);
    if (master_ && master_->isActive() && !master_->isEmpty()) {
        // A detail record starts with its link fields copied from the master.
        for (int i = 0; i < detailFields_.size(); ++i)
            buffer_[detailFields_[i]] =
                normaliseValue(def_.fields[detailFields_[i]], master_->value(masterFields_[i]));
    }
    insertOrdre_ = maxOrdre_ + 1;
    const Row *cur = currentRow();
    if (atCursor && cur) {
        // Between the current record and the one entered just before it.
        const std::multiset<double> &entered = ordres();
        const auto next = entered.lower_bound(cur->ordre);
        // lower_bound stops at the current record's own ordre, so prev is the next smaller one.
        // For example, 3 and 4 give 3.5, and with nothing before it, 4 gives 3.
        insertOrdre_ = next != entered.begin() ? (*std::prev(next) + cur->ordre) / 2 : cur->ordre - 1;
    }
    editRowid_ = 0;
    modified_ = false;
    setState(State::Insert);
    // The hooks run in Insert state, so they can set values.
    runHooks(Event::NewRecord);
    if (!controlsDisabled())
        emit currentChanged();
}

void Table::append()
{
    startNew(false);
}
void Table::insert()
{
    startNew(true);
}

void Table::post()
{
    requireActive();
    if (!isEditing())
        misuse(tableName_, QStringLiteral("validation sans modification en cours"));
    // Stays empty for an insert, which post then treats as the whole buffer.
    std::vector<bool> changed;
    {
        // The rules run before posting write inside the record's own
        // transaction (an entry's operation number): a refused record takes
        // what they wrote back with it.
        Session::Transaction tx(*session_);
        runHooks(Event::BeforePost);
        if (state_ == State::Insert)
            editRowid_ = writer().insert(buffer_, insertOrdre_, this);
        else
            writer().update(editRowid_, buffer_, changed = changedFields(), this);
        // When a hook or the write throws, the commit is not reached and the cursor keeps its
        // state and buffer.
        tx.commit();
    }
    // Read again when anything but a record's write changed the table since
    // it was read (the rules before posting included).
    const bool stale = shared_->version != seenVersion_;
    const bool inserted = state_ == State::Insert;
    std::vector<QVariant> values = std::exchange(buffer_, {});
    modified_ = false;
    setState(State::Browse);
    // What others wrote meanwhile first, then this record at its place.
    Row *row = nullptr;
    // Other cursors' changes go in first, so that this record is placed among them.
    if (!stale && applyPending()) {
        if (inserted) {
            auto fresh = std::make_unique<Row>();
            fresh->rowid = editRowid_;
            fresh->ordre = insertOrdre_;
            row = addRow(std::move(fresh));
        } else if ((row = findRow(editRowid_))) {
            const int was = unplace(row);
            // Keeps the old index, so that a record the filter now rejects leaves the cursor near
            // its former place.
            if (was >= 0)
                pos_ = was;
        }
    }
    if (row) {
        // The fields this edit did not change keep what others wrote.
        row->values = changed.empty() ? std::move(values) : merged(*row, values, changed);
        row->stored.clear();
        computeKey(*row);
        if (passesFilter(*row))
            pos_ = place(row);
        else
            pos_ = view_.empty() ? -1 : std::clamp(pos_, 0, int(view_.size()) - 1);
    } else {
        // Otherwise the table is read again, keeping the posted record current.
        const qint64 keep = editRowid_;
        load();
        for (auto &r : rows_)
            computeKey(*r);
        rebuildView(keep);
    }
    // After a post the cursor is on a record, so it is at neither end unless the view is empty.
    bof_ = eof_ = view_.empty();
    emitLayout();
    emitCurrent();
    runHooks(Event::AfterPost);
}

void Table::cancel()
{
    // Nothing was written yet, so dropping the buffer is all there is to undo.
    if (!isEditing())
        return;
    buffer_.clear();
    modified_ = false;
    setState(State::Browse);
    emitCurrent();
    runHooks(Event::AfterCancel);
}

void Table::remove()
{
    requireActive();
    // A new record being entered is only dropped, and nothing is deleted.
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit)
        cancel();
    ensureFresh();
    Row *r = currentRow();
    if (!r)
        misuse(def_.name, QStringLiteral("aucun enregistrement à supprimer"));
    runHooks(Event::BeforeDelete);
    writer().remove(r->rowid, this);
    // The current record is view_[pos_], so it is erased by its position, without a search.
    view_.erase(view_.begin() + pos_);
    keepSumsWith(*r, -1);
    dropRow(r);
    // The cursor moves to the following record, or to the new last one when the removed record was
    // last.
    if (pos_ >= int(view_.size()))
        pos_ = int(view_.size()) - 1;
    bof_ = eof_ = view_.empty();
    emitLayout();
    emitCurrent();
    runHooks(Event::AfterDelete);
}

// ---------------------------------------------------------------- whole table

void Table::emptyTable()
{
    if (isEditing())
        cancel();
    session_->emptyTable(tableName_);
    if (isActive()) {
        refresh();
        first();
    }
}

void Table::createTableLike(const TableDef &def)
{
    // The new table takes tableName_ as its name.
    if (isActive())
        close();
    session_->createTable(def, tableName_);
}

void Table::dropTable()
{
    close();
    session_->dropTable(tableName_);
}

// ---------------------------------------------------------------- signals

void Table::disableControls()
{
    // The calls nest: each disable needs its own enable.
    ++controlsDisabled_;
}

void Table::enableControls()
{
    if (controlsDisabled_ == 0)
        return;
    // On the last enable, all three signals go out, whether or not any was held back.
    if (--controlsDisabled_ == 0) {
        emit stateChanged(state_);
        emit layoutChanged();
        emit currentChanged();
        pendingLayout_ = pendingCurrent_ = false;
    }
}

void Table::emitCurrent()
{
    if (controlsDisabled())
        pendingCurrent_ = true;
    else
        emit currentChanged();
}

void Table::emitLayout()
{
    if (controlsDisabled())
        pendingLayout_ = true;
    else
        emit layoutChanged();
}

} // namespace corvane::data
