#pragma once

#include <QString>

#include <stdexcept>

namespace corvane::data {

// A mistake of the program itself: a table or field name that does not
// exist, a cursor used in a state that does not allow the operation. It is
// no fault of the data and no officer can act on it, so it is not a
// StoreError: no message box catches it, and a test that meets it fails.
class ProgrammingError : public std::logic_error {
public:
    explicit ProgrammingError(const QString &what);
};

// A failure of the store, with a French message an officer can read.
class StoreError : public std::runtime_error {
public:
    enum class Kind {
        General,
        Busy,     // the data are opened by another running copy
        Damaged,  // not a database, or a damaged one
        ReadOnly, // the folder or the file cannot be written
        DiskFull,
        KeyViolation,
        RequiredField,
        NewerVersion,
        NotDataFolder, // a folder that holds other files but no data file
    };

    StoreError(Kind kind, const QString &message, int code = 0);

    Kind kind() const { return kind_; }
    int code() const { return code_; }
    QString message() const { return message_; }

private:
    Kind kind_;
    int code_;
    QString message_;
};

// The data file cannot be used: damaged, or not a data file at all. Says
// what to do about it.
StoreError damagedFileError(const QString &path, int code = 0);

// The data cannot be written: `file` is read-only (when not empty), else
// `folder` is.
StoreError readOnlyDataError(const QString &file, const QString &folder);

// Posting a record whose key already exists. The record stays in editing.
class KeyViolation : public StoreError {
public:
    static constexpr int Code = 9729;
    explicit KeyViolation(const QString &table);
    QString table() const { return table_; }

private:
    QString table_;
};

// Writing back a record that was deleted meanwhile.
StoreError recordGone(const QString &table);

// Posting a record with an empty required field. The record stays in editing.
class RequiredFieldMissing : public StoreError {
public:
    RequiredFieldMissing(const QString &table, const QString &field, const QString &label);
    QString table() const { return table_; }
    QString field() const { return field_; }

private:
    QString table_;
    QString field_;
};

} // namespace corvane::data
