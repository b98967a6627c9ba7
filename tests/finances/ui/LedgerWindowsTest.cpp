/*
 * Tests the ledger window, which shows receipts on tab 0 and expenses on tab 1, together with the
 * record window for one entry, the search, deletion, the Compta workbook and the printed lists.
 * Counts, totals and hints always follow the current tab, and the status line reports what an
 * action did. The fixture names the accounts Banque and Caisse and adds Matériel and Buvette as
 * categories for both receipts and expenses. Entries are posted through the shared test helper, in
 * Buvette unless another category is given, with optional reconciled and on-slip flags. Record
 * windows open as modals, which must close themselves so that the list click can return.
 */
#include "finances/ui/LedgerWindows.h"

#include "data/AppFolders.h"
#include "data/OpenedTable.h"
#include "data/OperationNumbers.h"
#include "data/Parametres.h"
#include "finances/ReservedWords.h"
#include "tests/finances/EntryFixture.h"
#include "tests/support/FreshData.h"
#include "tests/support/XlsxReader.h"
#include "ui/Fields.h"
#include "ui/ListEditor.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using finances::Entry;
using finances::EntryKind;
using Action = ui::ListWindow::Action;

namespace {

// The euro suffix that formatted amounts end with, after a non-breaking space.
const QString Euro = QStringLiteral("\u00a0€");

class LedgerWindows : public ::testing::Test {
protected:
    LedgerWindows()
    {
        // Banque is the first named account, which the record window offers first.
        data::parametres().compte = {
            QString(), QStringLiteral("Banque"), QStringLiteral("Caisse"), QString(), QString(), QString()};
        data::OpenedTable postes(md().table(QStringLiteral("Postes")));
        for (const QString &p : {QStringLiteral("Matériel"), QStringLiteral("Buvette")}) {
            postes->append();
            postes->setValue(QStringLiteral("Poste"), p);
            postes->setValue(QStringLiteral("TypeR"), true);
            postes->setValue(QStringLiteral("TypeD"), true);
            postes->post();
        }
    }
    data::ModuleData &md() { return fx.md(); }
    // Posts one entry and returns it; the defaults give an unreconciled entry in Buvette that is
    // on no slip.
    Entry post(EntryKind kind, const QString &libelle, double amount,
               const QString &poste = QStringLiteral("Buvette"), bool reconciled = false, bool onSlip = false)
    {
        return test::postTestEntry(md(), kind, libelle, data::Money::fromDouble(amount), poste, reconciled,
                                   onSlip);
    }
    test::FreshData fx;
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
};

// Collects label texts in order so that a whole row of total labels can be compared in one check.
QStringList texts(const QList<QLabel *> &labels)
{
    QStringList out;
    for (const QLabel *l : labels)
        out.append(l->text());
    return out;
}

TEST_F(LedgerWindows, CountsTotalsAndBalancesWithTheirPointedParts)
{
    post(EntryKind::Receipt, QStringLiteral("r1"), 100, QStringLiteral("Buvette"), true);
    post(EntryKind::Receipt, QStringLiteral("r2"), 50);
    finances::TListeCompta list(md(), QLatin1Char('T'));
    list.show();
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("2 recettes"));
    list.setCurrentTab(1);
    // The expenses count uses the singular for 0: "0 dépense".
    EXPECT_EQ(list.countLabel(1)->text(), QStringLiteral("0 dépense"));
    list.quitButton()->click();

    post(EntryKind::Expense, QStringLiteral("d1"), 30, QStringLiteral("Buvette"), true);
    finances::TListeCompta again(md(), QLatin1Char('T'));
    again.show();
    // The expenses count is filled when the window opens, before its tab is ever shown.
    EXPECT_EQ(again.countLabel(1)->text(), QStringLiteral("1 dépense")) << "counted at opening";
    again.setCurrentTab(1);
    EXPECT_EQ(again.countLabel(1)->text(), QStringLiteral("1 dépense"));
    again.quitButton()->click();

    post(EntryKind::Expense, QStringLiteral("d2"), 20);
    finances::TListeCompta full(md(), QLatin1Char('T'));
    full.show();
    // Receipts total 100 + 50 = 150, and only the reconciled 100 is counted in the second label.
    EXPECT_EQ(texts(full.totalLabels(0)), (QStringList{QStringLiteral("Total: 150,00") + Euro,
                                                       QStringLiteral("dont rapprochées: 100,00") + Euro}));
    full.setCurrentTab(1);
    // Expenses total 30 + 20 = 50, of which the 30 is reconciled.
    EXPECT_EQ(texts(full.totalLabels(1)), (QStringList{QStringLiteral("Total: 50,00") + Euro,
                                                       QStringLiteral("dont rapprochées: 30,00") + Euro}));
    // The balance is 150 - 50 = 100, and the reconciled balance is 100 - 30 = 70.
    EXPECT_EQ(full.balanceLabel()->text(), QStringLiteral("Solde des recettes et dépenses: 100,00") + Euro);
    EXPECT_EQ(full.reconciledBalanceLabel()->text(),
              QStringLiteral("dont soldes des rapprochées: 70,00") + Euro);
    full.quitButton()->click();
}

// Each tab names what it shows in its hints, the navigator's included, and
// under the view-only right Modifier says Voir.
TEST_F(LedgerWindows, HintsNameTheReceiptsOrTheExpensesOfTheTabShown)
{
    post(EntryKind::Receipt, QStringLiteral("r1"), 100);
    finances::TListeCompta list(md(), QLatin1Char('T'));
    list.show();
    auto hints = [&] {
        return QStringList{list.button(Action::Ajouter)->toolTip(),
                           list.button(Action::Supprimer)->toolTip(),
                           list.button(Action::Modifier)->toolTip(),
                           list.navigator()->button(ui::NavButton::First)->toolTip(),
                           list.navigator()->button(ui::NavButton::Prior)->toolTip(),
                           list.navigator()->button(ui::NavButton::Next)->toolTip(),
                           list.navigator()->button(ui::NavButton::Last)->toolTip()};
    };
    EXPECT_EQ(hints(), (QStringList{"Ajouter une recette", "Supprimer la recette sélectionnée",
                                    "Modifier la recette sélectionnée", "Aller à la première recette",
                                    "Aller à la recette précédente", "Aller à la recette suivante",
                                    "Aller à la dernière recette"}));
    list.setCurrentTab(1);
    EXPECT_EQ(hints(), (QStringList{"Ajouter une dépense", "Supprimer la dépense sélectionnée",
                                    "Modifier la dépense sélectionnée", "Aller à la première dépense",
                                    "Aller à la dépense précédente", "Aller à la dépense suivante",
                                    "Aller à la dernière dépense"}));
    // The V right only changes Modifier's hint to Voir; the other hints keep their words.
    list.setRights(QLatin1Char('V'));
    EXPECT_EQ(list.button(Action::Modifier)->toolTip(), QStringLiteral("Voir la dépense sélectionnée"));
    list.quitButton()->click();
}

TEST_F(LedgerWindows, SortsAmountsAsNumbersAndSearchesTellWhatTheyFound)
{
    post(EntryKind::Receipt, QStringLiteral("cent"), 100);
    post(EntryKind::Receipt, QStringLiteral("cinq"), 5);
    post(EntryKind::Receipt, QStringLiteral("vingt"), 20);
    finances::TListeCompta list(md(), QLatin1Char('T'));
    list.show();
    data::Table &t = *list.currentTable();
    // Sorting on Montant orders the rows by value, 5, 20, 100, rather than by text, where "100"
    // would come before "20" and "5".
    list.grid(0)->sortOnColumn(3); // Montant
    QStringList order;
    for (int r = 0; r < t.recordCount(); ++r)
        order.append(t.displayAt(r, t.fieldIndex(QStringLiteral("Libelle"))));
    EXPECT_EQ(order, (QStringList{"cinq", "vingt", "cent"}));

    // Each search queues a modal that picks the field by index, types the text and accepts, then
    // returns every message the search raised.
    auto search = [&](int field, const QString &text) {
        modals.push([&, field, text](QDialog &d) {
            d.findChild<QComboBox *>()->setCurrentIndex(field);
            d.findChild<QLineEdit *>()->setText(text);
            d.accept();
        });
        messages.clear();
        list.button(Action::Chercher)->click();
        return messages.texts();
    };
    // Three Yes answers are queued to continue the search after each find; the last message says
    // nothing more was found.
    messages.answer(ui::Button::Yes); // continue after the payer found
    messages.answer(ui::Button::Yes);
    messages.answer(ui::Button::Yes);
    EXPECT_EQ(search(3, QStringLiteral("dupont")).last(),
              QStringLiteral("Plus d'autres \"dupont\" trouvé ..."));
    // A text found nowhere raises a single "non trouvé" message quoting it.
    EXPECT_EQ(search(0, QStringLiteral("mille")), QStringList{QStringLiteral("\"mille\" non trouvé")});
    list.quitButton()->click();
}

TEST_F(LedgerWindows, DeletionIsRefusedForProtectedEntriesAndAskedForTheOthers)
{
    // This receipt is on a deposit slip, which protects it from deletion.
    post(EntryKind::Receipt, QStringLiteral("sur bordereau"), 40, QStringLiteral("Buvette"), false, true);
    finances::TListeCompta list(md(), QLatin1Char('T'));
    list.show();
    list.button(Action::Supprimer)->click();
    // The refusal comes without any confirmation and the receipt stays, so the count is still 1.
    EXPECT_EQ(messages.texts(), QStringList{ui::withLineBreaks(QStringLiteral(
                                    "Impossible de supprimer cette recette.\rElle figure sur un "
                                    "bordereau de remise."))});
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("1 recette"));
    list.quitButton()->click();

    post(EntryKind::Expense, QStringLiteral("arbitrage"), 30);
    post(EntryKind::Expense, QStringLiteral("volants"), 12);
    post(EntryKind::Expense, QStringLiteral("gobelets"), 5);
    finances::TListeCompta expenses(md(), QLatin1Char('T'));
    expenses.show();
    expenses.setCurrentTab(1);
    data::Table &depenses = *expenses.currentTable();
    // The middle expense is made current so the test can check where the selection goes after the
    // deletion.
    ASSERT_TRUE(depenses.locate(QStringLiteral("Libelle"), {QStringLiteral("volants")}));
    messages.clear();
    messages.answer(ui::Button::Yes);
    expenses.button(Action::Supprimer)->click();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Etes-vous sûr de vouloir supprimer cette dépense")});
    EXPECT_EQ(expenses.countLabel(1)->text(), QStringLiteral("2 dépenses"));
    EXPECT_EQ(expenses.statusLine()->currentMessage(), QStringLiteral("Suppression de la dépense effectuée"));
    // After deleting, the selection returns to the first expense instead of staying at the removed
    // place.
    EXPECT_EQ(depenses.recNo(), 1) << "back on the first expense";
    expenses.quitButton()->click();
}

TEST_F(LedgerWindows, TheRecordWindowTypesANewEntryAndDrawsItsNumberWithThePost)
{
    // The next operation number is read before the window opens so that the test can check that
    // only one number is drawn.
    const int start = data::nextOperationNumber(md());
    finances::TListeCompta list(md(), QLatin1Char('T'));
    list.show();
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<finances::TEditEntry &>(d);
        auto *poste = w.form().get<ui::FieldComboBox>(QStringLiteral("Poste"));
        QStringList offered;
        for (int k = 0; k < poste->count(); ++k)
            offered.append(poste->itemText(k));
        // The fee category is not offered for a new receipt, while the ordinary categories are.
        EXPECT_FALSE(offered.contains(finances::FeeCategory));
        EXPECT_TRUE(offered.contains(QStringLiteral("Matériel")));
        EXPECT_EQ(w.form().get<ui::FieldComboBox>(QStringLiteral("Compte"))->currentText(),
                  QStringLiteral("Banque"));

        // The activities carry forecasts and a comment: their list only drops down.
        int edited = 0;
        // The editor hook counts its calls; editList must not reach it, because the activities
        // list only drops down.
        ui::setListEditor([&edited](data::Table &, QWidget *) { return ++edited > 0; });
        w.form().get<ui::FieldComboBox>(QStringLiteral("Activite"))->editList();
        // The empty hook is restored so that the counting editor does not leak into other tests.
        ui::setListEditor({});
        EXPECT_EQ(edited, 0);

        // The dialog opens on a new record, which is cancelled here to check that a cancelled
        // record uses no number.
        w.navigator()->button(ui::NavButton::Cancel)->click(); // the first new record, cancelled
        w.newButton()->click();
        auto *amount = w.form().get<ui::FieldLineEdit>(QStringLiteral("Montant recette"));
        EXPECT_EQ(w.focusWidget(), amount) << "a new entry is typed from its amount";
        amount->selectAll();
        // The letter is refused and the point becomes a decimal comma, so "1a2.5" ends as "12,5".
        QTest::keyClicks(amount, QStringLiteral("1a2.5"));
        EXPECT_EQ(amount->text(), QStringLiteral("12,5"));
        QTest::keyClicks(w.form().get<ui::FieldLineEdit>(QStringLiteral("Libelle")),
                         QStringLiteral("Buvette; tournoi"));
        // The post fails without a category and keeps the record in edit mode.
        EXPECT_FALSE(w.post()); // no category yet
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral("Vous devez choisir le poste d'affectation de cette recette.")});
        poste->setCurrentIndex(int(offered.indexOf(QStringLiteral("Matériel"))));
        // setCurrentIndex does not emit activated, so the signal is sent by hand to store the
        // choice as a user's would.
        emit poste->activated(poste->currentIndex());
        QTest::keyClicks(w.form().get<ui::FieldLineEdit>(QStringLiteral("Nom du payeur")),
                         QStringLiteral("MARTIN"));
        EXPECT_TRUE(w.post());
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    data::Table &t = *list.currentTable();
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("1 recette"));
    // The ";" typed in the label is dropped, which leaves "Buvette tournoi".
    EXPECT_EQ(t.asString(QStringLiteral("Libelle")), QStringLiteral("Buvette tournoi"));
    EXPECT_EQ(t.asMoney(QStringLiteral("Montant recette")).format(), QStringLiteral("12,50") + Euro);
    // The posted receipt takes the number read at the start, and the counter moves on by one only.
    EXPECT_EQ(t.asInt(QStringLiteral("Num")), start) << "the cancelled record drew nothing";
    EXPECT_EQ(data::nextOperationNumber(md()), start + 1);
    list.quitButton()->click();
}

TEST_F(LedgerWindows, AFeeReceiptShowsItsCategoryLockedAndKeepsItOnPosting)
{
    // A receipt posted in the fee category opens with most of its fields locked.
    post(EntryKind::Receipt, QStringLiteral("Cotisation MARTIN"), 120, finances::FeeCategory);
    finances::TListeCompta list(md(), QLatin1Char('T'));
    list.show();
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<finances::TEditEntry &>(d);
        EXPECT_EQ(w.form().get<ui::FieldComboBox>(QStringLiteral("Poste"))->currentText(),
                  finances::FeeCategory);
        for (const char *f : {"Date", "Montant recette", "Compte", "Libelle", "Poste"})
            EXPECT_TRUE(w.form().isLocked(QString::fromLatin1(f))) << f;
        EXPECT_FALSE(w.form().isLocked(QStringLiteral("Divers")));
        // Divers remains editable, so the record can be put in edit mode and changed there alone.
        w.navigator()->button(ui::NavButton::Edit)->click();
        QTest::keyClicks(w.form().get<ui::FieldLineEdit>(QStringLiteral("Divers")), QStringLiteral("cheque"));
        EXPECT_TRUE(w.post());
        // Nouveau from there gives a fully editable record.
        w.newButton()->click();
        EXPECT_FALSE(w.form().isLocked(QStringLiteral("Montant recette")));
        EXPECT_FALSE(w.form().isLocked(QStringLiteral("Poste")));
        w.navigator()->button(ui::NavButton::Cancel)->click();
        w.quitButton()->click();
    });
    list.button(Action::Modifier)->click();
    data::Table &t = *list.currentTable();
    // Posting the Divers change keeps the fee category on the receipt.
    EXPECT_EQ(t.asString(QStringLiteral("Poste")), finances::FeeCategory);
    EXPECT_EQ(t.asString(QStringLiteral("Divers")), QStringLiteral("cheque"));
    list.quitButton()->click();
}

TEST_F(LedgerWindows, ExportWritesBothLedgersToComptaWithTypedCells)
{
    post(EntryKind::Receipt, QStringLiteral("r1"), 100);
    post(EntryKind::Expense, QStringLiteral("d1"), 30.5);
    post(EntryKind::Expense, QStringLiteral("d2"), 20);
    finances::TListeCompta list(md(), QLatin1Char('T'));
    list.show();
    // The spy records every status message, including the in-progress one that the final message
    // replaces.
    QSignalSpy status(list.statusLine(), &QStatusBar::messageChanged);
    list.button(Action::Exporter)->click();
    // Both the start and the end of the writing are reported, in that order.
    ASSERT_GE(status.count(), 2);
    EXPECT_EQ(status.at(0).at(0).toString(),
              QStringLiteral("Ecriture du fichier Compta.xlsx en cours, veuillez patienter ..."));
    EXPECT_EQ(list.statusLine()->currentMessage(),
              QStringLiteral("Ecriture du fichier Compta.xlsx terminé."));
    // Written in the test's own data folder, never in the current one.
    const test::XlsxBook book = test::readXlsx(QDir(fx.dir()).filePath("Fichiers Excel/Compta.xlsx"));
    // Receipts and expenses each get their own sheet, in that order.
    ASSERT_EQ(book.sheetNames(), (QStringList{QStringLiteral("Recettes"), QStringLiteral("Dépenses")}));
    const test::XlsxSheet &d = book.sheet(QStringLiteral("Dépenses"));
    QStringList titles;
    for (const char *c :
         {"A1", "B1", "C1", "D1", "E1", "F1", "G1", "H1", "I1", "J1", "K1", "L1", "M1", "N1", "O1"})
        titles.append(d.text(QString::fromLatin1(c)));
    EXPECT_EQ(titles, (QStringList{"Date", "Poste", "Intitulé", "Compte", "Genre", "Montant", "Num", "Pièce",
                                   "Rapprochement", "Divers", "Nom payeur", "Justificatif", "Activité",
                                   "Banque", "N° du chèque"}));
    EXPECT_TRUE(d.cell("F2").isNumber());
    // Expenses are written in the order they were posted, so d1's 30,5 fills row 2 and d2 row 3.
    EXPECT_DOUBLE_EQ(d.cell("F2").number, 30.5);
    EXPECT_EQ(test::XlsxBook::date(d.cell("A2")), QDate(2024, 10, 1));
    EXPECT_EQ(d.text("E3"), finances::ExpenseGenre);
    EXPECT_FALSE(d.has("A4"));
    // The single receipt fills row 2 of its sheet, and row 3 is left empty.
    EXPECT_TRUE(book.sheet(QStringLiteral("Recettes")).has("A2"));
    EXPECT_FALSE(book.sheet(QStringLiteral("Recettes")).has("A3"));

    // The ledger's own look: 8-point type, its widths as they are, its
    // alignments, amounts in euros, the number as text, the common page.
    EXPECT_TRUE(d.cell("G2").isText()) << "the operation number is not a quantity";
    EXPECT_FALSE(d.cell("G2").text.isEmpty());
    const double widths[] = {8, 20, 36, 15, 7, 12, 10, 8, 2, 9, 17, 6, 10, 10, 10};
    for (int c = 0; c < 15; ++c)
        EXPECT_NEAR(d.columnWidths.value(c), widths[c] + 0.71, 0.01) << c;
    const QString right = QStringLiteral("right"), centre = QStringLiteral("center");
    const std::pair<const char *, QString> alignments[] = {{"A2", right},  {"F2", right},     {"G2", right},
                                                           {"D2", centre}, {"E2", centre},    {"I2", centre},
                                                           {"L2", centre}, {"B2", QString()}, {"C1", centre}};
    for (const auto &[ref, align] : alignments)
        EXPECT_EQ(book.style(d, QString::fromLatin1(ref)).hAlign, align) << ref;
    for (const char *ref : {"A1", "C2", "F3", "O2"})
        EXPECT_DOUBLE_EQ(book.style(d, QString::fromLatin1(ref)).fontSize, 8) << ref;
    EXPECT_EQ(book.style(d, QStringLiteral("F2")).numberFormat,
              QStringLiteral("######0.00 \"€\";-######0.00 \"€\";0.00 \"€\";"))
        << "a negative amount keeps its minus";
    EXPECT_TRUE(book.style(d, QStringLiteral("A1")).bold);
    EXPECT_TRUE(book.style(d, QStringLiteral("A1")).wrap);
    // The page settings checked here are the margins, a 70 % scale and landscape orientation.
    EXPECT_DOUBLE_EQ(d.leftMargin, 0.3);
    EXPECT_DOUBLE_EQ(d.topMargin, 0.8);
    EXPECT_EQ(d.scale, 70);
    EXPECT_EQ(d.orientation, QStringLiteral("landscape"));
    list.quitButton()->click();
}

} // namespace

namespace {

TEST_F(LedgerWindows, PrintedListsCarryTheirTitleTotalAndColumns)
{
    post(EntryKind::Receipt, QStringLiteral("Buvette du samedi"), 100);
    post(EntryKind::Expense, QStringLiteral("Volants"), 30);
    const struct {
        EntryKind kind;
        QString title, total;
        QStringList headers;
    } cases[] = {{EntryKind::Receipt,
                  QStringLiteral("Liste des recettes"),
                  QStringLiteral("Montant total des recettes: 100,00") + Euro,
                  {QStringLiteral("Date"), QStringLiteral("Libéllé"), QStringLiteral("Compte"),
                   QStringLiteral("Poste"), QStringLiteral("Montant"), QStringLiteral("N° remise"),
                   QStringLiteral("Justif."), QStringLiteral("Activité")}},
                 {EntryKind::Expense,
                  QStringLiteral("Liste des dépenses"),
                  QStringLiteral("Montant total des dépenses: 30,00") + Euro,
                  {QStringLiteral("Date"), QStringLiteral("Libéllé"), QStringLiteral("Poste"),
                   QStringLiteral("Montant"), QStringLiteral("N° chèque"), QStringLiteral("Justif."),
                   QStringLiteral("Compte"), QStringLiteral("Activité")}}};
    for (const auto &c : cases) {
        data::OpenedTable t(md().table(c.kind == EntryKind::Receipt ? QStringLiteral("Recettes")
                                                                    : QStringLiteral("Depenses")));
        // Each report gets the ledger table and the total sentence to print.
        auto report = c.kind == EntryKind::Receipt ? finances::makeTQrecette(*t, c.total)
                                                   : finances::makeTQdepense(*t, c.total);
        EXPECT_EQ(report->pageSetup().orientation, QPageLayout::Landscape);
        const auto doc = report->layout();
        ASSERT_EQ(doc.pageCount(), 1);
        const auto &page = doc.pages.front();
        EXPECT_TRUE(page.contains(c.title)) << c.title.toStdString();
        EXPECT_TRUE(page.contains(c.total)) << c.total.toStdString();
        // The two lists order their columns differently: receipts put Compte before Poste, and
        // expenses put it near the end.
        EXPECT_EQ(page.texts(core::report::BandKind::ColumnHeader), c.headers);
    }
}

} // namespace

// The officer's hand alone: Tab goes from the amount to the date, then to the
// category, whose first letters or the arrow keys choose it.
TEST_F(LedgerWindows, TheKeyboardAloneChoosesTheCategoryAfterTheAmount)
{
    finances::TListeCompta list(md(), QLatin1Char('T'));
    list.show();
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<finances::TEditEntry &>(d);
        auto *amount = w.form().get<ui::FieldLineEdit>(QStringLiteral("Montant recette"));
        auto *poste = w.form().get<ui::FieldComboBox>(QStringLiteral("Poste"));
        // Focus is set explicitly so that the keys typed next reach the amount field.
        amount->setFocus();
        QTest::keyClicks(amount, QStringLiteral("150"));
        QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        // The date widget counts as focused when it, or one of its inner widgets, holds the focus.
        EXPECT_TRUE(w.form().get<ui::FieldDateEdit>(QStringLiteral("Date"))->isAncestorOf(w.focusWidget()));
        QTest::keyClick(w.focusWidget(), Qt::Key_Tab);
        QWidget *focus = w.focusWidget();
        // The focus may sit on the category combo or on a widget inside it, so either one is
        // accepted.
        ASSERT_TRUE(focus == poste || poste->isAncestorOf(focus))
            << (focus ? focus->metaObject()->className() : "none");
        // Typing "ma" picks the first category beginning with those letters.
        QTest::keyClicks(focus, QStringLiteral("ma"));
        EXPECT_EQ(poste->currentText(), QStringLiteral("Matériel"));
        QTest::keyClick(w.focusWidget(), Qt::Key_Down);
        // Down moves to the next category in the list, and the choice goes straight into the
        // record being edited.
        EXPECT_EQ(poste->currentText(), QStringLiteral("Buvette"));
        EXPECT_EQ(w.table()->asString(QStringLiteral("Poste")), QStringLiteral("Buvette"));
        // The new record is cancelled so that nothing is stored.
        w.navigator()->button(ui::NavButton::Cancel)->click();
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    list.quitButton()->click();
}
