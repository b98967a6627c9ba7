/*
 * Writes the records of one table through prepared statements built on first use and kept, with
 * one writer per table held in the session's shared table state. A writer is replaced when the
 * description it was made for no longer matches. Each write checks required fields and runs inside
 * the caller's transaction or opens its own. It reports a key violation under the table's name,
 * stamps the table through the session, commits, and then tells the other cursors registered on
 * the table what changed. Updates keep one statement per set of written fields.
 */
#include "data/RecordWriter.h"

#include "data/Session.h"
#include "data/Statement.h"
#include "data/StoreError.h"
#include "data/Table.h"
#include "data/TableValues.h"

#include <sqlite3.h>

#include <algorithm>

namespace corvane::data {

// Only the name, the field count and each field's name, type and required flag are compared, in
// order, so a change to a default or a lookup flag keeps the existing writer and its statements.
bool RecordWriter::sameFields(const TableDef &a, const TableDef &b)
{
    if (a.name != b.name || a.fields.size() != b.fields.size())
        return false;
    for (int i = 0; i < a.fields.size(); ++i) {
        const FieldDef &x = a.fields[i], &y = b.fields[i];
        if (x.name != y.name || x.type != y.type || x.required != y.required)
            return false;
    }
    return true;
}

std::shared_ptr<RecordWriter> RecordWriter::of(Session &session, const TableDef &def)
{
    // The session keys this slot by the lower-cased name, so every cursor and helper writing the
    // same table, whatever its spelling, reaches the same writer.
    const std::shared_ptr<TableShared> shared = session.shared(def.name);
    // A description whose fields differ gets a fresh writer; the old one lives on only while
    // someone still holds a shared pointer to it.
    if (!shared->writer || !sameFields(shared->writer->def_, def))
        shared->writer = std::make_shared<RecordWriter>(session, def);
    return shared->writer;
}

RecordWriter::RecordWriter(Session &session, const TableDef &def)
    : session_(session)
    , def_(def)
{}

RecordWriter::~RecordWriter() = default;

std::vector<QVariant> RecordWriter::newValues(const TableDef &def)
{
    // Fields without a valid default stay invalid QVariants, which checkRequired counts as
    // missing.
    std::vector<QVariant> values(def.fields.size());
    for (int i = 0; i < def.fields.size(); ++i) {
        if (def.fields[i].defaultValue.isValid())
            values[i] = normaliseValue(def.fields[i], def.fields[i].defaultValue);
    }
    return values;
}

void RecordWriter::checkRequired(const std::vector<QVariant> &values) const
{
    for (int i = 0; i < def_.fields.size(); ++i) {
        const FieldDef &f = def_.fields[i];
        // Fields are checked in definition order, so the first missing one in that order is
        // reported; values must hold at least one entry per field.
        if (f.required && (values[i].isNull() || !values[i].isValid()))
            throw RequiredFieldMissing(def_.name, f.name, f.displayLabel());
    }
}

Statement &RecordWriter::statement(std::unique_ptr<Statement> &slot, const std::function<QString()> &sql)
{
    // The text is built only for the first write: quoting every field of a
    // wide table at each record was most of an import's time.
    if (!slot)
        slot = std::make_unique<Statement>(session_, sql());
    return *slot;
}

void RecordWriter::run(Statement &st)
{
    // The statement is reset on every exit, thrown or not, so the next write can bind it again.
    ResetAfterUse reset(st);
    try {
        st.exec();
    } catch (const KeyViolation &) {
        // The store's key violation is replaced by one naming this table, so every writer reports
        // it the same way.
        throw KeyViolation(def_.name);
    }
}

void RecordWriter::tell(RowChange change, Table *origin)
{
    const std::shared_ptr<TableShared> shared = session_.shared(def_.name);
    // A copy: a cursor told may not close another, but one may close itself.
    const std::vector<Table *> cursors = shared->cursors;
    for (Table *cursor : cursors) {
        // The writing cursor has already placed the record itself, so it is skipped.
        if (cursor != origin)
            cursor->followWrite(change, *this);
    }
}

qint64 RecordWriter::insert(const std::vector<QVariant> &values, std::optional<double> ordre, Table *origin)
{
    // Checked before any transaction opens, so a missing field writes nothing.
    checkRequired(values);
    std::optional<Session::Transaction> tx;
    // Only a transaction opened here is committed here; inside the caller's, the table's stamp
    // waits for that transaction's outer commit.
    if (!session_.inTransaction())
        tx.emplace(session_);
    if (!ordre) {
        Statement &last = statement(lastOrdre_, [this] {
            return QStringLiteral("SELECT ifnull(max(\"_ordre\"),0)+1 FROM %1").arg(quoted(def_.name));
        });
        ResetAfterUse reset(last);
        // Example: with positions 1, 2 and 3.5 stored, the next is 4.5; an empty table gives 0+1 =
        // 1.
        ordre = last.step() ? last.columnDouble(0) : 1.0;
    }
    const int n = int(def_.fields.size());
    Statement &st = statement(insert_, [this] {
        QStringList cols, marks;
        for (const FieldDef &f : def_.fields) {
            cols.append(quoted(f.name));
            marks.append(QStringLiteral("?"));
        }
        return QStringLiteral("INSERT INTO %1(%2,\"_ordre\") VALUES(%3,?)")
            .arg(quoted(def_.name), cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    });
    // Parameters 1 to n are the fields in definition order and n+1 the order position, matching
    // the column list built above.
    for (int i = 0; i < n; ++i)
        st.bind(i + 1, values[i]);
    st.bindDouble(n + 1, *ordre);
    run(st);
    // Read straight after the insert, before anything else runs on the connection, so it is this
    // record's rowid.
    const qint64 rowid = sqlite3_last_insert_rowid(session_.handle());
    session_.touch(def_.name);
    if (tx)
        tx->commit();
    // When this method opened its own transaction, cursors hear of the record only after it has
    // committed.
    tell(
        {RowChange::Kind::Inserted, rowid, *ordre, std::make_shared<const std::vector<QVariant>>(values), {}},
        origin);
    return rowid;
}

void RecordWriter::update(qint64 rowid, const std::vector<QVariant> &values, const std::vector<bool> &fields,
                          Table *origin)
{
    checkRequired(values);
    std::optional<Session::Transaction> tx;
    if (!session_.inTransaction())
        tx.emplace(session_);
    const int n = int(def_.fields.size());
    // A mask of the wrong length, or one marking nothing, writes every field. Example: with 5
    // fields, {0,1,0,0,1} writes the second and fifth, and {} writes all five.
    const bool some =
        int(fields.size()) == n && std::find(fields.begin(), fields.end(), true) != fields.end();
    const std::vector<bool> written = some ? fields : std::vector<bool>(size_t(n), true);
    // Kept few: a window changes the same few fields over and over.
    if (updates_.size() > 32 && !updates_.count(written))
        updates_.clear();
    // The lambda captures by reference because it runs only now, inside statement(), when this
    // mask has no statement yet.
    Statement &st = statement(updates_[written], [&] {
        QStringList sets;
        for (int i = 0; i < n; ++i) {
            if (written[i])
                sets.append(quoted(def_.fields[i].name) + QStringLiteral("=?"));
        }
        return QStringLiteral("UPDATE %1 SET %2 WHERE rowid=?")
            .arg(quoted(def_.name), sets.join(QLatin1Char(',')));
    });
    int position = 1;
    for (int i = 0; i < n; ++i) {
        if (written[i])
            st.bind(position++, values[i]);
    }
    // The rowid takes the parameter just after the last written field.
    st.bindInt(position, rowid);
    run(st);
    // No row changed means the record was deleted meanwhile; the throw unwinds before commit, so a
    // transaction opened here is rolled back.
    if (sqlite3_changes(session_.handle()) == 0)
        throw recordGone(def_.name);
    session_.touch(def_.name);
    if (tx)
        tx->commit();
    // The caller's mask is passed on only when it was used; otherwise it is empty, which RowChange
    // reads as every field.
    tell({RowChange::Kind::Updated, rowid, 0, std::make_shared<const std::vector<QVariant>>(values),
          some ? fields : std::vector<bool>{}},
         origin);
}

bool RecordWriter::remove(qint64 rowid, Table *origin)
{
    std::optional<Session::Transaction> tx;
    if (!session_.inTransaction())
        tx.emplace(session_);
    Statement &st = statement(
        remove_, [this] { return QStringLiteral("DELETE FROM %1 WHERE rowid=?").arg(quoted(def_.name)); });
    st.bindInt(1, rowid);
    run(st);
    // A row already gone is not an error: false is returned and no cursor is told, though the
    // table is still stamped.
    const bool removed = sqlite3_changes(session_.handle()) > 0;
    session_.touch(def_.name);
    if (tx)
        tx->commit();
    if (removed)
        tell({RowChange::Kind::Deleted, rowid, 0, nullptr, {}}, origin);
    return removed;
}

} // namespace corvane::data
