#pragma once

#include "data/Money.h"
#include "data/TableDef.h"

#include <QDate>
#include <QHash>
#include <QTime>
#include <QVariant>

#include <optional>
#include <vector>

namespace corvane::data {

class Session;
class Statement;

// One stored record read by value: a copy of its fields, tied to no cursor.
// It can be changed and written back with saveRecord().
class Record {
public:
    // A new record of the table: every field empty but those with a default.
    explicit Record(const TableDef &def);

    const TableDef &definition() const { return def_; }
    qint64 rowid() const { return rowid_; } // 0 until stored
    bool isStored() const { return rowid_ != 0; }

    // An unknown field name throws ProgrammingError.
    QVariant value(const QString &field) const;
    bool isNull(const QString &field) const;
    QString asString(const QString &field) const { return value(field).toString(); }
    qint64 asInt(const QString &field) const { return value(field).toLongLong(); }
    double asDouble(const QString &field) const { return value(field).toDouble(); }
    Money asMoney(const QString &field) const { return Money::fromVariant(value(field)); }
    bool asBool(const QString &field) const { return value(field).toBool(); }
    QDate asDate(const QString &field) const { return value(field).toDate(); }
    QTime asTime(const QString &field) const { return value(field).toTime(); }

    // Normalised as a cursor does it (blanks, size, empty → null); a value
    // that cannot be the field's type throws StoreError.
    void setValue(const QString &field, const QVariant &value);
    void clear(const QString &field) { setValue(field, QVariant()); }

private:
    friend class Query;
    friend void saveRecord(Session &session, Record &record);
    struct Read {}; // values to come from the data file: no defaults
    Record(const TableDef &def, Read);
    int position(const QString &field) const;

    TableDef def_;
    std::vector<QVariant> values_;
    std::vector<bool> changed_; // by setValue since it was read or written
    qint64 rowid_ = 0;
};

// How a field is compared in a condition. Text compares as the keys do:
// exactly, and an empty text is the same as no text. The ordering
// comparisons are for numbers, amounts, dates and times; like a cursor's
// filter, they take an empty field as less than any value.
enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// Records of one table chosen by conditions on their fields, read straight
// from the data file: no cursor, and the table is never read whole when an
// index serves the conditions (a key, or a field marked `lookup()`). Reads
// see every write of the session, the open transaction's included; a record
// being edited on a cursor counts as it was before the edit.
//   Query(session, "Recettes").where("Num", 12).where("Poste", "Cotisations").first()
class Query {
public:
    // An unknown table throws ProgrammingError.
    Query(Session &session, const QString &table);
    // The record whose key fields, in the key's order, hold `values`.
    static Query byKey(Session &session, const QString &table, const QVariantList &values);

    // Every condition must hold. An unknown field, an ordering comparison of
    // text or against no value throws ProgrammingError.
    Query &where(const QString &field, const QVariant &value) { return where(field, Op::Equal, value); }
    Query &where(const QString &field, Op op, const QVariant &value);
    // The record stored at `rowid` (Record::rowid() of one read earlier).
    Query &whereRowid(qint64 rowid);

    // In order of entry.
    std::optional<Record> first() const;
    std::vector<Record> records() const;
    int count() const;
    bool exists() const { return first().has_value(); }
    // The amounts of a money field, each rounded to the nearest
    // ten-thousandth before it is added.
    Money sum(const QString &moneyField) const;

    // The same sums for each distinct value of `groupField`, in one pass of
    // the store: one group per value (text compared exactly, an empty text
    // the same as none), in the order each value was first entered.
    struct GroupSums {
        QVariant key;
        std::vector<Money> sums; // in the order of `moneyFields`
        int count = 0;           // records in the group
    };
    std::vector<GroupSums> sumsBy(const QString &groupField, const QStringList &moneyFields) const;

    // Appends the records found to `destination`, the fields both tables
    // have matched by name, in order of entry; returns how many. `renamed`
    // gives a destination field the source field of another name
    // ("Crédit" ← "Montant recette").
    int copyInto(const QString &destination, const QHash<QString, QString> &renamed = {}) const;

    // How SQLite runs first(), one step per line (tests check the index used).
    QString plan() const;

    const TableDef &definition() const { return def_; }

private:
    QString whereSql() const;
    QString selectSql(const QString &tail) const;
    void bindAll(Statement &st, int from = 1) const;
    std::vector<Record> read(const QString &tail) const;
    int moneyFieldIndex(const QString &field) const;

    Session &session_;
    TableDef def_;
    QStringList clauses_;
    QVariantList values_;
    // An equality on a key field is written as the key index holds it
    // (ifnull(field,'')); when the fields before it in the key are not all
    // given, that index cannot serve it and the plain form, which the
    // field's own lookup index can, is used instead.
    struct KeyEquality {
        int clause;
        int keyPosition;
        QString plain; // empty: no plain form (an empty or non-text value)
    };
    std::vector<KeyEquality> keyEqualities_;
};

// Writes a record: appended when it is new; otherwise the fields changed
// since it was read are rewritten in place (the others keep what was
// written meanwhile), inside the caller's transaction when there is one. Throws
// RequiredFieldMissing, KeyViolation (the record stays as it was, unstored
// when new), or StoreError when the record was deleted meanwhile. Open
// cursors over the table see the change; a hook placed on a cursor does not
// run.
void saveRecord(Session &session, Record &record);
// Deletes a stored record; false when it was already gone.
bool removeRecord(Session &session, const Record &record);

} // namespace corvane::data
