/*
 * Tests the two generator dialogs: the transfer between accounts and the periodic entries. Both
 * check their values when Générer is clicked, then ask for confirmation and write entries into the
 * receipts and expenses ledgers. The tests type values through the form helpers and then read the
 * ledgers back with all(). The fixture names two accounts and adds an expense category, Location,
 * for the periodic expenses. Every question or warning is answered from the scripted messages, in
 * the order the answers were queued.
 */
#include "finances/ui/PeriodicWindow.h"
#include "finances/ui/TransferWindow.h"

#include "data/OpenedTable.h"
#include "data/OperationNumbers.h"
#include "data/Parametres.h"
#include "finances/ReservedWords.h"
#include "tests/support/FormTyping.h"
#include "tests/support/FreshData.h"
#include "tests/support/Printers.h"
#include "ui/Fields.h"
#include "ui/Messages.h"

#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using finances::EntryKind;

namespace {

using test::choose;
using test::type;

class GeneratorWindows : public ::testing::Test {
protected:
    GeneratorWindows()
    {
        // Only the second and third of the six account slots are named, so the account lists offer
        // Compte courant and CAISSE.
        data::parametres().compte = {
            QString(), QStringLiteral("Compte courant"), QStringLiteral("CAISSE"), QString(), QString(),
            QString()};
        data::OpenedTable postes(md().table(QStringLiteral("Postes")));
        postes->append();
        postes->setValue(QStringLiteral("Poste"), QStringLiteral("Location"));
        postes->setValue(QStringLiteral("TypeD"), true);
        postes->post();
    }
    data::ModuleData &md() { return fx.md(); }
    std::vector<finances::Entry> all(EntryKind kind)
    {
        return finances::entries(finances::ledger(md(), kind));
    }
    test::FreshData fx;
    ui::ScriptedMessages messages;
};

TEST_F(GeneratorWindows, ATransferTypedInTheDialogWritesBothHalvesAndEmptiesTheFields)
{
    finances::TEditVirement w(md());
    w.show();
    ui::Form &f = w.form();
    type(f, QStringLiteral("Montant"), QStringLiteral("100"));
    choose(f, QStringLiteral("Depuis"), QStringLiteral("Compte courant"));
    choose(f, QStringLiteral("Vers"), QStringLiteral("Compte courant"));
    // The ";" is dropped while the text is typed, so the stored description becomes "Fondde
    // caisse".
    type(f, QStringLiteral("Motif"), QStringLiteral("Fond;de caisse"));
    EXPECT_EQ(f.get<QLineEdit>(QStringLiteral("Motif"))->text(), QStringLiteral("Fondde caisse"))
        << "the ';' of the value's description is refused";
    auto *generer = w.findChild<QPushButton *>(QStringLiteral("Generer"));

    generer->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Vous devez donner une date pour le virement")});
    // The date is set through the dialog's values because the form helpers only type text and
    // choose items.
    w.values().setValue(QStringLiteral("Date"), QDate(2025, 2, 3));
    messages.clear();
    generer->click();
    // Debiting and crediting the same account is refused before anything is written, as the empty
    // receipts ledger below shows.
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Les comptes à débiter et à créditer doivent être différents")});
    EXPECT_TRUE(all(EntryKind::Receipt).empty());

    choose(f, QStringLiteral("Vers"), QStringLiteral("CAISSE"));
    messages.clear();
    messages.answer(ui::Button::Yes);
    // Reading the next operation number here lets the test predict the numbers the transfer will
    // draw.
    const int first = data::nextOperationNumber(md());
    generer->click();
    // A Yes answers the confirmation, after which a message reports that the transfer was made.
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Voulez-vous générer le virement ?"),
                                             QStringLiteral("Le virement entre comptes a été effectué.")}));
    ASSERT_EQ(all(EntryKind::Receipt).size(), 1u);
    EXPECT_EQ(all(EntryKind::Receipt).front().libelle,
              QStringLiteral("Virement depuis Compte courant - Fondde caisse"));
    // The expense half takes the number after `first`, so one transfer uses more than one
    // operation number.
    EXPECT_EQ(all(EntryKind::Expense).front().num, first + 1);
    EXPECT_EQ(f.get<QLineEdit>(QStringLiteral("Montant"))->text(), QString()) << "the fields emptied";
    EXPECT_EQ(f.get<QComboBox>(QStringLiteral("Depuis"))->currentText(), QString());
}

TEST_F(GeneratorWindows, TwelveMonthlyExpensesAreGeneratedAndTheValuesStay)
{
    finances::TEditPeriodique w(md());
    w.show();
    ui::Form &f = w.form();
    // The payer name is hidden until receipts are chosen.
    EXPECT_FALSE(f.widget(QStringLiteral("Nom du payeur"))->isVisibleTo(&w));
    auto *generer = w.findChild<QPushButton *>(QStringLiteral("Generer"));
    generer->click();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Vous devez donner le type d'écritures à générer")});

    w.receiptsButton()->click();
    EXPECT_TRUE(f.widget(QStringLiteral("Nom du payeur"))->isVisibleTo(&w));
    // The bank caption follows the chosen kind of entry: the payer's bank for receipts, the
    // recipient's for expenses.
    EXPECT_EQ(f.caption(QStringLiteral("Banque"))->text(), QStringLiteral("Banque du payeur"));
    w.expensesButton()->click();
    EXPECT_FALSE(f.widget(QStringLiteral("Nom du payeur"))->isVisibleTo(&w));
    EXPECT_EQ(f.caption(QStringLiteral("Banque"))->text(), QStringLiteral("Banque du destinataire"));

    w.countBox()->setValue(12);
    w.values().setValue(QStringLiteral("Date"), QDate(2025, 1, 31));
    type(f, QStringLiteral("Montant"), QStringLiteral("45,5"));
    type(f, QStringLiteral("Libelle"), QStringLiteral("Location du gymnase"));
    // The fee category is not offered among the periodic categories.
    EXPECT_EQ(f.get<QComboBox>(QStringLiteral("Poste"))->findText(finances::FeeCategory), -1);
    choose(f, QStringLiteral("Poste"), QStringLiteral("Location"));
    choose(f, QStringLiteral("Compte"), QStringLiteral("Compte courant"));
    messages.clear();
    // Two Ok answers close the warnings about Justificatif and Activité, which do not stop the
    // generation, and the Yes confirms it.
    messages.answer(ui::Button::Ok);
    messages.answer(ui::Button::Ok);
    messages.answer(ui::Button::Yes);
    generer->click();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Le champ Justificatif n'a pas été coché"),
                                             QStringLiteral("Le champ Activité n'a pas été renseigné"),
                                             QStringLiteral("Voulez-vous générer les écritures ?"),
                                             QStringLiteral("Génération des écritures terminée")}));
    const auto expenses = all(EntryKind::Expense);
    ASSERT_EQ(expenses.size(), 12u);
    // From 31 January the monthly dates stay at the end of each month, so February gives 28
    // February 2025 and the twelfth entry falls on 31 December.
    EXPECT_EQ(expenses[1].date, QDate(2025, 2, 28));
    EXPECT_EQ(expenses[11].date, QDate(2025, 12, 31));
    EXPECT_EQ(expenses[11].amount, data::Money::fromDouble(45.5));
    // After generating, the values stay in the dialog, with the amount shown again to two
    // decimals.
    EXPECT_EQ(f.get<QLineEdit>(QStringLiteral("Montant"))->text(), QStringLiteral("45,50"))
        << "the values stay";

    // Again: each of the twelve is offered for replacement; No to all changes nothing.
    messages.clear();
    // The same two warnings come first, then the Yes that confirms the generation.
    for (int k = 0; k < 3; ++k)
        messages.answer(k == 2 ? ui::Button::Yes : ui::Button::Ok);
    // Each of the twelve existing entries raises the replacement question, and a No for each
    // leaves the ledger as it was.
    for (int k = 0; k < 12; ++k)
        messages.answer(ui::Button::No);
    generer->click();
    EXPECT_EQ(messages.texts().count(
                  QStringLiteral("Cette écriture de dépense existe déjà,\nvoulez-vous la remplacer ?")),
              12);
    EXPECT_EQ(all(EntryKind::Expense).size(), 12u);
}

} // namespace
