/*
 * Drives the cheque and cash remittance-slip windows the way a user would, with callbacks pushed
 * on the scripted modals before the button that opens each edit dialog. The fixture loads the
 * parametres with one bank account and one cash account. It then posts three receipts: two to the
 * bank and one to the cash. Each test opens a slip list, acts on the dialog that Ajouter opens,
 * and then checks the list counter, the Piece number written back to the ticked receipts, the
 * printed pages or the stored slip. The global parametres are copied before anything changes them
 * and are restored when the fixture is destroyed.
 */
#include "finances/ui/SlipWindows.h"

#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "finances/Entry.h"
#include "outputs/report/PrintSink.h"
#include "tests/support/FreshData.h"
#include "tests/support/Printers.h"
#include "ui/CheckPanel.h"
#include "ui/FieldStepper.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QLabel>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using Action = ui::ListWindow::Action;
using finances::SlipKind;

namespace {

// Put into account slot 1 of the parametres; the cheque slip offers only the receipts posted to
// it.
const QString Bank = QStringLiteral("Compte courant");
// Put into slot 2 and also made the first caisse, so the cash slip offers the receipts posted to
// it.
const QString Cash = QStringLiteral("CAISSE");

class SlipWindows : public ::testing::Test {
protected:
    SlipWindows()
        : saved_(data::parametres())
    {
        data::chargeParametres(md());
        data::Parametres &p = md().parametres();
        // Only slots 1 and 2 of the six account names are filled; the others stay empty.
        p.compte = {QString(), Bank, Cash, QString(), QString(), QString()};
        p.premiereCaisse = Cash;
        p.secondeCaisse.clear();
        // With preview off and nombre at 1, each Imprimer click is expected to record exactly one
        // job, which the count of two jobs after two clicks relies on.
        p.previsualisation = false;
        p.nombre = 1;
        // The two bank receipts add up to 30 + 45.5 = 75.50, the Montant the cheque slip shows
        // once both are ticked.
        receive(QStringLiteral("MARTIN Paul"), 30.0, Bank);
        receive(QStringLiteral("DURAND Léa"), 45.5, Bank);
        // 43.5 is the amount the cash test's note and coin counts must match to avoid the warning.
        receive(QStringLiteral("Buvette"), 43.5, Cash);
    }
    // Writes back the copy taken before FreshData and the constructor changed the global
    // parametres.
    ~SlipWindows() override { data::parametres() = saved_; }
    data::ModuleData &md() { return fx.md(); }
    // Posts one receipt with the payer as both libelle and Nom du payeur, so pieceOf can find it
    // again by payer.
    void receive(const QString &payer, double amount, const QString &compte)
    {
        finances::Entry e;
        // count_ gives each receipt its own day, in the order of the calls.
        e.date = QDate(2024, 10, 1 + count_++);
        e.poste = QStringLiteral("Divers");
        e.libelle = payer;
        e.compte = compte;
        e.amount = data::Money::fromDouble(amount);
        e.nomDuPayeur = payer;
        finances::postEntry(md(), e);
    }
    // Returns the Piece field of the first Recettes record whose Nom du payeur matches. The result
    // of first() is used directly, so a receipt with that payer must exist.
    QString pieceOf(const QString &payer)
    {
        return data::Query(md().session(), QStringLiteral("Recettes"))
            .where(QStringLiteral("Nom du payeur"), payer)
            .first()
            ->asString(QStringLiteral("Piece"));
    }
    // Types the slip number key by key into the Numero line edit, as a user would, so the form
    // reacts as it does to real typing.
    static void typeNumber(finances::TEditBordereau &w, const QString &number)
    {
        QTest::keyClicks(w.form().get<ui::FieldLineEdit>(QStringLiteral("Numero")), number);
    }

    // Declared first, so it is constructed before fx and copies the parametres untouched.
    data::Parametres saved_;
    test::FreshData fx;
    int count_ = 0;
    // Records the text of each message box and hands back answers queued by a test.
    ui::ScriptedMessages messages;
    // Hands each modal dialog that opens to the next pushed callback, in push order.
    ui::ScriptedModals modals;
};

TEST_F(SlipWindows, ANewChequeSlipIsNumberedTickedSavedAndPrinted)
{
    finances::TListeBorderBanque list(md(), QLatin1Char('T'));
    list.prepare();
    // No slips exist yet, so the counter starts at zero.
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("0 bordereau"));
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<finances::TEditBordereau &>(d);
        ui::CheckPanel *panel = w.checkPanel();
        ASSERT_EQ(panel->rowCount(), 2); // the cash receipt is not offered
        // No number yet: the tick is refused and undone.
        EXPECT_FALSE(panel->setChecked(0, true));
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("Vous devez donner d'abord un numéro de bordereau de remise")});
        EXPECT_FALSE(panel->row(0).checked);
        typeNumber(w, QStringLiteral("12"));
        // Once a number is typed, the same tick is accepted.
        EXPECT_TRUE(panel->setChecked(0, true));
        EXPECT_TRUE(panel->setChecked(1, true));
        EXPECT_EQ(panel->chosenTexts().size(), 2);
        // The amount is the sum of the ticked receipts, 30 + 45.5, written with a comma decimal
        // separator.
        EXPECT_EQ(w.form().get<ui::FieldLineEdit>(QStringLiteral("Montant"))->text(),
                  QStringLiteral("75,50"));
        // The receipts carry the number: it no longer changes.
        EXPECT_TRUE(w.form().isLocked(QStringLiteral("Numero")));
        // Handed in: the list is frozen.
        w.form().get<ui::FieldCheckBox>(QStringLiteral("Remis en banque"))->click();
        EXPECT_FALSE(panel->list()->isEnabled());
        // Quitting saves the slip; the list below counts it.
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    // Zero pending callbacks shows the dialog did open and consume the pushed script.
    EXPECT_EQ(modals.pending(), 0);
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("1 bordereau"));
    // The ticked receipt now carries the slip number. The cash receipt was never offered, so its
    // Piece stays empty.
    EXPECT_EQ(pieceOf(QStringLiteral("MARTIN Paul")), QStringLiteral("12"));
    EXPECT_TRUE(pieceOf(QStringLiteral("Buvette")).isEmpty());

    // Collects the print jobs issued while it is in scope, so nothing reaches a real printer.
    core::report::RecordedPrints prints;
    list.button(Action::Imprimer)->click();
    // Printing twice must give the same page, as the comparison of both documents below checks.
    list.button(Action::Imprimer)->click();
    ASSERT_EQ(prints.jobs(), 2);
    for (const auto &doc : prints.documents()) {
        const QStringList texts = doc.pages.at(0).texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("BORDEREAU DE REMISE DE CHEQUES")));
        EXPECT_TRUE(texts.contains(QStringLiteral("MARTIN Paul")));
        EXPECT_TRUE(texts.contains(QStringLiteral("DURAND Léa")));
        // Counts the two ticked cheques only.
        EXPECT_TRUE(texts.contains(QStringLiteral("Nb chèques: 2")));
        EXPECT_FALSE(texts.contains(QStringLiteral("Buvette")));
    }
    EXPECT_EQ(prints.documents()[0].pages.at(0).texts(), prints.documents()[1].pages.at(0).texts());

    // Handed in: refused deletion.
    messages.clear();
    list.button(Action::Supprimer)->click();
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(
        messages.texts().at(0).startsWith(QStringLiteral("Ce bordereau de remise a été remis en banque.")));
    // The refused deletion leaves the slip in place.
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("1 bordereau"));
}

TEST_F(SlipWindows, QuittingANewChequeSlipWithoutNumberCancelsThenCloses)
{
    finances::TListeBorderBanque list(md(), QLatin1Char('T'));
    list.prepare();
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<finances::TEditBordereau &>(d);
        w.quitButton()->click(); // the new slip is cancelled, the window stays
        // The first click only drops the unnumbered slip and keeps the dialog open.
        EXPECT_TRUE(w.isVisible());
        w.quitButton()->click(); // nothing left to cancel: it closes
    });
    list.button(Action::Ajouter)->click();
    EXPECT_EQ(modals.pending(), 0);
    // Nothing was saved, so the list still holds no slip.
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("0 bordereau"));
}

TEST_F(SlipWindows, CashSlipCountsNotesWithItsSteppersAndWarnsOfAMismatch)
{
    finances::TListeBorderEspeces list(md(), QLatin1Char('T'));
    list.prepare();
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<finances::TEditBordereau &>(d);
        // No counts are entered yet, so the total is zero.
        EXPECT_EQ(w.totalLabel()->text(), QStringLiteral("Total: 0"));
        typeNumber(w, QStringLiteral("12"));
        // Only the cash receipt is offered here; the cheque slip offered the other two.
        ASSERT_EQ(w.checkPanel()->rowCount(), 1);
        EXPECT_TRUE(w.checkPanel()->setChecked(0, true));
        // The steppers are looked up by object name; each holds a count, and the total is
        // recalculated on every change.
        auto *b20 = w.findChild<ui::FieldStepper *>(QStringLiteral("B20"));
        auto *p1 = w.findChild<ui::FieldStepper *>(QStringLiteral("P1"));
        auto *p050 = w.findChild<ui::FieldStepper *>(QStringLiteral("P050"));
        b20->selectAll();
        QTest::keyClicks(b20, QStringLiteral("2")); // typed, as a count is
        EXPECT_EQ(b20->value(), 2);
        // With two B20 and three P1 the total reads 43, as checked below.
        p1->stepBy(3);
        p050->stepDown(); // at 0 already: no change
        EXPECT_EQ(p050->value(), 0);
        EXPECT_EQ(w.totalLabel()->text(), QStringLiteral("Total: 43"));
        p050->stepUp();
        // One P050 step adds 0.5, which brings the total to 43,5, equal to the cash receipt.
        EXPECT_EQ(w.totalLabel()->text(), QStringLiteral("Total: 43,5"));
        p1->stepUp(); // one coin too many: warned of, saved all the same
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    EXPECT_EQ(modals.pending(), 0);
    // The extra coin makes the total 44,5 against the receipt's 43.5, which raises the single
    // mismatch warning.
    ASSERT_EQ(messages.texts().size(), 1);
    EXPECT_TRUE(messages.texts().at(0).startsWith(QStringLiteral("Le répartition en pièces et billets")));
    const auto slip = data::Query(md().session(), QStringLiteral("BEspeces")).first();
    ASSERT_TRUE(slip);
    // The count of 4 is stored as entered, despite the warning.
    EXPECT_EQ(slip->asInt(QStringLiteral("P1")), 4);
    EXPECT_EQ(slip->asInt(QStringLiteral("B20")), 2);
    // Ticking the cash receipt gave it the slip number, as with cheques.
    EXPECT_EQ(pieceOf(QStringLiteral("Buvette")), QStringLiteral("12"));
}

} // namespace
