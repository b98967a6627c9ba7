/*
 * Exercises the travel-expense sheet windows. The fixture sets a single bank account, adds one
 * player and creates one Postes category flagged TypeD. One test types a sheet into the edit
 * dialog and checks its computed totals. It then books the sheet into the expense ledger, is
 * refused removal while the entry is reconciled, and removes it once cleared. The other test
 * stores a sheet directly in Deplacements and checks the list's landscape report columns and its
 * xlsx export.
 */
#include "finances/ui/TravelWindows.h"

#include "data/AppFolders.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "finances/Entry.h"
#include "tests/support/FormTyping.h"
#include "tests/support/FreshData.h"
#include "tests/support/Printers.h"
#include "tests/support/XlsxReader.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using Action = ui::ListWindow::Action;
using finances::EntryKind;

namespace {

// Non-breaking space then euro sign: the suffix the printed sheet puts after an amount.
const QString Euro = QStringLiteral("\u00a0€");

using test::choose;
using test::type;

class TravelWindows : public ::testing::Test {
protected:
    TravelWindows()
    {
        // Only slot 1 is named; it is the account the first test picks as Compte.
        data::parametres().compte = {QString(), QStringLiteral("Banque"), QString(), QString(), QString(),
                                     QString()};
        fx.addPlayer(QStringLiteral("DUPONT"), QStringLiteral("Jean"));
        // Adds the category later picked as Poste; the TypeD flag is set on it.
        data::OpenedTable postes(md().table(QStringLiteral("Postes")));
        postes->append();
        postes->setValue(QStringLiteral("Poste"), QStringLiteral("Déplacements"));
        postes->setValue(QStringLiteral("TypeD"), true);
        postes->post();
    }
    data::ModuleData &md() { return fx.md(); }
    // Reads the expense ledger again on each call, so every check sees the state after the last
    // action.
    std::vector<finances::Entry> expenses()
    {
        return finances::entries(finances::ledger(md(), EntryKind::Expense));
    }
    test::FreshData fx;
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
};

TEST_F(TravelWindows, ASheetTypedIsTotalledBookedIntoTheLedgerAndTakenOutAgain)
{
    finances::TListeDeplacements list(md(), QLatin1Char('T'));
    list.show();
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("0 fiche de frais"));
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<finances::TEditDeplacement &>(d);
        ui::Form &f = w.form();
        // The date is set on the table directly instead of being typed into a date widget.
        w.table()->setValue(QStringLiteral("Date"), QDate(2025, 1, 18));
        choose(f, QStringLiteral("Nom"), QStringLiteral("DUPONT Jean"));
        type(f, QStringLiteral("Objet"), QStringLiteral("Tournoi de Vitre"));
        type(f, QStringLiteral("Kilometres"), QStringLiteral("120"));
        // Both comma and dot decimals are accepted: 0,30 here and 2.50 two lines down.
        type(f, QStringLiteral("Prix unitaire"), QStringLiteral("0,30"));
        type(f, QStringLiteral("Autres frais 1"), QStringLiteral("5"));
        type(f, QStringLiteral("Autres frais 2"), QStringLiteral("2.50"));
        // 120 km at 0,30 gives 36,00.
        EXPECT_EQ(f.get<QLineEdit>(QStringLiteral("Prix total"))->text(), QStringLiteral("36,00"));
        // 36,00 plus other costs of 5 and 2,50 gives 43,50.
        EXPECT_EQ(f.get<QLineEdit>(QStringLiteral("Montant global"))->text(), QStringLiteral("43,50"));
        EXPECT_FALSE(w.bookingButton()->isEnabled()) << "no payment date, account nor category yet";
        w.table()->setValue(QStringLiteral("Date reglement"), QDate(2025, 1, 25));
        choose(f, QStringLiteral("Compte"), QStringLiteral("Banque"));
        choose(f, QStringLiteral("Poste"), QStringLiteral("Déplacements"));
        ASSERT_TRUE(w.bookingButton()->isEnabled());
        EXPECT_EQ(w.bookingButton()->text(), QStringLiteral("Ajouter l'écriture en comptabilité"));

        w.bookingButton()->click(); // posts the sheet, then books it
        // Booking posts the sheet first, so the table is no longer in edit mode.
        EXPECT_FALSE(w.table()->isEditing());
        EXPECT_EQ(w.bookingButton()->text(), QStringLiteral("Retirer l'écriture de la comptabilité"));
        ASSERT_EQ(expenses().size(), 1u);
        EXPECT_EQ(expenses().front().amount, data::Money::fromDouble(43.5));
        // The ledger entry's num matches the sheet's Num field; this links the two records.
        EXPECT_EQ(expenses().front().num, w.table()->asInt(QStringLiteral("Num")));

        // The printed sheet says what the window shows.
        const auto doc = finances::makeTQEditDeplacement(*w.table())->layout();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_TRUE(doc.pages.front().contains(QStringLiteral("43,50") + Euro));
        EXPECT_TRUE(doc.pages.front().contains(QStringLiteral("DUPONT Jean")));

        // Pointed in the ledger, the expense cannot be taken out.
        finances::Entry e = expenses().front();
        // Marking the entry reconciled is what the removal below must refuse.
        e.rapprochement = QStringLiteral("R");
        finances::updateEntry(md(), e);
        w.bookingButton()->click();
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral(
                      "Impossible de supprimer cette dépense.\nElle figure sur votre relevé bancaire.")});
        EXPECT_EQ(expenses().size(), 1u);
        // Once the mark is cleared, the same click removes the expense.
        e.rapprochement.clear();
        finances::updateEntry(md(), e);
        w.bookingButton()->click();
        EXPECT_TRUE(expenses().empty());
        EXPECT_EQ(w.bookingButton()->text(), QStringLiteral("Ajouter l'écriture en comptabilité"));
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    // The sheet itself stays after its expense is removed.
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("1 fiche de frais"));
    list.quitButton()->click();
}

// Stores a sheet directly in the table, totals included (120 × 0.3 = 36, with no other costs),
// without going through the edit window.
TEST_F(TravelWindows, TheListPrintsAndExportsItsSheets)
{
    {
        data::OpenedTable t(md().table(QStringLiteral("Deplacements")));
        t->append();
        t->setValue(QStringLiteral("Date"), QDate(2025, 1, 18));
        t->setValue(QStringLiteral("Nom"), QStringLiteral("DUPONT Jean"));
        t->setValue(QStringLiteral("Objet"), QStringLiteral("Tournoi"));
        t->setValue(QStringLiteral("Kilometres"), 120);
        t->setValue(QStringLiteral("Prix unitaire"), 0.3);
        t->setValue(QStringLiteral("Prix total"), 36.0);
        t->setValue(QStringLiteral("Montant global"), 36.0);
        t->post();
    }
    finances::TListeDeplacements list(md(), QLatin1Char('T'));
    list.show();
    const auto doc = finances::makeTQdeplacements(*list.currentTable())->layout();
    EXPECT_EQ(doc.setup.orientation, QPageLayout::Landscape);
    // Twelve column headers make up the report's header band.
    EXPECT_EQ(doc.pages.front().texts(core::report::BandKind::ColumnHeader),
              (QStringList{"Date", "Nom", "Objet du déplacement", "Nb kim", "PU/km", "Total", "Autres 1",
                           "Autres 2", "Autres 3", "Montant global", "Compte", "Réglée"}));

    // Export writes the workbook into the Excel folder under a fixed file name.
    list.button(Action::Exporter)->click();
    const test::XlsxBook book = test::readXlsx(
        QDir(data::appFolders().fichiersExcel()).filePath(QStringLiteral("Frais de déplacements.xlsx")));
    const test::XlsxSheet &sheet = book.sheet(QStringLiteral("Frais déplacement"));
    EXPECT_EQ(sheet.text(QStringLiteral("A1")), QStringLiteral("Date"));
    // The export has more columns than the report; R is the cheque number column.
    EXPECT_EQ(sheet.text(QStringLiteral("R1")), QStringLiteral("N° de chèque"));
    EXPECT_EQ(sheet.text(QStringLiteral("E2")), QStringLiteral("120")) << "the distance as text";
    EXPECT_EQ(sheet.cell(QStringLiteral("K2")).number, 36.0);
    // The number format begins with the euro pattern; only that prefix is checked.
    EXPECT_TRUE(
        book.style(sheet, QStringLiteral("K2")).numberFormat.startsWith(QStringLiteral("#######.00 \"€\";")))
        << "amounts in euros";
    // This column is exported as text rather than as a boolean.
    EXPECT_EQ(sheet.text(QStringLiteral("M2")), QStringLiteral("Non"));
    // Data cells use an 8-point font.
    EXPECT_EQ(book.style(sheet, QStringLiteral("B2")).fontSize, 8.0);
    list.quitButton()->click();
}

} // namespace
