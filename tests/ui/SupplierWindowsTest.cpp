// A list, its record window and its read-only sheet for a 14-field table,
// written on the kit as a new screen would be: the windows between the two
// markers are all the code such a trio takes.
#include "tests/support/FreshData.h"

#include "ui/Fields.h"
#include "ui/ListWindow.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/RecordWindow.h"
#include "ui/SheetWindow.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// ---- the trio begins
const QString Fournisseurs = QStringLiteral("Fournisseurs");

// Both windows lay out the same groups from this list, so the record window and the sheet show the
// same fields in the same places. Nom and Commentaires span two, and Commentaires starts a new
// line.
QList<ui::FormGroup> supplierGroups()
{
    return {{QStringLiteral("Fournisseur"),
             2,
             {{.field = QStringLiteral("Nom"), .span = 2},
              {QStringLiteral("Adresse1"), QStringLiteral("Adresse")},
              {QStringLiteral("Adresse2"), QStringLiteral(" ")},
              {QStringLiteral("Code postal")},
              {QStringLiteral("Ville")},
              {QStringLiteral("Tel"), QStringLiteral("Téléphone")},
              {QStringLiteral("Port"), QStringLiteral("Portable")},
              {QStringLiteral("Fax")},
              {QStringLiteral("Mail"), QStringLiteral("E-Mail")}}},
            {QStringLiteral("Conditions"),
             2,
             {{QStringLiteral("Pourcentage")},
              {QStringLiteral("Mini de commande")},
              {QStringLiteral("Delai livraison")},
              {.field = QStringLiteral("Commentaires"), .span = 2, .newLine = true}}}};
}

// Given the module data and the table name, the base opens Fournisseurs itself.
class TEditFournisseur : public ui::RecordWindow {
public:
    TEditFournisseur(data::ModuleData &md, QWidget *parent = nullptr)
        : RecordWindow(md, Fournisseurs, parent)
    {
        setWindowTitle(QStringLiteral("Fiche fournisseur"));
        // The same help context as the list and the sheet, so F1 opens one page for all three.
        setHelpContext(90);
        for (const ui::FormGroup &g : supplierGroups())
            addGroup(g);
    }
};

// Takes the list's current table rather than opening its own, so it shows the record selected in
// the list, without editors.
class TVisuFournisseur : public ui::SheetWindow {
public:
    TVisuFournisseur(const data::Table &t, QWidget *parent = nullptr)
        : SheetWindow(t, parent)
    {
        setWindowTitle(QStringLiteral("Fiche du fournisseur"));
        setHelpContext(90);
        const QList<ui::FormGroup> groups = supplierGroups();
        for (int k = 0; k < groups.size(); ++k)
            addGroup(groups.at(k), k, 0);
    }
};

ui::ListDescription supplierList()
{
    // The list's rights letter decides which buttons act: with 'V' the Modifier button runs view
    // instead of modify, as the test shows.
    ui::ListDescription desc{.title = QStringLiteral("Liste des fournisseurs"), .helpContext = 90};
    desc.tabs = {
        {.title = {},
         .table = Fournisseurs,
         .singular = QStringLiteral("fournisseur"),
         .plural = QStringLiteral("fournisseurs"),
         .columns = {{QStringLiteral("Nom"), {}, 30}, {QStringLiteral("Ville")}, {QStringLiteral("Tel")}},
         .deletion = {.confirmation = [](data::Table &t) {
             // Built from the current record, so deleting Sports Ouest asks "Supprimer le
             // fournisseur Sports Ouest ?".
             return QStringLiteral("Supprimer le fournisseur %1 ?").arg(t.asString(QStringLiteral("Nom")));
         }}}};
    desc.hints.modify = QStringLiteral("Modifier le fournisseur sélectionné");
    // Each window is built on the stack with the list as parent and lives until its modal loop
    // ends.
    desc.modify = [](ui::ListWindow &w) { TEditFournisseur(w.modules(), &w).showOnCurrent(); };
    desc.add = [](ui::ListWindow &w) { TEditFournisseur(w.modules(), &w).showOnNew(); };
    desc.view = [](ui::ListWindow &w) { TVisuFournisseur(*w.currentTable(), &w).showModal(); };
    return desc;
}
// ---- the trio ends

TEST(SupplierWindows, ATrioOnTheKitAddsShowsAndDeletesARecord)
{
    test::FreshData fresh;
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
    // Rights 'T' allow adding and deleting.
    ui::ListWindow list(fresh.md(), supplierList(), QLatin1Char('T'));
    list.show();
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("0 fournisseur"));

    // Ajouter: the record window's form, typed into and posted.
    // A number typed wrong stops the post; typed right, it is stored.
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TEditFournisseur &>(d);
        // The semicolon is refused while typing, so Sports Ouest is stored.
        QTest::keyClicks(w.form().get<ui::FieldLineEdit>(QStringLiteral("Nom")),
                         QStringLiteral("Sports; Ouest"));
        auto *mini = w.form().get<ui::FieldLineEdit>(QStringLiteral("Mini de commande"));
        mini->setCursorPosition(0);
        // With the cursor at 0, "1,5" goes in front of the "0,00" already shown, giving "1,50,00",
        // which cannot be read as an amount; the post fails with the message that names the field
        // by its caption.
        QTest::keyClicks(mini, QStringLiteral("1,5")); // before the "0,00" shown
        EXPECT_FALSE(w.post());
        EXPECT_EQ(messages.texts(),
                  QStringList{QStringLiteral(
                      "« 1,50,00 » n'est pas une valeur valide pour le champ « Montant mini de "
                      "commande ».")});
        messages.clear();
        // Selected first, the whole text is replaced and 150,5 is stored as 150,50 €.
        mini->selectAll();
        QTest::keyClicks(mini, QStringLiteral("150,5"));
        EXPECT_TRUE(w.post());
        // Closing the record window ends its modal loop, so the Ajouter click returns.
        w.quitButton()->click();
    });
    list.button(ui::ListWindow::Action::Ajouter)->click();
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("1 fournisseur"));
    data::Table &t = *list.currentTable();
    EXPECT_EQ(t.asString(QStringLiteral("Nom")), QStringLiteral("Sports Ouest"))
        << "the name feeds the export files: \";\" is refused";
    EXPECT_EQ(t.asMoney(QStringLiteral("Mini de commande")).format(), QStringLiteral("150,50\u00a0€"));

    // Under the view-only right Modifier opens the sheet.
    list.setRights(QLatin1Char('V'));
    QString shown;
    modals.push([&](QDialog &d) {
        shown = dynamic_cast<TVisuFournisseur &>(d).shownValue(QStringLiteral("Montant mini de commande"));
    });
    list.button(ui::ListWindow::Action::Modifier)->click();
    EXPECT_EQ(shown, QStringLiteral("150,50\u00a0€"));

    list.setRights(QLatin1Char('T'));
    // Yes answers the deletion's confirmation before the click that asks it.
    messages.answer(ui::Button::Yes);
    list.button(ui::ListWindow::Action::Supprimer)->click();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Supprimer le fournisseur Sports Ouest ?")});
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("0 fournisseur"));
    list.quitButton()->click();
    // Quitting the list closes the table it had opened.
    EXPECT_FALSE(t.isActive());
}

} // namespace
