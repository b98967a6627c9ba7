/*
 * Tests the ledger rules around the Recettes and Depenses tables: totals and balance texts, the
 * refusal of a deletion and which fields lock for an entry, the checks made before a row is
 * posted, and the category and account choices offered. Most of these functions read the current
 * row of an OpenedTable cursor, so each test locates the entry by its Num before asking. A
 * BeforePost hook shows the order a new row needs: postRefusal first, then numberNewEntry, so a
 * row refused by the checks draws no number, while a store refusal after numbering hands its
 * number back.
 */
#include "finances/Ledger.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/OperationNumbers.h"
#include "data/Parametres.h"
#include "data/StoreError.h"
#include "finances/ReservedWords.h"
#include "tests/finances/EntryFixture.h"
#include "tests/support/FreshData.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using finances::Entry;
using finances::EntryKind;

namespace {

class Ledger : public ::testing::Test {
protected:
    data::ModuleData &md() { return fx.md(); }
    // Amounts are given in hundredths of a euro and multiplied by 100 into Money units of a
    // ten-thousandth, so 10000 gives 100,00 €.
    Entry post(EntryKind kind, const QString &libelle, qint64 cents,
               const QString &poste = QStringLiteral("Divers"), bool reconciled = false, bool onSlip = false)
    {
        return test::postTestEntry(md(), kind, libelle, data::Money::fromUnits(cents * 100), poste,
                                   reconciled, onSlip);
    }
    test::FreshData fx;
};

TEST_F(Ledger, TotalsAddUpEachKindItsPointedPartAndBothBalances)
{
    post(EntryKind::Receipt, QStringLiteral("r1"), 10000, QStringLiteral("Divers"), true);
    post(EntryKind::Receipt, QStringLiteral("r2"), 5000);
    post(EntryKind::Expense, QStringLiteral("d1"), 3000, QStringLiteral("Divers"), true);
    post(EntryKind::Expense, QStringLiteral("d2"), 2000);
    data::OpenedTable recettes(md().table(QStringLiteral("Recettes")));
    data::OpenedTable depenses(md().table(QStringLiteral("Depenses")));
    // Receipts of 100 and 50 with 100 reconciled, and expenses of 30 and 20 with 30 reconciled,
    // give a balance of 150 − 50 = 100 and a reconciled balance of 100 − 30 = 70.
    const finances::LedgerTotals t = finances::ledgerTotals(*recettes, *depenses);
    // Money formatting puts a non-breaking space before the euro sign.
    EXPECT_EQ(t.receipts.format(), QStringLiteral("150,00\u00a0€"));
    EXPECT_EQ(t.reconciledReceipts.format(), QStringLiteral("100,00\u00a0€"));
    EXPECT_EQ(t.expenses.format(), QStringLiteral("50,00\u00a0€"));
    EXPECT_EQ(t.reconciledExpenses.format(), QStringLiteral("30,00\u00a0€"));
    EXPECT_EQ(finances::balanceText(t), QStringLiteral("Solde des recettes et dépenses: 100,00\u00a0€"));
    EXPECT_EQ(finances::reconciledBalanceText(t),
              QStringLiteral("dont soldes des rapprochées: 70,00\u00a0€"));
    EXPECT_EQ(finances::printedTotalText(EntryKind::Expense, t.expenses),
              QStringLiteral("Montant total des dépenses: 50,00\u00a0€"));
}

TEST_F(Ledger, DeletionRefusalsComeInOrderAndLocksFollowTheEntry)
{
    const QString bank =
        QStringLiteral("Impossible de supprimer cette recette.\rElle figure sur votre relevé bancaire.");
    const QString fee =
        QStringLiteral("Impossible de supprimer cette recette, elle est générée automatiquement.\r"
                       "Vous devez passez par la fiche Joueur et annuler sa ou ses cotisation(s).");
    const QString opening =
        QStringLiteral("Impossible de supprimer cette dépense, elle a été générée "
                       "automatiquement\rlors du changement de saison et elle sert notamment "
                       "lors du bilan.");
    const QString bankExpense =
        QStringLiteral("Impossible de supprimer cette dépense.\rElle figure sur votre relevé bancaire.");
    const QString slip =
        QStringLiteral("Impossible de supprimer cette recette.\rElle figure sur un bordereau de remise.");
    // Each case posts one entry of the given kind, category and flags, then checks the deletion
    // refusal, empty when deletion is allowed, and the five locks in the order of the field's
    // note.
    struct Case {
        EntryKind kind;
        QString poste;
        bool reconciled, onSlip;
        QString refusal;
        finances::EntryLocks locks; // date, amount, compte, libelle, poste
    };
    // A reconciled fee receipt gets the bank-statement refusal rather than the fee one; a
    // reconciled opening expense leaves only the amount open, an unreconciled one locks only its
    // category; a slip receipt locks amount and account; a plain receipt locks nothing.
    const QList<Case> cases{
        {EntryKind::Receipt, finances::FeeCategory, true, false, bank, {true, true, true, true, true}},
        {EntryKind::Receipt, finances::FeeCategory, false, false, fee, {true, true, true, true, true}},
        {EntryKind::Expense,
         finances::OpeningBalanceCategory,
         true,
         false,
         bankExpense,
         {true, false, true, true, true}},
        {EntryKind::Expense,
         finances::OpeningBalanceCategory,
         false,
         false,
         opening,
         {false, false, false, false, true}},
        {EntryKind::Receipt, QStringLiteral("Divers"), false, true, slip, {false, true, true, false, false}},
        {EntryKind::Receipt, QStringLiteral("Divers"), false, false, {}, {}},
        // Expenses have no fee rule (the category is not one of theirs).
        {EntryKind::Expense, finances::FeeCategory, false, false, {}, {true, true, true, true, true}},
    };
    // k is incremented while building the wording, so the value streamed with a failure is the
    // one-based case number.
    int k = 0;
    for (const Case &c : cases) {
        const Entry e =
            post(c.kind, QStringLiteral("cas %1").arg(k++), 1000, c.poste, c.reconciled, c.onSlip);
        // ledgerTable gives the table name for the kind, so receipts and expenses are read from
        // their own tables.
        data::OpenedTable t(md().table(finances::ledgerTable(c.kind)));
        ASSERT_TRUE(t->locate(QStringLiteral("Num"), {e.num}));
        EXPECT_EQ(finances::deletionRefusal(c.kind, *t), c.refusal) << k;
        const finances::EntryLocks l = finances::entryLocks(c.kind, *t);
        EXPECT_EQ(l.date, c.locks.date) << k;
        EXPECT_EQ(l.amount, c.locks.amount) << k;
        EXPECT_EQ(l.compte, c.locks.compte) << k;
        EXPECT_EQ(l.libelle, c.locks.libelle) << k;
        EXPECT_EQ(l.poste, c.locks.poste) << k;
    }
    EXPECT_EQ(finances::deletionQuestion(EntryKind::Expense),
              QStringLiteral("Etes-vous sûr de vouloir supprimer cette dépense"));

    // The opening balance the wizard writes is flagged as on a slip only to
    // keep it off the slips: on none, its amount stays correctable.
    Entry wizardOpening;
    wizardOpening.kind = EntryKind::Receipt;
    wizardOpening.date = QDate(2024, 7, 1);
    wizardOpening.poste = finances::OpeningBalanceCategory;
    wizardOpening.libelle = QStringLiteral("Reste en fin de saison précédente");
    wizardOpening.compte = QStringLiteral("Banque");
    wizardOpening.amount = data::Money::fromUnits(1250 * 10000);
    wizardOpening.nomDuPayeur = QStringLiteral("Aucun");
    wizardOpening.rapprochement = finances::ReconciledMark;
    wizardOpening.surBordereauBanque = true;
    finances::postEntry(md(), wizardOpening);
    data::OpenedTable recettes(md().table(QStringLiteral("Recettes")));
    ASSERT_TRUE(recettes->locate(QStringLiteral("Num"), {wizardOpening.num}));
    // Though flagged on a slip, this entry is not counted as on one, so the refusal is the
    // bank-statement one and only the amount stays open.
    EXPECT_FALSE(finances::isOnDepositSlip(*recettes));
    EXPECT_EQ(finances::deletionRefusal(EntryKind::Receipt, *recettes), bank);
    const finances::EntryLocks l = finances::entryLocks(EntryKind::Receipt, *recettes);
    EXPECT_TRUE(l.date && l.compte && l.libelle && l.poste);
    EXPECT_FALSE(l.amount);
}

TEST_F(Ledger, APostIsRefusedBeforeTheStoreAndItsNumberComesWithIt)
{
    data::OpenedTable t(md().table(QStringLiteral("Depenses")));
    // Refusal comes before numbering, so the counter only moves for a row that passed every check.
    const int hook = t->addHook(data::Table::Event::BeforePost, [this](data::Table &d) {
        const QString refusal = finances::postRefusal(EntryKind::Expense, d);
        if (!refusal.isEmpty())
            throw std::runtime_error(refusal.toStdString());
        finances::numberNewEntry(md(), d);
    });
    const int start = data::nextOperationNumber(md());
    t->append();
    // The defaults leave the category empty and the amount not positive, but fill the account,
    // which is why the account is cleared by hand to reach that check.
    finances::setNewEntryDefaults(*t, EntryKind::Expense, QStringLiteral("Banque"), QDate(2024, 9, 1));
    t->setValue(QStringLiteral("Libelle"), QStringLiteral("Volants"));
    // Returns an empty string when post threw exactly the expected text, the other text when it
    // threw something else, and "posted" when nothing was thrown, so each check compares against
    // empty.
    auto refusedWith = [&](const QString &text) {
        try {
            t->post();
        } catch (const std::runtime_error &e) {
            const QString said = QString::fromStdString(e.what());
            return said == text ? QString() : said;
        }
        return QStringLiteral("posted");
    };
    EXPECT_EQ(refusedWith(QStringLiteral("Vous devez choisir le poste d'affectation de cette dépense.")),
              QString());
    t->setValue(QStringLiteral("Poste"), QStringLiteral("Matériel"));
    t->setValue(QStringLiteral("Compte"), QString());
    EXPECT_EQ(refusedWith(QStringLiteral("Vous devez choisir le compte de cette dépense.")), QString());
    t->setValue(QStringLiteral("Compte"), QStringLiteral("Banque"));
    EXPECT_EQ(refusedWith(QStringLiteral("Vous devez mettre un montant de dépense positif !")), QString());
    t->setValue(QStringLiteral("Montant depense"), 12.5);
    // An expense posts with no payer name; only receipts require one.
    t->setValue(QStringLiteral("Nom du payeur"), QString());
    EXPECT_EQ(data::nextOperationNumber(md()), start) << "nothing drawn by the refusals";
    t->post();
    EXPECT_EQ(t->asInt(QStringLiteral("Num")), start);
    // The unused receipt amount is stored as an empty Money, and Genre is filled from the kind.
    EXPECT_EQ(t->asMoney(QStringLiteral("Montant recette")), data::Money());
    EXPECT_EQ(t->asString(QStringLiteral("Genre")), finances::ExpenseGenre);

    // A duplicate refused by the store gives its number back.
    t->append();
    finances::setNewEntryDefaults(*t, EntryKind::Expense, QStringLiteral("Banque"), QDate(2024, 9, 1));
    t->setValue(QStringLiteral("Libelle"), QStringLiteral("Volants"));
    t->setValue(QStringLiteral("Poste"), QStringLiteral("Matériel"));
    t->setValue(QStringLiteral("Montant depense"), 3.0);
    // Same date, wording, category and account as the row just posted, so the store refuses it
    // after numbering; cancel drops the row and the counter stays at start + 1, the number drawn
    // being given back.
    EXPECT_THROW(t->post(), data::KeyViolation);
    t->cancel();
    EXPECT_EQ(data::nextOperationNumber(md()), start + 1);
    // The hook captures this fixture, so it is taken off before the test ends.
    t->removeHook(hook);
}

TEST_F(Ledger, ChoicesNeverOfferTheFeesAndSkipUnnamedAccounts)
{
    {
        // Adds a receipt category, then makes every category usable for expenses too, so that
        // leaving out the fee category can only come from categoryChoices and not from the type
        // flags.
        data::OpenedTable postes(md().table(QStringLiteral("Postes")));
        postes->append();
        postes->setValue(QStringLiteral("Poste"), QStringLiteral("Matériel"));
        postes->setValue(QStringLiteral("TypeR"), true);
        postes->post();
        for (postes->first(); !postes->eof(); postes->next()) {
            postes->edit();
            postes->setValue(QStringLiteral("TypeD"), true);
            postes->post();
        }
    }
    for (EntryKind kind : {EntryKind::Receipt, EntryKind::Expense}) {
        const QStringList offered = finances::categoryChoices(md(), kind);
        EXPECT_FALSE(offered.isEmpty());
        EXPECT_FALSE(offered.contains(finances::FeeCategory));
    }
    data::Parametres p;
    // Six account slots; empty ones are skipped and the named ones keep their order.
    p.compte = {QString(), QStringLiteral("Banque"), QString(), QStringLiteral("Caisse"), QString(),
                QString()};
    EXPECT_EQ(finances::accountChoices(p), (QStringList{QStringLiteral("Banque"), QStringLiteral("Caisse")}));
}

} // namespace
