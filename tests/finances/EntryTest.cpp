/*
 * Exercises posting, reading back, updating and removing single ledger entries, each test on its
 * own FreshData store. fullReceipt fills every Entry field so that sameEntry, which compares them
 * all including rowid, catches any column lost on the way to the store and back. The tests check
 * that posting hands out the next operation number only when the write succeeds, that the store
 * writes Genre from the kind, and that a caller's open transaction rolls back both the entry and
 * its number. A last case checks which texts count as the reconciliation mark.
 */
#include "finances/Entry.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/OperationNumbers.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "finances/ReservedWords.h"
#include "tests/support/FreshData.h"

#include <gtest/gtest.h>

using namespace corvane;
using finances::Entry;
using finances::EntryKind;

namespace {

// Every field is set to a non-default value so a dropped or swapped column shows in sameEntry;
// Money units are ten-thousandths of a euro, so 1205050 units divided by 10000 gives the amount in
// the inline note.
Entry fullReceipt()
{
    Entry e;
    e.date = QDate(2024, 9, 14);
    e.poste = finances::FeeCategory;
    e.libelle = QStringLiteral("Cotisation de MARTIN Léa");
    e.compte = QStringLiteral("Banque");
    e.amount = data::Money::fromUnits(1205050); // 120,505 €
    e.piece = QStringLiteral("P12");
    e.rapprochement = finances::ReconciledMark;
    e.divers = QStringLiteral("divers");
    e.nomDuPayeur = QStringLiteral("MARTIN Paul");
    e.surBordereauBanque = true;
    e.justificatif = true;
    e.activite = QStringLiteral("Licence Seniors");
    e.banque = QStringLiteral("Crédit Breton");
    e.numCheque = QStringLiteral("0012345");
    return e;
}

// Compares rowid as well, so the read-back comparison only holds if posting also filled the
// caller's rowid.
bool sameEntry(const Entry &a, const Entry &b)
{
    return a.kind == b.kind && a.date == b.date && a.poste == b.poste && a.libelle == b.libelle &&
           a.compte == b.compte && a.genre == b.genre && a.amount == b.amount && a.num == b.num &&
           a.piece == b.piece && a.rapprochement == b.rapprochement && a.divers == b.divers &&
           a.nomDuPayeur == b.nomDuPayeur && a.surBordereauBanque == b.surBordereauBanque &&
           a.justificatif == b.justificatif && a.activite == b.activite && a.banque == b.banque &&
           a.numCheque == b.numCheque && a.rowid == b.rowid;
}

class Entries : public ::testing::Test {
protected:
    data::ModuleData &md() { return fx.md(); }
    // Counts through the ledger on the test's session, so it also sees rows written inside a
    // transaction still open on it.
    int entryCount(EntryKind kind) { return finances::ledger(md(), kind).count(); }
    test::FreshData fx;
};

TEST_F(Entries, aPostedEntryIsNumberedAndReadsBackWhole)
{
    // Read before posting: postEntry must hand out exactly this number and advance the counter
    // past it.
    const int next = data::nextOperationNumber(md());
    Entry receipt = fullReceipt();
    finances::postEntry(md(), receipt);
    EXPECT_EQ(receipt.num, next);
    EXPECT_TRUE(receipt.isPosted());
    // Genre is written by the store from the kind, so the expected copy takes ReceiptGenre while
    // the posted object keeps its empty value.
    EXPECT_TRUE(receipt.genre.isEmpty()) << "the caller's value is left as given";

    const auto back = finances::entryByNumber(md(), EntryKind::Receipt, next, finances::FeeCategory);
    ASSERT_TRUE(back);
    Entry expected = receipt;
    expected.genre = finances::ReceiptGenre;
    EXPECT_TRUE(sameEntry(*back, expected));
    EXPECT_TRUE(back->isReconciled());
    // Lookup keys on kind, number and, when given, category: a different category or the other
    // ledger finds nothing.
    EXPECT_FALSE(finances::entryByNumber(md(), EntryKind::Receipt, next, QStringLiteral("Buvette")));
    EXPECT_FALSE(finances::entryByNumber(md(), EntryKind::Expense, next));

    // An expense: its own ledger and amount field, the other amount zero.
    Entry expense = fullReceipt();
    expense.kind = EntryKind::Expense;
    expense.poste = QStringLiteral("Volants");
    finances::postEntry(md(), expense);
    EXPECT_EQ(expense.num, next + 1);
    // Read straight from the Depenses table to see the stored columns: the unused receipt amount
    // is written as zero, not left null.
    data::OpenedTable depenses(md().table(QStringLiteral("Depenses")));
    ASSERT_TRUE(depenses->locate(QStringLiteral("Num"), {next + 1}));
    EXPECT_EQ(depenses->asMoney(QStringLiteral("Montant depense")), expense.amount);
    EXPECT_TRUE(depenses->asMoney(QStringLiteral("Montant recette")).isZero());
    EXPECT_FALSE(depenses->isNull(QStringLiteral("Montant recette")));
    EXPECT_EQ(depenses->asString(QStringLiteral("Genre")), finances::ExpenseGenre);
    // An entry that already has a number is refused rather than given a second one.
    EXPECT_THROW(finances::postEntry(md(), expense), data::ProgrammingError) << "posted twice";
}

TEST_F(Entries, aRefusedEntryGivesItsNumberBackAndWritesNothing)
{
    Entry first = fullReceipt();
    finances::postEntry(md(), first);
    // Taken after the first post, this is the number that each refused post below must leave
    // untouched.
    const int next = data::nextOperationNumber(md());

    Entry twin = fullReceipt(); // same date, category, wording and account
    // Same date, category, wording and account as the first receipt collide on the store's key.
    EXPECT_THROW(finances::postEntry(md(), twin), data::KeyViolation);
    Entry unnamed = fullReceipt();
    unnamed.libelle = QStringLiteral("Autre");
    unnamed.nomDuPayeur.clear();
    // With the wording changed the key is free, so this refusal comes only from the missing payer
    // name.
    EXPECT_THROW(finances::postEntry(md(), unnamed), data::RequiredFieldMissing);
    EXPECT_FALSE(twin.isPosted());
    EXPECT_EQ(twin.num, 0);
    // Neither refusal kept its number, and the receipt count stays at one.
    EXPECT_EQ(data::nextOperationNumber(md()), next);
    EXPECT_EQ(entryCount(EntryKind::Receipt), 1);

    // Inside the caller's transaction: its rollback takes entry and number.
    {
        // The transaction ends at the closing brace without a commit, and that rollback removes
        // the entry and returns the number drawn inside it.
        data::Session::Transaction tx(md().session());
        Entry other = fullReceipt();
        other.libelle = QStringLiteral("Autre");
        finances::postEntry(md(), other);
        EXPECT_EQ(other.num, next);
        EXPECT_EQ(entryCount(EntryKind::Receipt), 2);
    }
    EXPECT_EQ(data::nextOperationNumber(md()), next);
    EXPECT_EQ(entryCount(EntryKind::Receipt), 1);
}

TEST_F(Entries, updatedAndRemovedEntriesReachAnOpenCursor)
{
    data::OpenedTable recettes(md().table(QStringLiteral("Recettes")));
    Entry e = fullReceipt();
    finances::postEntry(md(), e);
    EXPECT_EQ(recettes->recordCount(), 1);

    // updateEntry accepts a negative amount and a cleared mark, and keeps the row's number.
    e.amount = data::Money::fromUnits(-5);
    e.rapprochement.clear();
    finances::updateEntry(md(), e);
    // The cursor opened before the post is moved back to its first row and reads the updated
    // values.
    recettes->first();
    EXPECT_EQ(recettes->asMoney(QStringLiteral("Montant recette")), data::Money::fromUnits(-5));
    EXPECT_EQ(recettes->asInt(QStringLiteral("Num")), e.num) << "the number is kept";
    EXPECT_FALSE(finances::firstEntry(finances::ledger(md(), EntryKind::Receipt))->isReconciled());

    // removeEntry returns true only when a row went; a second call on the same entry returns
    // false, and updating it then throws.
    EXPECT_TRUE(finances::removeEntry(md(), e));
    EXPECT_TRUE(recettes->isEmpty());
    EXPECT_FALSE(finances::removeEntry(md(), e));
    EXPECT_THROW(finances::updateEntry(md(), e), data::StoreError);
}

TEST(ReservedWords, theReconciledMark)
{
    // Only a single R, in either case and with surrounding spaces allowed, counts as reconciled;
    // empty text, another letter or a doubled mark do not.
    const std::pair<const char *, bool> cases[] = {
        {"R", true}, {"r", true}, {" R ", true}, {"", false}, {"X", false}, {"RR", false},
    };
    for (const auto &[mark, reconciled] : cases)
        EXPECT_EQ(finances::isReconciled(QString::fromUtf8(mark)), reconciled) << mark;
}

} // namespace
