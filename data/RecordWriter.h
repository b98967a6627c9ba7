#pragma once

#include "data/TableDef.h"

#include <QVariant>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace corvane::data {

class Session;
class Statement;
class Table;

// One record written, as the cursors over its table take it in.
struct RowChange {
    enum class Kind { Inserted, Updated, Deleted };
    Kind kind;
    qint64 rowid = 0;
    double ordre = 0;                                    // of an inserted record
    std::shared_ptr<const std::vector<QVariant>> values; // none for a deletion
    std::vector<bool> fields;                            // those an update wrote; empty: every one
};

// The one write path of one table, shared by its cursors and by
// saveRecord/removeRecord: it keeps the store's rules (required fields,
// keys, a record deleted meanwhile, the table's modification stamp), says
// them with the same French texts whoever writes, and tells the other open
// cursors over the table which record changed so that they follow without
// reading the table again.
class RecordWriter {
public:
    // The writer of the table `def` describes, kept by the session and its
    // statements prepared once.
    static std::shared_ptr<RecordWriter> of(Session &session, const TableDef &def);
    RecordWriter(Session &session, const TableDef &def);
    ~RecordWriter();
    RecordWriter(const RecordWriter &) = delete;
    RecordWriter &operator=(const RecordWriter &) = delete;

    const TableDef &definition() const { return def_; }
    // Whether records written for one description read right in the other.
    static bool sameFields(const TableDef &a, const TableDef &b);
    // The values of a new record: every field empty but those with a default.
    static std::vector<QVariant> newValues(const TableDef &def);
    // Throws RequiredFieldMissing for the first empty required field.
    void checkRequired(const std::vector<QVariant> &values) const;

    // Each writes inside the caller's transaction (one statement: all of it
    // or nothing), or in its own. `origin`, the
    // cursor that writes, places the record itself and is not told.
    // Throws RequiredFieldMissing or KeyViolation; nothing is written then.
    // Without `ordre` the record comes last in the order of entry.
    qint64 insert(const std::vector<QVariant> &values, std::optional<double> ordre = {},
                  Table *origin = nullptr);
    // Writes the fields `fields` marks (every one when it marks none), so
    // that a field changed elsewhere meanwhile keeps its value. Also throws
    // StoreError when the record is gone.
    void update(qint64 rowid, const std::vector<QVariant> &values, const std::vector<bool> &fields = {},
                Table *origin = nullptr);
    // False when the record was already gone.
    bool remove(qint64 rowid, Table *origin = nullptr);

private:
    void run(Statement &st);
    void tell(RowChange change, Table *origin);
    Statement &statement(std::unique_ptr<Statement> &slot, const std::function<QString()> &sql);

    Session &session_;
    TableDef def_;
    std::unique_ptr<Statement> insert_, remove_, lastOrdre_;
    std::map<std::vector<bool>, std::unique_ptr<Statement>> updates_; // by the fields written
};

} // namespace corvane::data
