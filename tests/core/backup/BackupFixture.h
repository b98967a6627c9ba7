#pragma once

#include "data/Query.h"
#include "tests/support/FreshData.h"

#include <QDir>
#include <QTemporaryDir>

namespace corvane::test {

// A fresh club and a folder beside it to back it up into.
struct BackupFixture {
    FreshData club;
    QTemporaryDir elsewhere;
    QString target() const { return QDir(elsewhere.path()).filePath(QStringLiteral("cle")); }

    QString backupDate() const
    {
        auto r = data::Query(const_cast<FreshData &>(club).session(), QStringLiteral("Datexpor")).first();
        return r ? r->asDate(QStringLiteral("Date de sauvegarde")).toString(Qt::ISODate) : QString();
    }
};

} // namespace corvane::test
