/*
 * Tests the list window built from a declarative ListDescription, the Form that lays out field
 * widgets, and the read-only SheetWindow, all against fresh test data. Before each test the
 * fixture seeds three receipts: two on the current account and one on the savings account, with
 * only the first reconciled. Most tests build their window from receiptsDescription or a variant
 * of it. ScriptedMessages records every message shown and supplies scripted answers, so deletions
 * run without a person at the keyboard. ScriptedModals does the same for the search dialog. After
 * each window or table is closed, the tests check the state the table is left in.
 */
#include "tests/support/FreshData.h"

#include "ui/Fields.h"
#include "ui/Form.h"
#include "ui/ListWindow.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/SheetWindow.h"
#include "ui/TChercherDlg.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;
using Action = ui::ListWindow::Action;

namespace {

// Table name shared by the fixture, the tab descriptions and the recettes accessor.
const QString Recettes = QStringLiteral("Recettes");

// A receipt with what the ledger requires.
void addReceipt(data::Table &t, int num, const char *libelle, double amount, bool reconciled,
                const QString &compte = QStringLiteral("Compte courant"))
{
    t.append();
    // The day of October equals num, so receipts 1 to 3 fall on the 1st to the 3rd; tests later
    // find records with locate on Num.
    t.setValue(QStringLiteral("Date"), QDate(2026, 10, num));
    t.setValue(QStringLiteral("Poste"), QStringLiteral("Buvette"));
    t.setValue(QStringLiteral("Libelle"), QString::fromUtf8(libelle));
    t.setValue(QStringLiteral("Compte"), compte);
    t.setValue(QStringLiteral("Genre"), QStringLiteral("Espèces"));
    t.setValue(QStringLiteral("Montant recette"), amount);
    t.setValue(QStringLiteral("Montant depense"), 0.0);
    t.setValue(QStringLiteral("Num"), num);
    t.setValue(QStringLiteral("Nom du payeur"), QStringLiteral("Client"));
    // Only reconciled receipts get "R", and the others leave Rapprochement unset, which
    // reconciled() reads as not reconciled.
    if (reconciled)
        t.setValue(QStringLiteral("Rapprochement"), QStringLiteral("R"));
    t.post();
}

// Split predicate for the ListTotal: with the seed, receipt 1 (100) matches and receipts 2 and 3
// (50 and 12.5) do not, giving 100,00 and 62,50.
bool reconciled(const data::RecordView &r)
{
    return r.asString(QStringLiteral("Rapprochement")) == QStringLiteral("R");
}

// Two tabs over the receipts: every receipt, and those of the savings account.
ui::ListDescription receiptsDescription()
{
    ui::ListDescription desc{.title = QStringLiteral("Recettes du club"), .helpContext = 30};
    // The fourth column, Compte, is the only entry with a trailing true, and the first test
    // expects grid column 3 to be hidden.
    const data::ColumnSet columns{{QStringLiteral("Date")},
                                  {QStringLiteral("Libelle")},
                                  {QStringLiteral("Montant recette")},
                                  {QStringLiteral("Compte"), {}, 0, {}, true}};
    // The grand total is 100 + 50 + 12.5 = 162,50, followed by the matching part (100,00) and the
    // rest (62,50), in that order.
    const ui::ListTotal total{QStringLiteral("Montant recette"), QStringLiteral("Total :"), reconciled,
                              QStringLiteral("dont rapproché :"), QStringLiteral("non rapproché :")};
    // Both tabs read the same table. Only the first carries totals and deletion rules, and only
    // the second has a filter.
    desc.tabs = {{.title = QStringLiteral("Toutes"),
                  .table = Recettes,
                  .singular = QStringLiteral("recette"),
                  .plural = QStringLiteral("recettes"),
                  .columns = columns,
                  .totals = {total},
                  .deletion = {.refusals = {[](data::Table &t) {
                                   // The refusal reads the table's current record and returns a
                                   // message to refuse the deletion or an empty string to allow
                                   // it. Receipt 1 is refused, and no question is asked.
                                   return t.asString(QStringLiteral("Rapprochement")) == QStringLiteral("R")
                                              ? QStringLiteral(
                                                    "Impossible de supprimer une recette rapprochée.")
                                              : QString();
                               }},
                               .confirmation =
                                   [](data::Table &t) {
                                       // The confirmation question names the current record's
                                       // Libelle. Answering No keeps the record.
                                       return QStringLiteral("Supprimer la recette « %1 » ?")
                                           .arg(t.asString(QStringLiteral("Libelle")));
                                   }}},
                 {.title = QStringLiteral("Livret"),
                  .table = Recettes,
                  .filter =
                      [](const data::RecordView &r) {
                          // Only the savings-account receipt passes this filter, so this tab
                          // counts "1 recette".
                          return r.asString(QStringLiteral("Compte")) == QStringLiteral("Livret");
                      },
                  .singular = QStringLiteral("recette"),
                  .plural = QStringLiteral("recettes"),
                  .columns = columns}};
    desc.modify = [](ui::ListWindow &) {};
    return desc;
}

class ListDescriptionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        data::Table *t = fresh.md().table(Recettes);
        t->open();
        addReceipt(*t, 1, "Buvette du samedi", 100, true);
        addReceipt(*t, 2, "Tournoi", 50, false);
        addReceipt(*t, 3, "Intérêts", 12.5, false, QStringLiteral("Livret"));
        t->close();
    }
    data::Table &recettes() { return *fresh.md().table(Recettes); }
    QStringList totals(ui::ListWindow &w, int tab)
    {
        QStringList texts;
        for (QLabel *l : w.totalLabels(tab))
            texts.append(l->text());
        return texts;
    }

    test::FreshData fresh;
    ui::ScriptedMessages messages;
};

// Covers table ownership: a window that opened the table closes it, and a table opened beforehand
// keeps its order, filter state and current record.
TEST_F(ListDescriptionTest, TabsOnOneTableShareTheGridAndTheTableGoesBackAsItWasFound)
{
    {
        // The window lives in an inner scope so its destructor has run before isActive is checked
        // after the block.
        ui::ListWindow w(fresh.md(), receiptsDescription(), QLatin1Char('T'));
        w.show();
        EXPECT_TRUE(recettes().isActive()) << "opened by the window";
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Recettes du club"));
        // The two tabs read one table, so they get one grid object.
        EXPECT_EQ(w.grid(0), w.grid(1));
        EXPECT_EQ(w.countLabel(0)->text(), QStringLiteral("3 recettes"));
        // Amounts are formatted the French way, with a comma and a non-breaking space before the
        // euro sign.
        EXPECT_EQ(totals(w, 0), (QStringList{QStringLiteral("Total : 162,50\u00a0€"),
                                             QStringLiteral("dont rapproché : 100,00\u00a0€"),
                                             QStringLiteral("non rapproché : 62,50\u00a0€")}));
        EXPECT_TRUE(w.grid(0)->isColumnHidden(3));
        EXPECT_FALSE(w.button(Action::Imprimer)->isVisible()) << "no print given";
        // Switching to the Livret tab applies its filter, which moves the current record to the
        // only match, Intérêts.
        w.setCurrentTab(1);
        EXPECT_EQ(w.countLabel(1)->text(), QStringLiteral("1 recette"));
        EXPECT_EQ(recettes().asString(QStringLiteral("Libelle")), QStringLiteral("Intérêts"));
        w.quitButton()->click();
    }
    EXPECT_FALSE(recettes().isActive()) << "closed again";

    // Open before: it stays open, unfiltered, in its order, on its record.
    recettes().open();
    // The table is opened, sorted descending on Libelle and moved to receipt 2 before the window
    // exists. The window then filters it through tab 1 and re-sorts the grid, and all of this must
    // be undone when the window is destroyed.
    recettes().setOrderField(QStringLiteral("Libelle"), true);
    recettes().locate(QStringLiteral("Num"), {2});
    {
        ui::ListWindow w(fresh.md(), receiptsDescription(), QLatin1Char('T'));
        w.show();
        w.setCurrentTab(1);
        w.grid(1)->sortOnColumn(0);
    }
    EXPECT_TRUE(recettes().isActive());
    EXPECT_FALSE(recettes().filtered());
    EXPECT_EQ(recettes().orderField(), QStringLiteral("Libelle"));
    EXPECT_TRUE(recettes().orderDescending());
    EXPECT_EQ(recettes().asInt(QStringLiteral("Num")), 2);
    recettes().close();
}

// Keyboard only: every button of a list has its own Alt letter, Voir too,
// and the tabs are reached with Ctrl+Tab.
TEST_F(ListDescriptionTest, EachButtonHasItsOwnAltLetter)
{
    using Action = ui::ListWindow::Action;
    ui::ListWindow w(fresh.md(), receiptsDescription(), QLatin1Char('T'));
    // Expected Alt shortcut for each button under rights 'T'.
    const std::pair<Action, const char *> keys[] = {
        {Action::Supprimer, "Alt+S"}, {Action::Modifier, "Alt+M"}, {Action::Ajouter, "Alt+A"},
        {Action::Imprimer, "Alt+I"},  {Action::Chercher, "Alt+C"}, {Action::Exporter, "Alt+E"},
        {Action::Quitter, "Alt+Q"},
    };
    for (const auto &[action, key] : keys)
        EXPECT_EQ(w.button(action)->shortcut(), QKeySequence(QString::fromLatin1(key))) << key;
    // With rights 'V', the Modifier button takes Alt+V.
    w.setRights(QLatin1Char('V'));
    EXPECT_EQ(w.button(Action::Modifier)->shortcut(), QKeySequence(QStringLiteral("Alt+V")));

    // Ctrl+Tab goes round the tabs, Ctrl+Page up comes back.
    w.show();
    // Emits activated on every QShortcut bound to the key, which triggers the shortcut without
    // going through real keyboard events.
    auto press = [&](const QKeySequence &key) {
        for (QShortcut *s : w.findChildren<QShortcut *>())
            if (s->key() == key)
                emit s->activated();
    };
    ASSERT_EQ(w.currentTab(), 0);
    press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    EXPECT_EQ(w.currentTab(), 1);
    // From the last tab, Ctrl+Tab wraps back to 0, and Ctrl+PageUp from 0 wraps round to tab 1.
    press(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    EXPECT_EQ(w.currentTab(), 0);
    press(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    EXPECT_EQ(w.currentTab(), 1);
    w.quitButton()->click();
}

TEST_F(ListDescriptionTest, EveryTabIsCountedUnderItsFilterWhenTheWindowOpens)
{
    // The expenses first, then the savings account's receipts on a page of their own.
    ui::ListDescription desc = receiptsDescription();
    // Putting tab 0 on another table gives the two tabs separate grids, so tab 1's count must come
    // from its own filter.
    desc.tabs[0] = {.title = QStringLiteral("Dépenses"),
                    .table = QStringLiteral("Depenses"),
                    .singular = QStringLiteral("dépense"),
                    .plural = QStringLiteral("dépenses"),
                    .columns = {{QStringLiteral("Libelle")}}};
    ui::ListWindow w(fresh.md(), desc, QLatin1Char('T'));
    w.show();
    ASSERT_NE(w.grid(0), w.grid(1));
    // Zero takes the singular form.
    EXPECT_EQ(w.countLabel(0)->text(), QStringLiteral("0 dépense"));
    EXPECT_EQ(w.countLabel(1)->text(), QStringLiteral("1 recette")) << "before the tab was shown";
    // The count for tab 1 is computed when the window opens, without leaving a filter on Recettes.
    EXPECT_FALSE(recettes().filtered()) << "counted without filtering its table";
    w.quitButton()->click();
}

TEST_F(ListDescriptionTest, DeletionAsksItsRefusalsThenItsQuestion)
{
    ui::ListWindow w(fresh.md(), receiptsDescription(), QLatin1Char('T'));
    w.show();
    // Receipt 1 is reconciled, so the refusal message is the only message and the record stays.
    recettes().locate(QStringLiteral("Num"), {1});
    w.button(Action::Supprimer)->click();
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("Impossible de supprimer une recette rapprochée.")});
    EXPECT_EQ(recettes().recordCount(), 3);

    messages.clear();
    recettes().locate(QStringLiteral("Num"), {2});
    // The answer is queued before the click that shows the question.
    messages.answer(ui::Button::No);
    w.button(Action::Supprimer)->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Supprimer la recette « Tournoi » ?")});
    EXPECT_EQ(messages.shown().at(0).defaultButton, ui::Button::No) << "deleting is never the default";
    EXPECT_EQ(recettes().recordCount(), 3);

    // After Yes, receipt 2 (50) is gone, and both the count and the total refresh: 162,50 − 50 =
    // 112,50.
    messages.answer(ui::Button::Yes);
    w.button(Action::Supprimer)->click();
    EXPECT_EQ(recettes().recordCount(), 2);
    EXPECT_EQ(w.countLabel(0)->text(), QStringLiteral("2 recettes"));
    EXPECT_EQ(totals(w, 0).at(0), QStringLiteral("Total : 112,50\u00a0€"));
    w.quitButton()->click();
}

TEST_F(ListDescriptionTest, TheSearchOffersTheLastFieldAndTextAgainInTheNextWindow)
{
    ui::ScriptedModals modals;
    QStringList offered;
    // The first search types lowercase "tournoi" and still lands on Tournoi (Num 2).
    modals.push([&](QDialog &d) {
        auto &dlg = dynamic_cast<ui::TChercherDlg &>(d);
        dlg.setFieldIndex(1);
        dlg.setText(QStringLiteral("tournoi"));
        d.accept();
    });
    {
        ui::ListWindow w(fresh.md(), receiptsDescription(), QLatin1Char('T'));
        w.show();
        w.button(Action::Chercher)->click();
        EXPECT_EQ(recettes().asInt(QStringLiteral("Num")), 2);
        w.quitButton()->click();
    }
    // The second window's dialog must be offered the field index and text from the first search,
    // so these values outlive the window that ran it.
    modals.push([&](QDialog &d) {
        auto &dlg = dynamic_cast<ui::TChercherDlg &>(d);
        offered << QString::number(dlg.fieldIndex()) << dlg.text();
        d.reject();
    });
    ui::ListWindow again(fresh.md(), receiptsDescription(), QLatin1Char('T'));
    again.show();
    again.button(Action::Chercher)->click();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("1"), QStringLiteral("tournoi")}));
    again.quitButton()->click();
}

TEST_F(ListDescriptionTest, FormWidgetsFollowTheFieldsMetadata)
{
    data::Table *joueurs = fresh.md().table(QStringLiteral("Joueurs"));
    joueurs->open();
    QWidget host;
    ui::Form form(joueurs, &fresh.md());
    // Adresse takes the caption "Rue", Titre is a combo fed from the Titres list, Sexe is a combo
    // with two fixed entries, and Pied is expected to end up hidden.
    form.group({QStringLiteral("Joueur"),
                2,
                {{QStringLiteral("Nom")},
                 {QStringLiteral("Adresse"), QStringLiteral("Rue")},
                 {QStringLiteral("Date de naissance")},
                 {QStringLiteral("Paye")},
                 {QStringLiteral("Cotisation")},
                 {QStringLiteral("Num bordereau")},
                 {QStringLiteral("Titre"), {}, {}, QStringLiteral("Titres"), {QString()}},
                 {QStringLiteral("Sexe"), {}, {QStringLiteral("Homme"), QStringLiteral("Femme")}},
                 {QStringLiteral("Pied"), {}, {}, {}, {}, 1, false, true}}},
               &host);
    // Combo boxes are filled only here, and the count checks below depend on it.
    form.fillLists();
    EXPECT_TRUE(form.get<ui::FieldLineEdit>(QStringLiteral("Nom")));
    EXPECT_TRUE(form.get<ui::FieldDateEdit>(QStringLiteral("Date de naissance")));
    EXPECT_EQ(form.get<ui::FieldCheckBox>(QStringLiteral("Paye"))->text(), QStringLiteral("Payée"));
    EXPECT_EQ(form.caption(QStringLiteral("Adresse"))->text(), QStringLiteral("Rue"));
    // With no caption given in the item, the caption comes from the field's label rather than its
    // name.
    EXPECT_EQ(form.caption(QStringLiteral("Num bordereau"))->text(), QStringLiteral("N° bord."))
        << "the field's label";
    EXPECT_EQ(form.widget(QStringLiteral("Nom"))->objectName(), QStringLiteral("Nom"));
    EXPECT_GT(form.get<ui::FieldComboBox>(QStringLiteral("Titre"))->count(), 1)
        << "fed by the reference list";
    EXPECT_EQ(form.get<ui::FieldComboBox>(QStringLiteral("Sexe"))->count(), 2);
    EXPECT_TRUE(form.widget(QStringLiteral("Pied"))->isHidden());

    // Text that feeds the exports refuses ";"; amounts refuse letters.
    const struct {
        // Text typed into each field and what is expected to remain: ";" is dropped from Adresse
        // but kept in Nom, and letters are dropped from the Cotisation amount.
        const char *field, *typed, *kept;
    } cases[] = {{"Adresse", "12; rue", "12 rue"}, {"Nom", "A;B", "A;B"}, {"Cotisation", "12a,5", "12,5"}};
    for (const auto &c : cases) {
        auto *edit = form.get<QLineEdit>(QString::fromUtf8(c.field));
        edit->clear();
        edit->insert(QString::fromUtf8(c.typed));
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.kept)) << c.field;
    }
    // Typing into the edits may have put the table into editing, which is cancelled before closing
    // it.
    if (joueurs->isEditing())
        joueurs->cancel();
    joueurs->close();
}

TEST_F(ListDescriptionTest, FormPlacesTheWindowsOwnWidgetsBesideTheirFields)
{
    data::Table *joueurs = fresh.md().table(QStringLiteral("Joueurs"));
    joueurs->open();
    QWidget host;
    ui::Form form(joueurs, &fresh.md());
    // Returns a widget factory that creates a QToolButton with the given object name inside
    // whatever parent the form passes.
    const auto button = [](const char *name) {
        return [name](QWidget *parent) -> QWidget * {
            auto *b = new QToolButton(parent);
            b->setObjectName(QString::fromUtf8(name));
            return b;
        };
    };
    // A group with an empty title, two columns and the trailing flag set, which the test expects
    // to be framed by a QGroupBox.
    ui::FormGroup g{{}, 2, {{QStringLiteral("Tel")}, {QStringLiteral("Date modification")}}, true};
    g.item(QStringLiteral("Tel")).beside = button("Effacer");
    g.item(QStringLiteral("Date modification")).readOnly = true;
    // An item with no field and only a beside widget gets a place of its own in the grid.
    g.items << ui::FormItem{.beside = button("Lien")};
    // Asking for a field that is not in the group throws std::logic_error.
    EXPECT_THROW(g.item(QStringLiteral("Inconnu")), std::logic_error);
    QWidget *box = form.group(g, &host);
    EXPECT_TRUE(qobject_cast<QGroupBox *>(box)) << "framed without a title";
    host.show();

    auto *effacer = host.findChild<QToolButton *>(QStringLiteral("Effacer"));
    ASSERT_NE(effacer, nullptr);
    EXPECT_EQ(effacer->parentWidget(), form.widget(QStringLiteral("Tel"))->parentWidget())
        << "in the field's place";
    EXPECT_NE(host.findChild<QToolButton *>(QStringLiteral("Lien")), nullptr) << "a place of its own";
    EXPECT_FALSE(form.get<ui::FieldDateEdit>(QStringLiteral("Date modification"))->button()->isVisible())
        << "a read-only date has no picker";

    // Hiding a field hides its caption and what is beside it.
    form.setShown(QStringLiteral("Tel"), false);
    EXPECT_FALSE(effacer->isVisible());
    EXPECT_FALSE(form.caption(QStringLiteral("Tel"))->isVisible());
    form.setShown(QStringLiteral("Tel"), true);
    EXPECT_TRUE(effacer->isVisible());
    joueurs->close();
}

TEST_F(ListDescriptionTest, TheSheetShowsTheRecordReadOnly)
{
    recettes().open();
    recettes().locate(QStringLiteral("Num"), {1});
    // The predicate decides per field whether it is shown for this record, so Nom du payeur shows
    // an empty value.
    ui::SheetWindow sheet(recettes(), nullptr,
                          [](const QString &field) { return field != QStringLiteral("Nom du payeur"); });
    sheet.addGroup({QStringLiteral("Recette"),
                    2,
                    {{QStringLiteral("Libelle")},
                     {QStringLiteral("Montant recette")},
                     {QStringLiteral("Sur bordereau banque"), QStringLiteral("Sur bordereau")},
                     {QStringLiteral("Nom du payeur")}}},
                   0, 0);
    // shownValue is looked up by caption: "Libellé" and "Montant" come from the fields' labels,
    // while "Sur bordereau" is the caption given in the group.
    EXPECT_EQ(sheet.shownValue(QStringLiteral("Libellé")), QStringLiteral("Buvette du samedi"));
    EXPECT_EQ(sheet.shownValue(QStringLiteral("Montant")), QStringLiteral("100,00\u00a0€"));
    EXPECT_EQ(sheet.shownValue(QStringLiteral("Sur bordereau")), QStringLiteral("Non")) << "an empty flag";
    EXPECT_TRUE(sheet.shownValue(QStringLiteral("Nom du payeur")).isEmpty()) << "hidden for this record";
    EXPECT_TRUE(sheet.printButton()->isHidden()) << "no print given";
    recettes().close();
}

} // namespace
