/*
 * Tests the player debts list: typing debts and credits in the record window, the Dette and Avoir
 * flags that records set on each player, deletion and the printed list. A positive amount is a
 * debt, a negative one a credit, and 0 is refused. The fixture adds two players, and its helpers
 * either type a record through the Ajouter dialog or append one straight into Dettes. Rows
 * appended straight into Dettes do not set the flags by themselves, so syncDebtFlags must be
 * called before the flags are read. The flags helper reads both booleans from the Joueurs table by
 * name.
 */
#include "finances/ui/DebtWindows.h"

#include "data/OpenedTable.h"
#include "data/Query.h"
#include "finances/Debts.h"
#include "tests/support/FreshData.h"
#include "tests/support/Printers.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using Action = ui::ListWindow::Action;

namespace {

// The euro suffix as formatted amounts carry it, with a non-breaking space before the sign.
const QString Euro = QStringLiteral("\u00a0€");

class DebtWindows : public ::testing::Test {
protected:
    DebtWindows()
    {
        fx.addPlayer(QStringLiteral("DUPONT"), QStringLiteral("Jean"));
        fx.addPlayer(QStringLiteral("MARTIN"), QStringLiteral("Lucie"));
    }
    data::ModuleData &md() { return fx.md(); }
    // Returns the Dette and Avoir flags, in that order, for the first player with that surname.
    std::pair<bool, bool> flags(const QString &nom)
    {
        const auto r =
            data::Query(md().session(), QStringLiteral("Joueurs")).where(QStringLiteral("Nom"), nom).first();
        return {r->asBool(QStringLiteral("Dette")), r->asBool(QStringLiteral("Avoir"))};
    }
    // Writes one row to Dettes directly, without the window and without touching any player's
    // flags.
    void addDebt(const QString &name, double amount, const QString &raison, QDate date = QDate(2025, 3, 1))
    {
        data::OpenedTable t(md().table(QStringLiteral("Dettes")));
        t->append();
        t->setValue(QStringLiteral("Nom"), name);
        t->setValue(QStringLiteral("Date"), date);
        t->setValue(QStringLiteral("Montant"), amount);
        t->setValue(QStringLiteral("Raison"), raison);
        t->post();
    }
    // Types a debt in the record window opened by Ajouter.
    void typeDebt(finances::TListeDettes &list, int player, const QString &amount)
    {
        // The player and amount are captured by value because the queued lambda only runs once the
        // dialog opens.
        modals.push([&, player, amount](QDialog &d) {
            auto &w = dynamic_cast<finances::TEditDette &>(d);
            auto *joueur = w.form().get<ui::FieldComboBox>(QStringLiteral("Nom"));
            // setCurrentIndex does not emit activated, so the signal is sent by hand, as a user's
            // choice would send it.
            joueur->setCurrentIndex(player);
            emit joueur->activated(player);
            QTest::keyClicks(w.form().get<ui::FieldLineEdit>(QStringLiteral("Raison")),
                             QStringLiteral("Tournoi"));
            auto *montant = w.form().get<ui::FieldLineEdit>(QStringLiteral("Montant"));
            montant->selectAll();
            QTest::keyClicks(montant, amount);
            w.post();
            // A refused post leaves the record in edit mode; cancelling it lets the dialog close
            // without a pending record.
            if (w.table()->isEditing())
                w.table()->cancel();
            w.quitButton()->click();
        });
        list.button(Action::Ajouter)->click();
    }
    test::FreshData fx;
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
};

TEST_F(DebtWindows, ACreditAndADebtTypedSetTheirPlayersFlagsAndZeroIsRefused)
{
    finances::TListeDettes list(md(), QLatin1Char('T'));
    list.show();
    // The count reads "0 dette", in the singular, when the list is empty.
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("0 dette"));

    // An amount of 0 is neither a debt nor a credit, so it is refused with a warning and nothing
    // is added.
    typeDebt(list, 0, QStringLiteral("0"));
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Le montant doit être négatif (Avoir) ou positif (Dette) !")});
    EXPECT_EQ(messages.shown().front().kind, ui::MessageKind::Warning);
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("0 dette"));

    typeDebt(list, 0, QStringLiteral("-15"));
    typeDebt(list, 1, QStringLiteral("40,5"));
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("2 dettes"));
    // DUPONT's -15 sets only Avoir, and MARTIN's 40,5 sets only Dette.
    EXPECT_EQ(flags(QStringLiteral("DUPONT")), std::make_pair(false, true)) << "a credit: Avoir";
    EXPECT_EQ(flags(QStringLiteral("MARTIN")), std::make_pair(true, false)) << "a debt: Dette";
    list.quitButton()->click();

    // The data is reopened to check that the two records were written to storage and not only held
    // on screen.
    fx.reopen();
    EXPECT_EQ(data::Query(md().session(), QStringLiteral("Dettes")).count(), 2) << "kept after a restart";
}

TEST_F(DebtWindows, DeletingOneRecordRecomputesTheFlagsFromTheRecordsLeft)
{
    // The debt name is built from the surname and first name, and the list and messages show it as
    // "DUPONT Jean".
    const QString jean = finances::debtorName(QStringLiteral("DUPONT"), QStringLiteral("Jean"));
    addDebt(jean, 20, QStringLiteral("Maillot"));
    addDebt(jean, -5, QStringLiteral("Trop perçu"));
    // One debt and one credit for the same player set both flags at once.
    finances::syncDebtFlags(md());
    EXPECT_EQ(flags(QStringLiteral("DUPONT")), std::make_pair(true, true))
        << "any record counts, in any order";

    finances::TListeDettes list(md(), QLatin1Char('T'));
    list.show();
    ASSERT_TRUE(list.currentTable()->locate(QStringLiteral("Raison"), {QStringLiteral("Maillot")}));
    messages.answer(ui::Button::Yes);
    // Deleting first asks for confirmation with the player's name, and the Yes queued just before
    // answers it.
    list.button(Action::Supprimer)->click();
    EXPECT_EQ(messages.texts().value(0),
              QStringLiteral("Etes-vous sûr de vouloir supprimer\nla dette de DUPONT Jean ?"));
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("1 dette"));
    // After the 20 debt is gone, the -5 credit still sets Avoir, so the flags are recomputed from
    // the records left.
    EXPECT_EQ(flags(QStringLiteral("DUPONT")), std::make_pair(false, true)) << "the credit left still counts";

    messages.answer(ui::Button::Yes);
    // The record left is the credit, so this second deletion empties the list and clears both of
    // DUPONT's flags.
    list.button(Action::Supprimer)->click();
    EXPECT_EQ(flags(QStringLiteral("DUPONT")), std::make_pair(false, false));
    EXPECT_EQ(flags(QStringLiteral("MARTIN")), std::make_pair(false, false));
    list.quitButton()->click();
}

TEST_F(DebtWindows, ThePrintedListTotalsDebtsAndCreditsApart)
{
    addDebt(QStringLiteral("DUPONT Jean"), 20.5, QStringLiteral("Maillot"));
    addDebt(QStringLiteral("MARTIN Lucie"), 12, QStringLiteral("Volants"));
    addDebt(QStringLiteral("MARTIN Lucie"), -7.25, QStringLiteral("Trop perçu"));
    const finances::DebtTotals totals = finances::debtTotals(md());
    // Debts are 20,5 + 12 = 32,5; the single credit of -7,25 is totalled apart as 7,25.
    EXPECT_EQ(totals.debts, data::Money::fromDouble(32.5));
    EXPECT_EQ(totals.credits, data::Money::fromDouble(7.25)) << "printed as a positive figure";

    data::OpenedTable t(md().table(QStringLiteral("Dettes")));
    // The report prints the whole Dettes table opened just before, with the totals computed from
    // the same records.
    const auto doc = finances::makeTQdette(md(), *t)->layout();
    ASSERT_EQ(doc.pageCount(), 1);
    const auto &page = doc.pages.front();
    EXPECT_TRUE(page.contains(QStringLiteral("Liste des dettes et avoirs de joueurs")));
    EXPECT_TRUE(page.contains(QStringLiteral("32,50") + Euro));
    EXPECT_TRUE(page.contains(QStringLiteral("7,25") + Euro));
    EXPECT_TRUE(page.contains(QStringLiteral("3"))) << "the running number of the last line";
    EXPECT_EQ(page.texts(core::report::BandKind::ColumnHeader),
              (QStringList{QStringLiteral("N°"), QStringLiteral("Date"), QStringLiteral("Nom du joueur"),
                           QStringLiteral("Motif de la dette ou de l'avoir"), QStringLiteral("Montant")}));
}

} // namespace
