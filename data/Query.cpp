/*
 * Runs conditional reads, aggregates and copies on one table through SQL, and writes single
 * records through RecordWriter. where() appends to two parallel lists: clause text in clauses_ and
 * its bound value in values_, each clause holding at most one placeholder. whereSql() joins the
 * clauses, first swapping a key equality into its plain form when the key index cannot serve it.
 * Every statement then binds values_ from parameter 1 onward. read() turns each row into a Record
 * by field type, and saveRecord passes a Record's changed flags to RecordWriter, then clears them.
 */
#include "data/Query.h"

#include "data/RecordWriter.h"
#include "data/Session.h"
#include "data/Statement.h"
#include "data/StoreError.h"
#include "data/TableValues.h"

#include <sqlite3.h>

#include <algorithm>

namespace corvane::data {

namespace {

// Never returns: it throws ProgrammingError naming the table and the field.
[[noreturn]] void unknownField(const TableDef &def, const QString &field)
{
    throw ProgrammingError(QStringLiteral("Table « %1 » : champ « %2 » inconnu").arg(def.name, field));
}

// Stored as TEXT: compared as text, an empty value the same as none.
bool storedAsText(FieldType type)
{
    // Dates and times are stored as text too, so they are compared and grouped through
    // ifnull(...,'') just as text is.
    return isTextual(type) || type == FieldType::Date || type == FieldType::Time;
}

// The field's position in the table's key, or -1.
int keyPosition(const TableDef &def, int field)
{
    for (int k = 0; k < def.key.size(); ++k) {
        if (def.fieldIndex(def.key[k]) == field)
            return k;
    }
    return -1;
}

bool isKeyPart(const TableDef &def, int field)
{
    return keyPosition(def, field) >= 0;
}

QVariant columnValue(const FieldDef &field, const Statement &st, int column)
{
    // SQL NULL becomes an invalid QVariant for every field type. Other values are converted by the
    // field's declared type, and text and memo fall through to columnText.
    if (st.isNull(column))
        return {};
    switch (field.type) {
    case FieldType::Int16:
    case FieldType::Int32:
        return int(st.columnInt(column));
    case FieldType::Bool:
        return st.columnInt(column) != 0;
    case FieldType::Real:
    case FieldType::Money:
        return st.columnDouble(column);
    case FieldType::Date:
        return parseStoredDate(st.columnText(column));
    case FieldType::Time:
        // A stored time that is not in HH:mm:ss form gives an invalid QTime.
        return QTime::fromString(st.columnText(column), QStringLiteral("HH:mm:ss"));
    case FieldType::Picture:
    case FieldType::Binary:
        return st.columnBlob(column);
    case FieldType::Text:
    case FieldType::Memo:
        break;
    }
    return st.columnText(column);
}

// The order of entry, as cursors read it.
const QString EntryOrder = QStringLiteral(" ORDER BY ifnull(\"_ordre\", rowid), rowid");

} // namespace

// ---------------------------------------------------------------- Record

Record::Record(const TableDef &def, Read)
    : def_(def)
    , values_(def.fields.size())
    , changed_(def.fields.size())
{}

// Unlike the Read form, a new record starts from RecordWriter's defaults with no field flagged.
// saveRecord passes all of a new record's values to insert, changed or not.
Record::Record(const TableDef &def)
    : def_(def)
    , values_(RecordWriter::newValues(def))
    , changed_(def.fields.size())
{}

int Record::position(const QString &field) const
{
    const int i = def_.fieldIndex(field);
    if (i < 0)
        unknownField(def_, field);
    return i;
}

QVariant Record::value(const QString &field) const
{
    return values_[position(field)];
}

bool Record::isNull(const QString &field) const
{
    const QVariant &v = values_[position(field)];
    return v.isNull() || !v.isValid();
}

void Record::setValue(const QString &field, const QVariant &value)
{
    const int i = position(field);
    QVariant v = normaliseValue(def_.fields[i], value);
    // A field is flagged only when its normalised value differs. Comparing isNull as well makes a
    // switch between null and a non-null value that QVariant equality would match still count.
    // Setting the old value back does not clear the flag.
    if (!(v == values_[i] && v.isNull() == values_[i].isNull()))
        changed_[i] = true;
    values_[i] = std::move(v);
}

// ---------------------------------------------------------------- Query

Query::Query(Session &session, const QString &table)
    : session_(session)
{
    const TableDef *def = session.findDefinition(table);
    if (!def)
        throw ProgrammingError(QStringLiteral("La table « %1 » n'existe pas").arg(table));
    def_ = *def;
}

Query Query::byKey(Session &session, const QString &table, const QVariantList &values)
{
    Query q(session, table);
    // Every key field must be given, in key order, so a three-field key needs exactly three
    // values.
    if (!q.def_.keyed() || q.def_.key.size() != values.size())
        throw ProgrammingError(QStringLiteral("Table « %1 » : recherche par clé mal définie").arg(table));
    for (int i = 0; i < values.size(); ++i)
        q.where(q.def_.key[i], values[i]);
    return q;
}

Query &Query::where(const QString &field, Op op, const QVariant &value)
{
    const int i = def_.fieldIndex(field);
    if (i < 0)
        unknownField(def_, field);
    const FieldDef &fd = def_.fields[i];
    const QString col = quoted(fd.name);
    const QVariant v = normaliseValue(fd, value);
    const bool none = v.isNull() || !v.isValid();
    // The key indexes hold ifnull(field,''): written the same way, a
    // condition on a key field is served by its index.
    const bool keyed = isKeyPart(def_, i);
    const bool asText = storedAsText(fd.type) || keyed;
    const QString textCol = QStringLiteral("ifnull(") + col + QStringLiteral(",'')");

    if (op == Op::Equal || op == Op::NotEqual) {
        const bool eq = op == Op::Equal;
        if (asText) {
            // Text-stored and key fields compare through ifnull(field,''), and a missing value is
            // bound as '', so where("Nom", "") matches both null and empty rows. A key equality is
            // also noted so that whereSql can swap it. The plain form exists only for a non-empty
            // value of a text-stored field.
            if (none || keyed || !eq) {
                if (keyed && eq) {
                    const bool plainForm = !none && storedAsText(fd.type) && !v.toString().isEmpty();
                    keyEqualities_.push_back({int(clauses_.size()), keyPosition(def_, i),
                                              plainForm ? col + QStringLiteral(" = ?") : QString()});
                }
                clauses_.append(textCol + (eq ? QStringLiteral(" = ?") : QStringLiteral(" <> ?")));
                values_.append(none ? QVariant(QStringLiteral("")) : v);
            } else {
                // The plain form lets a lookup index serve it.
                clauses_.append(col + QStringLiteral(" = ?"));
                values_.append(v);
            }
        } else if (none) {
            // A number, bool or blob compared with no value tests IS NULL or IS NOT NULL, since =
            // NULL never matches.
            clauses_.append(col + (eq ? QStringLiteral(" IS NULL") : QStringLiteral(" IS NOT NULL")));
        } else {
            // NotEqual uses IS NOT so that a row whose field is null still counts as different:
            // NULL IS NOT 5 is true, while NULL <> 5 would drop the row.
            clauses_.append(col + (eq ? QStringLiteral(" = ?") : QStringLiteral(" IS NOT ?")));
            values_.append(v);
        }
        return *this;
    }

    // An ordering comparison on a textual field throws with or without a value, before the
    // no-value check.
    if (isTextual(fd.type))
        throw ProgrammingError(QStringLiteral("Table « %1 » : le texte « %2 » ne se compare qu'en égalité")
                                   .arg(def_.name, fd.name));
    if (none)
        throw ProgrammingError(
            QStringLiteral("Table « %1 » : comparaison de « %2 » sans valeur").arg(def_.name, fd.name));
    switch (op) {
    case Op::Less:
        // Less and LessOrEqual also take null rows, treating an empty field as below every value;
        // Greater and GreaterOrEqual leave those rows out.
        clauses_.append(QStringLiteral("(%1 IS NULL OR %1 < ?)").arg(col));
        break;
    case Op::LessOrEqual:
        clauses_.append(QStringLiteral("(%1 IS NULL OR %1 <= ?)").arg(col));
        break;
    case Op::Greater:
        clauses_.append(col + QStringLiteral(" > ?"));
        break;
    // The default case is GreaterOrEqual, the only operator left.
    default:
        clauses_.append(col + QStringLiteral(" >= ?"));
        break;
    }
    values_.append(v);
    return *this;
}

Query &Query::whereRowid(qint64 rowid)
{
    // A rowid condition is never a key equality, so whereSql's prefix count ignores it.
    clauses_.append(QStringLiteral("rowid = ?"));
    values_.append(rowid);
    return *this;
}

QString Query::whereSql() const
{
    if (clauses_.isEmpty())
        return {};
    // How many leading key fields are given: those the key index serves.
    int prefix = 0;
    const auto given = [&](int position) {
        return std::any_of(keyEqualities_.begin(), keyEqualities_.end(),
                           [&](const KeyEquality &k) { return k.keyPosition == position; });
    };
    // prefix counts the leading key fields given by equality. For a key (Nom, Prenom, Date) with
    // only Prenom given it is 0, so Prenom's clause takes its plain form. With Nom and Prenom
    // given it is 2, and both keep the ifnull form that the key index serves.
    while (prefix < def_.key.size() && given(prefix))
        ++prefix;
    // Swapping happens on a copy, so clauses_ is unchanged and each call builds the same text.
    // Both forms hold one placeholder, so values_ still binds in order.
    QStringList clauses = clauses_;
    for (const KeyEquality &k : keyEqualities_)
        if (k.keyPosition >= prefix && !k.plain.isEmpty())
            clauses[k.clause] = k.plain;
    return QStringLiteral(" WHERE ") + clauses.join(QStringLiteral(" AND "));
}

QString Query::selectSql(const QString &tail) const
{
    // Column 0 is rowid, and read() takes field i from column i + 1.
    return QStringLiteral("SELECT rowid,") + session_.columnList(def_.name) + QStringLiteral(" FROM ") +
           quoted(def_.name) + whereSql() + EntryOrder + tail;
}

void Query::bindAll(Statement &st, int from) const
{
    // SQLite parameters are numbered from 1, hence the default start.
    for (int i = 0; i < values_.size(); ++i)
        st.bind(from + i, values_[i]);
}

std::vector<Record> Query::read(const QString &tail) const
{
    const auto statement = session_.reusable(selectSql(tail));
    Statement &st = *statement;
    ResetAfterUse done(st);
    bindAll(st);
    std::vector<Record> out;
    while (st.step()) {
        Record r(def_, Record::Read{});
        r.rowid_ = st.columnInt(0);
        for (int i = 0; i < def_.fields.size(); ++i)
            r.values_[i] = columnValue(def_.fields[i], st, i + 1);
        out.push_back(std::move(r));
    }
    return out;
}

std::optional<Record> Query::first() const
{
    // LIMIT 1 follows the entry-order ORDER BY, so this returns the earliest entered match.
    std::vector<Record> found = read(QStringLiteral(" LIMIT 1"));
    if (found.empty())
        return std::nullopt;
    return std::move(found.front());
}

std::vector<Record> Query::records() const
{
    return read({});
}

int Query::count() const
{
    const auto st =
        session_.reusable(QStringLiteral("SELECT count(*) FROM %1").arg(quoted(def_.name)) + whereSql());
    ResetAfterUse done(*st);
    bindAll(*st);
    // count(*) without GROUP BY always yields one row; the 0 covers only a step that yields none.
    return st->step() ? int(st->columnInt(0)) : 0;
}

int Query::moneyFieldIndex(const QString &field) const
{
    const int i = def_.fieldIndex(field);
    if (i < 0)
        unknownField(def_, field);
    if (def_.fields[i].type != FieldType::Money)
        throw ProgrammingError(
            QStringLiteral("Table « %1 » : « %2 » n'est pas un montant").arg(def_.name, field));
    return i;
}

Money Query::sum(const QString &moneyField) const
{
    const int i = moneyFieldIndex(moneyField);
    // money_units() is Money::fromDouble on each amount (see Session): the
    // sum is one of whole ten-thousandths, exact.
    const auto st = session_.reusable(QStringLiteral("SELECT sum(money_units(%1)) FROM %2")
                                          .arg(quoted(def_.fields[i].name), quoted(def_.name)) +
                                      whereSql());
    ResetAfterUse done(*st);
    bindAll(*st);
    return st->step() ? Money::fromUnits(st->columnInt(0)) : Money();
}

std::vector<Query::GroupSums> Query::sumsBy(const QString &groupField, const QStringList &moneyFields) const
{
    const int g = def_.fieldIndex(groupField);
    if (g < 0)
        unknownField(def_, groupField);
    const FieldDef &gf = def_.fields[g];
    // A text-stored group column is grouped through ifnull(...,''), so null and empty text form
    // one group. That group's key is turned back into a null QVariant below.
    const QString groupCol =
        storedAsText(gf.type) ? QStringLiteral("ifnull(%1,'')").arg(quoted(gf.name)) : quoted(gf.name);
    QStringList sums;
    for (const QString &f : moneyFields)
        sums.append(QStringLiteral("sum(money_units(%1))").arg(quoted(def_.fields[moneyFieldIndex(f)].name)));
    const QString sumList = sums.isEmpty() ? QString() : sums.join(QLatin1Char(',')) + QLatin1Char(',');
    // The result columns are 0 for the group value, 1..n for the sums in moneyFields order, n+1
    // for the count, then o, the group's earliest entry position, which orders the groups. With
    // two money fields, the count is column 3.
    const auto st = session_.reusable(
        QStringLiteral("SELECT %1 AS g,%2count(*),min(ifnull(\"_ordre\",rowid)) AS o FROM %3")
            .arg(groupCol, sumList, quoted(def_.name)) +
        whereSql() + QStringLiteral(" GROUP BY g ORDER BY o"));
    ResetAfterUse done(*st);
    bindAll(*st);
    std::vector<GroupSums> out;
    const int n = int(moneyFields.size());
    while (st->step()) {
        GroupSums group;
        group.key = columnValue(gf, *st, 0);
        if (storedAsText(gf.type) && group.key.toString().isEmpty())
            group.key = QVariant();
        for (int k = 0; k < n; ++k)
            group.sums.push_back(Money::fromUnits(st->columnInt(1 + k)));
        group.count = int(st->columnInt(1 + n));
        out.push_back(std::move(group));
    }
    return out;
}

int Query::copyInto(const QString &destination, const QHash<QString, QString> &renamed) const
{
    const TableDef *found = session_.findDefinition(destination);
    if (!found)
        throw ProgrammingError(QStringLiteral("La table « %1 » n'existe pas").arg(destination));
    const TableDef to = *found;
    QStringList into, from;
    for (const FieldDef &f : to.fields) {
        // renamed maps a destination field name to its source name. A destination field with no
        // source field of that name is left out of the INSERT column list.
        const int i = def_.fieldIndex(renamed.value(f.name, f.name));
        if (i >= 0) {
            into.append(quoted(f.name));
            from.append(quoted(def_.fields[i].name));
        }
    }
    // The destination keeps the records after its own, in the order read.
    Statement st(session_,
                 QStringLiteral("INSERT INTO %1(%2,\"_ordre\") SELECT %3, "
                                "(SELECT ifnull(max(\"_ordre\"),0) FROM %1) + row_number() OVER (%4) FROM %5")
                         .arg(quoted(to.name), into.join(QLatin1Char(',')), from.join(QLatin1Char(',')),
                              EntryOrder.trimmed(), quoted(def_.name)) +
                     whereSql());
    // The only placeholders are those of whereSql, so binding starts at 1. The _ordre numbering
    // continues after the destination's current maximum: with a maximum of 40, three copied rows
    // get 41, 42 and 43, in source entry order.
    bindAll(st);
    Session::Transaction tx(session_);
    st.exec();
    // sqlite3_changes counts the rows changed by the connection's latest INSERT, here the rows
    // copied.
    const int copied = int(sqlite3_changes(session_.handle()));
    session_.touch(to.name);
    tx.commit();
    // The version is bumped only after commit returns; a throw from exec or commit skips it.
    session_.bumpVersion(to.name);
    return copied;
}

QString Query::plan() const
{
    Statement st(session_, QStringLiteral("EXPLAIN QUERY PLAN ") + selectSql(QStringLiteral(" LIMIT 1")));
    bindAll(st);
    QStringList steps;
    while (st.step())
        steps.append(st.columnText(3));
    return steps.join(QLatin1Char('\n'));
}

// ---------------------------------------------------------------- writing

void saveRecord(Session &session, Record &record)
{
    RecordWriter &writer = *RecordWriter::of(session, record.def_);
    // A stored record rewrites only the fields flagged as changed. A new one is inserted and takes
    // the returned rowid.
    if (record.isStored())
        writer.update(record.rowid_, record.values_, record.changed_);
    else
        record.rowid_ = writer.insert(record.values_);
    // The flags are cleared only after the write succeeds; a throwing insert leaves rowid at 0 and
    // every flag as it was.
    record.changed_.assign(record.changed_.size(), false);
}

bool removeRecord(Session &session, const Record &record)
{
    // A record never written has no rowid to delete, so this throws instead of returning false.
    if (!record.isStored())
        throw ProgrammingError(QStringLiteral("Table « %1 » : suppression d'un enregistrement jamais écrit")
                                   .arg(record.definition().name));
    return RecordWriter::of(session, record.definition())->remove(record.rowid());
}

} // namespace corvane::data
