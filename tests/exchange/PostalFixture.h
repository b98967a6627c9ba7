/*
 * Fixture for the postal code tests: SetUp clears the remembered département and sort so no test
 * starts from another's choice, and takes the club's Codepostaux table from a fresh data folder.
 * addTown leaves that table open or closed as it found it, and villes lists the towns of the rows
 * the table currently gives, filter included.
 */
#pragma once

#include "data/ModuleData.h"
#include "data/Table.h"
#include "exchange/PostalCodes.h"
#include "tests/support/FreshData.h"

#include <QAbstractButton>
#include <QSettings>

#include <gtest/gtest.h>

namespace corvane::test {

// A fresh data folder (the national list seeded, the club's list empty)
// with helpers to fill the club's list and find buttons.
class PostalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QSettings().remove(QStringLiteral("RecupCode"));
        QSettings().remove(QStringLiteral("RecupCodeTri"));
        codes = fresh.md().table(QStringLiteral("Codepostaux"));
    }

    void addTown(const QString &code, const QString &ville, const QString &departement)
    {
        const bool wasOpen = codes->isActive();
        codes->open();
        codes->append();
        codes->setValue(QStringLiteral("Code postal"), code);
        codes->setValue(QStringLiteral("Ville"), ville);
        codes->setValue(QStringLiteral("Departement"), departement);
        codes->setValue(QStringLiteral("Pays"), QStringLiteral("France"));
        codes->post();
        if (!wasOpen)
            codes->close();
    }

    QStringList villes()
    {
        QStringList out;
        const int v = codes->fieldIndex(QStringLiteral("Ville"));
        for (int row = 0; row < codes->recordCount(); ++row)
            out << codes->valueAt(row, v).toString();
        return out;
    }

    // Matches the full text, mnemonic '&' included, and returns nullptr when no button has it.
    static QAbstractButton *buttonByText(QWidget &w, const QString &text)
    {
        for (QAbstractButton *b : w.findChildren<QAbstractButton *>()) {
            if (b->text() == text)
                return b;
        }
        return nullptr;
    }

    FreshData fresh;
    // Owned by fresh's module data; it must be taken again after fresh is reopened.
    data::Table *codes = nullptr;
};

} // namespace corvane::test
