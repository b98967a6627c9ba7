#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvane::data {

class Session;

// A consistent copy of the whole data file of `source`, as last committed,
// into the file `target`, made with SQLite's online backup. The copy is
// written beside `target` under another name and takes its place only once
// complete, so a failure leaves whatever was at `target` as it was.
// `progress(pages copied, pages in all)` is called as it goes and may throw
// to stop the copy. Throws StoreError.
void copyDataFile(Session &source, const QString &target,
                  const std::function<void(int done, int total)> &progress = {});

struct TableCopyStep {
    QString table;
    int index = 0;      // from 0
    int count = 0;      // tables to copy in all
    qint64 records = 0; // in this table
};

// Copies every table of `from`, except those of `leftOut` (names in any
// case), into `to`: definition, records in their order, and the table's
// modification stamp; a table of the same name in `to` is replaced, the
// others are kept. One transaction on `to`: an error, a stop asked by
// `progress` (by throwing), or the end of the process leave `to` as it was.
// `progress` is called before each table. Returns the records copied.
qint64 copyTables(Session &from, Session &to, const QStringList &leftOut = {},
                  const std::function<void(const TableCopyStep &)> &progress = {});

} // namespace corvane::data
