/*
 * Drives the postal code windows: the finder TCodePostalForm with its département filter,
 * choisirVille and ChoixVilleButton which copy a picked town, the town editor TEdCodeForm, and the
 * copying window TRecupCodeForm. Each dialog shown modally is played by the next handler queued on
 * ScriptedModals, and message boxes by ScriptedMessages. Most tests then check the shared
 * Codepostaux table: its filter, current row, state and record count.
 */
#include "data/OpenedTable.h"
#include "tests/exchange/PostalFixture.h"

#include "exchange/ChoisirVille.h"
#include "exchange/PostalCodeEdit.h"
#include "exchange/RecupCodes.h"
#include "exchange/TCodePostalForm.h"
#include "exchange/TEdCodeForm.h"
#include "exchange/TRecupCodeForm.h"
#include "ui/ChoiceComboBox.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace corvane;
using namespace corvane::exchange;
using corvane::test::PostalTest;

namespace {

// Four towns, two of them in Corse, so a Corse filter leaves two rows and no filter four.
class FinderTest : public PostalTest {
protected:
    void SetUp() override
    {
        PostalTest::SetUp();
        addTown(QStringLiteral("20000"), QStringLiteral("Ajaccio"), QStringLiteral("Corse"));
        addTown(QStringLiteral("20200"), QStringLiteral("Bastia"), QStringLiteral("Corse"));
        addTown(QStringLiteral("35000"), QStringLiteral("Rennes"), QStringLiteral("Ile et Vilaine"));
        addTown(QStringLiteral("29200"), QStringLiteral("Brest"), QStringLiteral("Finistère"));
    }
};

// Casts the dialog a handler receives to the expected window and throws when it is another, so the
// handler never goes on with a null pointer.
template <typename W> W &as(QDialog &d)
{
    auto *w = dynamic_cast<W *>(&d);
    if (!w)
        throw std::runtime_error("unexpected window");
    return *w;
}

} // namespace

TEST_F(FinderTest, FilterOnCorseShowsOnlyCorseAndLastsForTheRun)
{
    data::OpenedTable opened(codes); // the test's own, closed at its end
    {
        TCodePostalForm finder(fresh.md());
        finder.positionne(QString());
        // 101 entries: "<Aucun>" at 0 then the 100 départements, so Corse, at 19 in the list, is
        // entry 20.
        ASSERT_EQ(finder.filtre()->count(), 101);
        EXPECT_EQ(finder.filtre()->itemText(0), QStringLiteral("<Aucun>"));
        finder.filtre()->setCurrentIndex(20);
        emit finder.filtre()->activated(20); // "Corse", as the user picks it
        EXPECT_EQ(villes(), (QStringList{QStringLiteral("Ajaccio"), QStringLiteral("Bastia")}));
        EXPECT_EQ(finder.windowTitle(), QStringLiteral("Listes des codes postaux pour le département Corse"));
        EXPECT_EQ(finder.countLabel(0)->text(), QStringLiteral("2 villes"));
        finder.done(QDialog::Accepted);
        EXPECT_EQ(codes->recordCount(), 4); // the shared table goes back whole
    }
    // A new finder opens with the Corse filter again, so the choice outlives the first window;
    // filtrer(AucunDepartement) lifts it.
    TCodePostalForm again(fresh.md());
    again.positionne(QString());
    EXPECT_EQ(again.filtre()->currentText(), QStringLiteral("Corse"));
    EXPECT_EQ(codes->recordCount(), 2);
    again.filtrer(AucunDepartement);
    EXPECT_EQ(again.windowTitle(), QStringLiteral("Listes des codes postaux"));
    EXPECT_EQ(codes->recordCount(), 4);
}

TEST_F(FinderTest, OuvreOnAMissingTownLeavesThePosition)
{
    data::OpenedTable opened(codes); // the test's own, closed at its end
    TCodePostalForm finder(fresh.md());
    ui::ScriptedModals modals;
    // One empty handler for each Ouvre call below, so each dialog returns at once.
    modals.push([](QDialog &) {});
    modals.push([](QDialog &) {});
    finder.Ouvre(QStringLiteral("Rennes"));
    EXPECT_EQ(finder.villeChoisie(), QStringLiteral("Rennes"));
    // Quimper is absent, so the chosen town stays Rennes.
    finder.Ouvre(QStringLiteral("Quimper"));
    EXPECT_EQ(finder.villeChoisie(), QStringLiteral("Rennes"));
    // Both dialogs were shown, each recorded by its title.
    EXPECT_EQ(modals.shown(), (QStringList{finder.windowTitle(), finder.windowTitle()}));
}

TEST_F(FinderTest, PickerDoubleClickClosesAndReturnsTheTown)
{
    ui::ScriptedModals modals;
    // The picker opens on Rennes; the handler moves to Brest and emits rowActivated as a
    // double-click would.
    modals.push([](QDialog &d) {
        auto &finder = as<TCodePostalForm>(d);
        EXPECT_EQ(finder.villeChoisie(), QStringLiteral("Rennes"));
        finder.grid(0)->table()->locate(QStringLiteral("Ville"), {QStringLiteral("Brest")});
        emit finder.grid(0)->rowActivated();
        EXPECT_FALSE(d.isVisible()); // closed, no town window
    });
    // The returned Town carries all four fields of the activated row.
    const auto town = choisirVille(fresh.md(), nullptr, QStringLiteral("Rennes"));
    ASSERT_TRUE(town.has_value());
    EXPECT_EQ(*town, (Town{QStringLiteral("29200"), QStringLiteral("Brest"), QStringLiteral("Finistère"),
                           QStringLiteral("France")}));
    EXPECT_EQ(modals.shown().size(), 1);
    // choisirVille leaves the codes table closed once it returns.
    EXPECT_FALSE(codes->isActive());

    // Picked in a filtered list: the town picked, not the first of the whole list.
    modals.push([](QDialog &d) {
        auto &finder = as<TCodePostalForm>(d);
        finder.filtrer(QStringLiteral("Corse"));
        finder.grid(0)->table()->locate(QStringLiteral("Ville"), {QStringLiteral("Bastia")});
        emit finder.grid(0)->rowActivated();
    });
    const auto corse = choisirVille(fresh.md(), nullptr, QStringLiteral("Rennes"));
    ASSERT_TRUE(corse.has_value());
    EXPECT_EQ(corse->ville, QStringLiteral("Bastia"));

    // Left without moving, though the filter hides Rennes: nothing to copy.
    modals.push([](QDialog &d) {
        // The Corse filter set in the previous call is still on and hides Rennes, so the window
        // opens on Ajaccio; left without moving, nothing is returned.
        EXPECT_EQ(as<TCodePostalForm>(d).villeChoisie(), QStringLiteral("Ajaccio"));
        buttonByText(d, QStringLiteral("&Quitter"))->click();
    });
    EXPECT_FALSE(choisirVille(fresh.md(), nullptr, QStringLiteral("Rennes")).has_value());

    // Moved to another town and left with "&Quitter": that town.
    modals.push([](QDialog &d) {
        auto &finder = as<TCodePostalForm>(d);
        // The filter is lifted first so Brest can be located.
        finder.filtrer(AucunDepartement);
        finder.grid(0)->table()->locate(QStringLiteral("Ville"), {QStringLiteral("Brest")});
        buttonByText(d, QStringLiteral("&Quitter"))->click();
    });
    const auto left = choisirVille(fresh.md(), nullptr, QStringLiteral("Rennes"));
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ(left->ville, QStringLiteral("Brest"));

    // Left on its own town: nothing to copy.
    modals.push([](QDialog &d) { buttonByText(d, QStringLiteral("&Quitter"))->click(); });
    EXPECT_FALSE(choisirVille(fresh.md(), nullptr, QStringLiteral("Rennes")).has_value());
}

TEST_F(FinderTest, ButtonFillsTheAddressFields)
{
    data::OpenedTable opened(codes); // the test's own, closed at its end
    // The shared table is put on Rennes, the address's town.
    codes->locate(QStringLiteral("Ville"), {QStringLiteral("Rennes")});
    data::Table *club = fresh.md().table(QStringLiteral("Adresses"));
    club->open();
    club->append();
    club->setValue(QStringLiteral("Destinataire"), QStringLiteral("Dupont"));
    club->setValue(QStringLiteral("Ville"), QStringLiteral("Rennes"));
    club->post();
    // The button writes into the address table's "Code postal" and "Ville" fields.
    ChoixVilleButton button(fresh.md(), club, QStringLiteral("Code postal"), QStringLiteral("Ville"));
    ui::ScriptedModals modals;
    modals.push([](QDialog &d) {
        auto &finder = as<TCodePostalForm>(d);
        finder.grid(0)->table()->locate(QStringLiteral("Ville"), {QStringLiteral("Bastia")});
        emit finder.grid(0)->rowActivated();
    });
    // choisir returns true when a town was picked; the address is left in Edit with the new
    // values, not posted.
    ASSERT_TRUE(button.choisir());
    EXPECT_EQ(club->state(), data::Table::State::Edit);
    EXPECT_EQ(club->asString(QStringLiteral("Code postal")), QStringLiteral("20200"));
    EXPECT_EQ(club->asString(QStringLiteral("Ville")), QStringLiteral("Bastia"));
    // Cancelled so the address is not saved.
    club->cancel();
    club->close();
}

TEST_F(FinderTest, NouveauCodePostalStartsANewRecord)
{
    data::OpenedTable opened(codes); // the test's own, closed at its end
    TCodePostalForm finder(fresh.md());
    finder.positionne(QStringLiteral("Brest"));
    ui::ScriptedModals modals;
    modals.push([this](QDialog &d) {
        auto &w = as<TEdCodeForm>(d);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Saisie des villes et codes postaux"));
        // The shared table is in Insert while the editor is shown.
        EXPECT_EQ(codes->state(), data::Table::State::Insert);
        QTest::keyClicks(w.codeEdit(), QStringLiteral("56100"));
        // The five digits typed are shown with their blank.
        EXPECT_EQ(w.codeEdit()->text(), QStringLiteral("56 100"));
        // The ';' is refused, so the stored town reads "Lorient".
        QTest::keyClicks(w.villeEdit(), QStringLiteral("Lori;ent"));
        // Entry 0 is the blank one, so no département is set.
        w.departementBox()->setCurrentIndex(0);
        EXPECT_TRUE(w.post());
        buttonByText(d, QStringLiteral("&Quitter"))->click();
    });
    buttonByText(finder, QStringLiteral("Nouveau code postal"))->click();
    ASSERT_TRUE(codes->locate(QStringLiteral("Ville"), {QStringLiteral("Lorient")}));
    EXPECT_EQ(codes->asString(QStringLiteral("Code postal")), QStringLiteral("56100"));
    // The four towns plus the new one.
    EXPECT_EQ(codes->recordCount(), 5);
}

TEST_F(PostalTest, TownWindowEditsTheTownNamed)
{
    addTown(QStringLiteral("35000"), QStringLiteral("Rennes"), QStringLiteral("Ile et Vilaine"));
    TEdCodeForm w(fresh.md());
    // A blank entry at 0, then the 100 départements from Ain.
    ASSERT_EQ(w.departementBox()->count(), 101);
    EXPECT_EQ(w.departementBox()->itemText(0), QString());
    EXPECT_EQ(w.departementBox()->itemText(1), QStringLiteral("Ain"));
    ui::ScriptedModals modals;
    modals.push([this](QDialog &d) {
        auto &w = as<TEdCodeForm>(d);
        // Opened on an existing town, the table stays in Browse until a key is typed.
        EXPECT_EQ(codes->state(), data::Table::State::Browse);
        EXPECT_EQ(w.codeEdit()->text(), QStringLiteral("35 000"));
        EXPECT_EQ(w.departementBox()->currentText(), QStringLiteral("Ile et Vilaine"));
        w.codeEdit()->selectAll();
        // 'a' and ';' are refused, so typing over the selection gives 35200, shown as "35 200".
        QTest::keyClicks(w.codeEdit(), QStringLiteral("35a20;0"));
        EXPECT_EQ(codes->state(), data::Table::State::Edit);
        // Quitter is disabled while the record is being edited and enabled again after posting.
        EXPECT_FALSE(buttonByText(d, QStringLiteral("&Quitter"))->isEnabled());
        EXPECT_TRUE(w.post());
        EXPECT_TRUE(buttonByText(d, QStringLiteral("&Quitter"))->isEnabled());
    });
    // Affiche shows the editor modally on Rennes.
    w.Affiche(QStringLiteral("Rennes"));
    data::OpenedTable opened(codes); // the test's own, closed at its end
    ASSERT_EQ(codes->recordCount(), 1);
    EXPECT_EQ(codes->asString(QStringLiteral("Code postal")), QStringLiteral("35200"));
}

TEST_F(PostalTest, DuplicateInTheTownWindowWarnsAndStaysEditing)
{
    addTown(QStringLiteral("35000"), QStringLiteral("Rennes"), QStringLiteral("Ile et Vilaine"));
    TEdCodeForm w(fresh.md());
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
    // Quimper is absent, so the editor opens on a new record; the code and town typed duplicate
    // Rennes.
    modals.push([this, &messages](QDialog &d) {
        auto &w = as<TEdCodeForm>(d);
        QTest::keyClicks(w.codeEdit(), QStringLiteral("35000"));
        QTest::keyClicks(w.villeEdit(), QStringLiteral("Rennes"));
        // Posting fails: the table stays in Insert and a single message shows the post error for
        // Codepostaux.
        w.navigator()->click(ui::NavButton::Post);
        EXPECT_EQ(codes->state(), data::Table::State::Insert);
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].text,
                  ui::withLineBreaks(data::ModuleData::postErrorMessage(QStringLiteral("Codepostaux"))));
        // Cancel drops the new record, so one record remains.
        w.navigator()->click(ui::NavButton::Cancel);
    });
    w.Affiche(QStringLiteral("Quimper"));
    data::OpenedTable opened(codes); // the test's own, closed at its end
    EXPECT_EQ(codes->recordCount(), 1);
}

TEST_F(PostalTest, CopyingWindowAddsTheTickedTowns)
{
    addTown(QStringLiteral("20000"), QStringLiteral("Ajaccio"), QStringLiteral("Corse"));
    // The remembered Corse makes the window open on it, with its 391 towns listed.
    RecupCodes::memoriseDepartement(QStringLiteral("Corse"));
    {
        TRecupCodeForm w(fresh.md());
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Récupération de codes postaux"));
        EXPECT_EQ(w.departementBox()->currentText(), QStringLiteral("Corse"));
        EXPECT_FALSE(w.triBox()->isChecked());
        ASSERT_EQ(w.liste()->count(), 391);
        // Ajouter stays hidden until a town is ticked.
        EXPECT_FALSE(w.ajouterButton()->isVisibleTo(&w));

        // Tick Ajaccio (already in the club's list) and one other town.
        QList<int> ticked;
        for (int i = 0; i < w.liste()->count(); ++i) {
            if (w.liste()->item(i)->text() == QStringLiteral("20000 Ajaccio"))
                ticked << i;
        }
        // The second tick goes to row 6, or to 7 when Ajaccio is at 6, so the two differ; if
        // Ajaccio is not found, value(0) gives 0, row 6 is added alone and the size check fails.
        ticked << (ticked.value(0) == 6 ? 7 : 6);
        ASSERT_EQ(ticked.size(), 2);
        w.liste()->item(ticked[0])->setCheckState(Qt::Checked);
        EXPECT_TRUE(w.ajouterButton()->isVisibleTo(&w));
        w.liste()->item(ticked[1])->setCheckState(Qt::Checked);
        w.ajouterButton()->click();
        // Both ticked towns are counted, Ajaccio included though already in the club's list.
        EXPECT_EQ(w.statusLine()->currentMessage(),
                  QStringLiteral("2 codes postaux ont été ajouté dans le logiciel"));

        // Unticking all hides Ajouter again.
        w.toutDeselectionner()->click();
        EXPECT_FALSE(w.ajouterButton()->isVisibleTo(&w));
        w.liste()->item(10)->setCheckState(Qt::Checked);
        w.ajouterButton()->click();
        EXPECT_EQ(w.statusLine()->currentMessage(),
                  QStringLiteral("1 code postal a été ajouté dans le logiciel"));

        w.toutSelectionner()->click();
        EXPECT_TRUE(w.ajouterButton()->isVisibleTo(&w));
        for (int i = 0; i < w.liste()->count(); ++i)
            ASSERT_EQ(w.liste()->item(i)->checkState(), Qt::Checked);

        // The sort box remembers "OUI" and refills the list by town with every line unticked, so
        // Ajouter hides.
        w.triBox()->click();
        EXPECT_EQ(QSettings().value(QStringLiteral("RecupCodeTri")).toString(), QStringLiteral("OUI"));
        EXPECT_EQ(w.liste()->item(0)->checkState(), Qt::Unchecked); // filled again
        EXPECT_FALSE(w.ajouterButton()->isVisibleTo(&w));

        ui::ScriptedModals modals;
        modals.push([](QDialog &d) {
            auto &w = as<TRecupCodeForm>(d);
            // The handler picks Ain, which is remembered, and leaves with Escape.
            w.choisirDepartement(QStringLiteral("Ain"));
            QTest::keyClick(&d, Qt::Key_Escape);
        });
        // Affiche shows the window modally.
        w.Affiche();
    }
    // The window's destruction at the end of the scope drops the scratch table.
    EXPECT_EQ(QSettings().value(QStringLiteral("RecupCode")).toString(), QStringLiteral("Ain"));
    EXPECT_FALSE(fresh.session().tableExists(RecupCodes::TempoName));
    data::OpenedTable opened(codes);    // the test's own, closed at its end
    EXPECT_EQ(codes->recordCount(), 3); // the two new towns and AJACCIO rewritten
    EXPECT_TRUE(codes->locate(QStringLiteral("Ville"), {QStringLiteral("AJACCIO")}));
}

TEST_F(PostalTest, DepartementWithoutTownsGivesAnEmptyList)
{
    // Paris rows are removed from the national table directly by SQL; bumpVersion marks that table
    // changed before the window loads from it.
    fresh.session().exec(QStringLiteral("DELETE FROM \"CodPostTotale\" WHERE \"Departement\" = 'Paris'"));
    fresh.session().bumpVersion(QStringLiteral("CodPostTotale"));
    TRecupCodeForm w(fresh.md());
    w.choisirDepartement(QStringLiteral("Paris"));
    EXPECT_EQ(w.liste()->count(), 0);
    // Ticking all on an empty list leaves Ajouter hidden.
    w.toutSelectionner()->click();
    EXPECT_FALSE(w.ajouterButton()->isVisibleTo(&w));
    w.choisirDepartement(AucunDepartement);
    EXPECT_EQ(w.liste()->count(), 0);
}

TEST_F(PostalTest, ANewUserCopiesFindsEditsAndFindsAgainAfterRestart)
{
    // The copying window opens on Finistère; only Brest is ticked and added.
    RecupCodes::memoriseDepartement(QStringLiteral("Finistère"));
    {
        TRecupCodeForm copy(fresh.md());
        for (int i = 0; i < copy.liste()->count(); ++i) {
            if (copy.liste()->item(i)->text() == QStringLiteral("29200 Brest"))
                copy.liste()->item(i)->setCheckState(Qt::Checked);
        }
        copy.ajouterButton()->click();
    }
    // Opened before the finder and closed after it.
    codes->open();
    ui::ScriptedModals modals;
    // The first handler plays the finder, opened on Brest, whose Editer button opens the editor
    // that the second handler plays, renaming the town.
    modals.push([](QDialog &d) {
        auto &finder = as<TCodePostalForm>(d);
        EXPECT_EQ(finder.villeChoisie(), QStringLiteral("Brest"));
        buttonByText(d, QStringLiteral("Editer"))->click();
    });
    modals.push([](QDialog &d) {
        auto &w = as<TEdCodeForm>(d);
        w.villeEdit()->selectAll();
        QTest::keyClicks(w.villeEdit(), QStringLiteral("Brest Centre"));
        EXPECT_TRUE(w.post());
    });
    TCodePostalForm(fresh.md()).Ouvre(QStringLiteral("Brest"));
    codes->close();

    // After reopening, the table pointer is taken again from the reopened module data.
    fresh.reopen();
    codes = fresh.md().table(QStringLiteral("Codepostaux"));
    data::OpenedTable opened(codes); // the test's own, closed at its end
    TCodePostalForm finder(fresh.md());
    // The renamed town is found after the restart with its code unchanged.
    EXPECT_TRUE(finder.positionne(QStringLiteral("Brest Centre")));
    EXPECT_EQ(codes->asString(QStringLiteral("Code postal")), QStringLiteral("29200"));
}
