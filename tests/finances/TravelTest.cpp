/*
 * Tests travel-expense sheets: how their amounts are computed, and how a sheet is booked as an
 * expense entry and unbooked again. addSheet stores one settled sheet and returns its rowid.
 * bookTravel creates the expense and records its operation number on the sheet. unbookTravel
 * removes the expense, or returns a refusal message. The tests also check that a reconciled
 * expense cannot be removed, and that a duplicate booking changes neither the sheet nor the
 * operation counter.
 */
#include "finances/Travel.h"

#include "data/ModuleData.h"
#include "data/OpenedTable.h"
#include "data/OperationNumbers.h"
#include "data/Query.h"
#include "data/StoreError.h"
#include "finances/ReservedWords.h"
#include "tests/support/FreshData.h"

#include <gtest/gtest.h>

using namespace corvane;
using finances::Entry;
using finances::EntryKind;

namespace {

// A settled sheet of 120 km at 0,30 with 5 and 2,50 of other costs.
qint64 addSheet(data::ModuleData &md)
{
    // Travel amounts: 120 × 0,30 = 36 for mileage, plus 5 and 2,50 in other costs, gives 43,50
    // overall.
    data::OpenedTable t(md.table(QStringLiteral("Deplacements")));
    t->append();
    t->setValue(QStringLiteral("Date"), QDate(2025, 1, 18));
    t->setValue(QStringLiteral("Nom"), QStringLiteral("DUPONT Jean"));
    t->setValue(QStringLiteral("Objet"), QStringLiteral("Tournoi de Vitré"));
    t->setValue(QStringLiteral("Kilometres"), 120);
    t->setValue(QStringLiteral("Prix unitaire"), 0.30);
    t->setValue(QStringLiteral("Autres frais 1"), 5.0);
    t->setValue(QStringLiteral("Autres frais 2"), 2.5);
    // Fills the computed amount fields from the inputs before the payment details are set and the
    // sheet is stored.
    finances::recomputeTravel(*t);
    t->setValue(QStringLiteral("Date reglement"), QDate(2025, 1, 25));
    t->setValue(QStringLiteral("Compte"), QStringLiteral("Banque"));
    t->setValue(QStringLiteral("Poste"), QStringLiteral("Déplacements"));
    t->setValue(QStringLiteral("Numero piece"), QStringLiteral("F-12"));
    t->post();
    // The rowid of the stored row identifies the sheet in every later query.
    return t->bookmark().rowid;
}

data::Record sheet(data::ModuleData &md, qint64 rowid)
{
    // Reads the sheet back from the store, so each check sees what was stored rather than the
    // cursor's copy.
    return *data::Query(md.session(), QStringLiteral("Deplacements")).whereRowid(rowid).first();
}

TEST(Travel, TheMileageAndTheTotalComeFromTheFiveInputs)
{
    // Here the last input is 0, so it adds nothing to the total.
    const finances::TravelAmounts a = finances::travelAmounts(120, 0.30, 5, 2.5, 0);
    EXPECT_EQ(a.prixTotal, 36.0);
    EXPECT_EQ(a.montantGlobal, 43.5);
}

TEST(Travel, BookedThenRemovedTheExpenseFollowsTheSheet)
{
    test::FreshData fx;
    data::ModuleData &md = fx.md();
    const qint64 rowid = addSheet(md);
    EXPECT_EQ(sheet(md, rowid).asDouble(QStringLiteral("Montant global")), 43.5);
    // Read before booking: the number the booking will use.
    const int number = data::nextOperationNumber(md);

    // The booked sheet must be flagged as booked and carry the operation number read just before.
    finances::bookTravel(md, rowid);
    const data::Record booked = sheet(md, rowid);
    EXPECT_TRUE(booked.asBool(QStringLiteral("En compta")));
    EXPECT_EQ(booked.asInt(QStringLiteral("Num")), number);
    const auto e = finances::entryByNumber(md, EntryKind::Expense, number);
    ASSERT_TRUE(e);
    // The expense date is the payment date, not the date of the trip.
    EXPECT_EQ(e->date, QDate(2025, 1, 25)) << "the payment date";
    EXPECT_EQ(e->libelle, QStringLiteral("Remboursement frais de déplacement de DUPONT Jean"));
    EXPECT_EQ(e->amount, data::Money::fromDouble(43.5));
    EXPECT_EQ(e->nomDuPayeur, QStringLiteral("DUPONT Jean"));
    EXPECT_EQ(e->piece, QStringLiteral("F-12"));
    EXPECT_EQ(e->divers, QStringLiteral("Tournoi de Vitré"));
    EXPECT_TRUE(e->justificatif);

    // An empty string means the expense was removed.
    EXPECT_EQ(finances::unbookTravel(md, rowid), QString());
    EXPECT_FALSE(sheet(md, rowid).asBool(QStringLiteral("En compta")));
    EXPECT_EQ(sheet(md, rowid).asInt(QStringLiteral("Num")), number) << "the number stays on the sheet";
    EXPECT_FALSE(finances::entryByNumber(md, EntryKind::Expense, number));
}

TEST(Travel, APointedExpenseStaysAndADuplicateBooksNothing)
{
    test::FreshData fx;
    data::ModuleData &md = fx.md();
    const qint64 rowid = addSheet(md);
    finances::bookTravel(md, rowid);
    Entry e =
        *finances::entryByNumber(md, EntryKind::Expense, int(sheet(md, rowid).asInt(QStringLiteral("Num"))));
    // Marks the expense as reconciled against a bank statement, which is what makes the removal
    // refused.
    e.rapprochement = finances::ReconciledMark;
    finances::updateEntry(md, e);
    EXPECT_EQ(
        finances::unbookTravel(md, rowid),
        QStringLiteral("Impossible de supprimer cette dépense.\rElle figure sur votre relevé bancaire."));
    EXPECT_TRUE(sheet(md, rowid).asBool(QStringLiteral("En compta")));
    EXPECT_TRUE(finances::entryByNumber(md, EntryKind::Expense, e.num));

    // A second sheet for the same person paid the same day: the same expense, refused.
    const qint64 twin = addSheet(md);
    const int next = data::nextOperationNumber(md);
    EXPECT_THROW(finances::bookTravel(md, twin), data::KeyViolation);
    EXPECT_FALSE(sheet(md, twin).asBool(QStringLiteral("En compta")));
    EXPECT_EQ(sheet(md, twin).asInt(QStringLiteral("Num")), 0);
    // A failed booking must neither flag the sheet, nor give it a number, nor use up an operation
    // number.
    EXPECT_EQ(data::nextOperationNumber(md), next);
}

} // namespace
