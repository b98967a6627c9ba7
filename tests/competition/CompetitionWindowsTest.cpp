// The competition windows driven as an officer would: teams and their
// refusals, clubs, a convocation's defaults, the line-up by drag and drop and
// by keyboard, and the printed forms.
#include "competition/ClubWindows.h"
#include "competition/ConvocWindows.h"
#include "competition/LineUp.h"
#include "competition/LineUpWidgets.h"
#include "competition/Names.h"
#include "competition/Reports.h"
#include "competition/TEditConvocIndiv.h"
#include "competition/TRecupClubForm.h"
#include "competition/TeamWindows.h"
#include "competition/Teams.h"
#include "data/AppFolders.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Query.h"
#include "tests/support/FreshData.h"
#include "tests/support/Printers.h"
#include "tests/support/XlsxReader.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTime>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::competition;
using Action = ui::ListWindow::Action;

namespace {

// Each test starts from fresh data; dialogs a window opens modally are handled by the lambdas
// pushed onto modals, and the texts of shown messages are read back from messages.
class CompetitionWindows : public ::testing::Test {
protected:
    data::ModuleData &md() { return fx.md(); }
    data::Session &session() { return fx.session(); }

    // The whole content is selected first so the typed keys replace it instead of being added to
    // it.
    static void type(ui::FieldLineEdit *edit, const QString &text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // activated is emitted by hand, as a user's choice would emit it, which setCurrentIndex alone
    // does not do. The ASSERT is fatal inside a void helper, so it ends only this helper and not
    // the calling test.
    static void choose(ui::FieldComboBox *box, const QString &text)
    {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    // Saved straight through the session, without the team window, for tests that only need the
    // team to exist.
    void addTeam(const QString &nom)
    {
        data::Record r(session().definition(Equipes));
        r.setValue("Nom", nom);
        data::saveRecord(session(), r);
    }
    // A team's record typed and posted through the team list.
    void typeTeam(TListeEquipes &list, Action action, const QString &nom, bool accepted)
    {
        // Pushed before the click because the edit window opens modally inside that click. When
        // the post is expected to fail, the table's edit is cancelled so the refused values are
        // dropped before the window closes.
        modals.push([&, nom, accepted](QDialog &d) {
            auto &w = dynamic_cast<TEditEquipe &>(d);
            type(w.form().get<ui::FieldLineEdit>("Nom"), nom);
            EXPECT_EQ(w.post(), accepted) << nom.toStdString();
            if (!accepted)
                w.table()->cancel();
            w.quitButton()->click();
        });
        list.button(action)->click();
    }

    test::FreshData fx;
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
};

// Paul Martin belongs to team A, so the rename below can be seen to carry members along and the
// deletion at the end finds the team in use.
TEST_F(CompetitionWindows, TeamsAreRefusedTwiceRenamedWithTheirConvocationsAndKeptWhileInUse)
{
    fx.addPlayer("Martin", "Paul", {{"Equipe", "A"}});
    TListeEquipes list(md(), QLatin1Char('T'));
    list.show();
    typeTeam(list, Action::Ajouter, "A", true);
    typeTeam(list, Action::Ajouter, "C", true);
    EXPECT_EQ(list.countLabel(0)->text(), "2 équipes");
    // A third add of "A", already present, is refused with the duplicate message, and the count
    // stays at two.
    typeTeam(list, Action::Ajouter, "A", false);
    EXPECT_EQ(messages.texts(), QStringList{ui::withLineBreaks(DuplicateRecordMessage)});
    messages.clear();

    {
        // A convocation of team A, saved directly, to check that renaming the team carries its
        // convocations too.
        data::Record c(session().definition(ConvocationsTable));
        c.setValue("Equipe", "A");
        c.setValue("Date du match", QDate(2026, 10, 5));
        data::saveRecord(session(), c);
    }
    // Reread so the new convocation is seen by the list before team A is located.
    list.masterTable()->refresh();
    ASSERT_TRUE(list.masterTable()->locate("Nom", {"A"}));
    // Renaming A to C, which exists, is refused: the member stays in A rather than the two teams
    // being merged.
    typeTeam(list, Action::Modifier, "C", false);
    EXPECT_EQ(messages.texts(), QStringList{ui::withLineBreaks(DuplicateRecordMessage)});
    EXPECT_EQ(data::Query(session(), Joueurs).where("Equipe", "A").count(), 1) << "no merge into C";
    messages.clear();

    ASSERT_TRUE(list.masterTable()->locate("Nom", {"A"}));
    // Renamed to B, a free name: member and convocation both carry B afterwards, and the detail
    // count shows the one convocation.
    typeTeam(list, Action::Modifier, "B", true);
    EXPECT_EQ(data::Query(session(), Joueurs).where("Equipe", "B").count(), 1);
    EXPECT_EQ(data::Query(session(), ConvocationsTable).where("Equipe", "B").count(), 1);
    EXPECT_EQ(list.countLabel(1)->text(), "1 convocation") << "the convocations follow their team";

    ASSERT_TRUE(list.masterTable()->locate("Nom", {"B"}));
    // B still has a member and a convocation, so the deletion is refused with the in-use message
    // and both teams remain.
    list.button(Action::Supprimer)->click();
    EXPECT_EQ(messages.texts(), QStringList{ui::withLineBreaks(TeamInUseMessage)});
    EXPECT_EQ(list.countLabel(0)->text(), "2 équipes");
    list.quitButton()->click();
}

TEST_F(CompetitionWindows, TheClubListRefusesADuplicateAndTheImportSaysItsListIsEmpty)
{
    TListeClubs list(md(), QLatin1Char('T'));
    list.show();
    // The same name and affiliation posted twice: the first post is accepted and the second
    // refused, which leaves one club and one duplicate message.
    for (bool accepted : {true, false}) {
        modals.push([accepted](QDialog &d) {
            auto &w = dynamic_cast<TEditClub &>(d);
            type(w.form().get<ui::FieldLineEdit>("Nom"), "Bad Vitre");
            type(w.form().get<ui::FieldLineEdit>("Affiliation"), "035002");
            EXPECT_EQ(w.post(), accepted);
            if (!accepted)
                w.table()->cancel();
            w.quitButton()->click();
        });
        list.button(Action::Ajouter)->click();
    }
    EXPECT_EQ(messages.texts(), QStringList{ui::withLineBreaks(DuplicateClubMessage)});
    EXPECT_EQ(list.countLabel(0)->text(), "1 club");
    // The printed club list built from the list's current table names the saved club.
    EXPECT_TRUE(makeTQclubs(*list.currentTable())->layout().pages.at(0).contains("Bad Vitre"));

    // isVisibleTo is used because the import form is never shown; it tells what would be visible
    // once it is. With no clubs to import, the note shows, the list is empty and the add button is
    // hidden.
    TRecupClubForm import(md(), &list);
    EXPECT_TRUE(import.emptyNote()->isVisibleTo(&import));
    EXPECT_EQ(import.liste()->count(), 0);
    EXPECT_FALSE(import.ajouterButton()->isVisibleTo(&import));
    list.quitButton()->click();
}

TEST_F(CompetitionWindows, AConvocationTakesItsHallAndOpensItsLineUpOnceItHasATeam)
{
    addTeam("U15");
    data::parametres().stade = "Gymnase Colette";
    data::parametres().ville = "Rennes";
    TListeConvocs list(md(), QLatin1Char('T'));
    list.show();
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TEditConvoc &>(d);
        // Before the convocation is posted the line-up button is disabled. Ticking the home box
        // fills the hall from the stade parameter, and after a post with team U15 the button is
        // enabled.
        EXPECT_FALSE(w.convocIndivButton()->isEnabled());
        choose(w.form().get<ui::FieldComboBox>("Equipe"), "U15");
        auto *date = w.form().get<ui::FieldDateEdit>("Date du match")->lineEdit();
        date->selectAll();
        // The date is typed as text into the date edit's own line edit.
        QTest::keyClicks(date, "05/10/2024");
        w.form().get<ui::FieldCheckBox>("A domicile")->click();
        EXPECT_EQ(w.table()->asString("Stade"), "Gymnase Colette");
        EXPECT_TRUE(w.post());
        EXPECT_TRUE(w.convocIndivButton()->isEnabled());
        // Pushed from inside the first handler so it is waiting when the line-up window opens from
        // the button click just below; its label names the chosen team.
        modals.push([](QDialog &indiv) {
            EXPECT_EQ(dynamic_cast<TEditConvocIndiv &>(indiv).listLabel()->text(),
                      "Seuls les joueurs de l'équipe U15 apparaissent dans cette liste");
            dynamic_cast<TEditConvocIndiv &>(indiv).quitButton()->click();
        });
        w.convocIndivButton()->click();
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    EXPECT_EQ(list.countLabel(0)->text(), "1 convocation");
    const core::report::Document sheet = makeTQEdconvoc(*list.currentTable())->layout();
    ASSERT_EQ(sheet.pageCount(), 1);
    EXPECT_TRUE(sheet.pages.at(0).contains("Gymnase Colette"));
    // No departure time was set on this convocation and the label is still printed; in the line-up
    // case a departure at midnight removes it.
    EXPECT_TRUE(sheet.pages.at(0).contains("Heure de départ:")) << "no departure time: the label stays";
    list.quitButton()->click();
}

// Three members: Martin and Durand in U15 with license numbers, Roux in U17, all three in Minimes.
// The one U15 convocation departs at midnight and names a referee. convocs is opened on the
// convocation table at its first record, where the line-up window's changes are read back.
class LineUpWindow : public CompetitionWindows {
protected:
    void SetUp() override
    {
        fx.addPlayer("Martin", "Paul",
                     {{"Equipe", "U15"}, {"Categorie", "Minimes"}, {"Num license", "0612"}});
        fx.addPlayer("Durand", "Luc", {{"Equipe", "U15"}, {"Categorie", "Minimes"}, {"Num license", "0613"}});
        fx.addPlayer("Roux", "Eric", {{"Equipe", "U17"}, {"Categorie", "Minimes"}});
        data::Record c(session().definition(ConvocationsTable));
        c.setValue("Equipe", "U15");
        c.setValue("Categorie", "Minimes");
        c.setValue("Date du match", QDate(2024, 10, 5));
        c.setValue("Heure du match", QTime(15, 0));
        c.setValue("Heure de depart", QTime(0, 0));
        c.setValue("Arbitre", "Leroy Marc");
        data::saveRecord(session(), c);
        convocs = std::make_unique<data::OpenedTable>(md().table(Convocs));
        (*convocs)->first();
    }
    void TearDown() override { convocs.reset(); }
    std::unique_ptr<data::OpenedTable> convocs;
};

// A drag ended over a widget, as the mouse would end it.
void drop(QWidget *target, const QString &mime, int value)
{
    // Drag enter, then drop, at the widget's centre, in the order a mouse produces them. The
    // payload is the number as decimal text, so 14 is sent as "14".
    QMimeData data;
    data.setData(mime, QByteArray::number(value));
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QDropEvent dropped(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
}

TEST_F(LineUpWindow, MembersArePlacedByDraggingOrByKeyboardAndTheFormsFollow)
{
    TEditConvocIndiv w(md());
    // Prepared for U15 in Minimes, the grid lists only the two U15 members; Roux of U17 joins it
    // only when the category is widened below, giving three rows.
    w.prepare("U15", "Minimes");
    w.show();
    EXPECT_TRUE(w.elargirDessous()->isEnabled());
    ASSERT_EQ(w.grid()->rowCount(), 2);

    // Member 0 is grid row 0, Martin: dropped on position 1 it shows his name and marks his row
    // with "X".
    drop(w.position(1), MemberMime, 0);
    EXPECT_EQ(w.position(1)->text(), "Martin Paul");
    EXPECT_EQ(w.grid()->item(0, 0)->text(), "X");
    drop(w.position(2), PositionMime, 1); // a position takes members only
    EXPECT_EQ(w.position(2)->text(), QString());

    // Keyboard: Durand chosen in the grid, position 14 chosen, Enter.
    w.grid()->setFocus();
    // Row 1 is Durand. Space then Return place him on the position chosen in the spin box, 14; the
    // convocation record then holds his license number in L14 and a presence flag in Pres14.
    w.grid()->selectRow(1);
    w.positionChoice()->setValue(14);
    QTest::keyClick(w.grid(), Qt::Key_Space);
    QTest::keyClick(w.grid(), Qt::Key_Return);
    EXPECT_EQ(w.position(14)->text(), "Durand Luc");
    EXPECT_EQ((*convocs)->asString("L14"), "0613");
    EXPECT_TRUE((*convocs)->asBool("Pres14"));

    // Emptied by dragging the position back onto the grid.
    drop(w.grid()->viewport(), PositionMime, 1);
    EXPECT_EQ(w.position(1)->text(), QString());
    EXPECT_EQ(w.grid()->item(0, 0)->text(), QString());
    w.elargirCategorie()->click();
    EXPECT_EQ(w.grid()->rowCount(), 3);

    // With Martin taken off, Durand is the only one convoked.
    const QStringList names = w.lineUp().convokedNames();
    EXPECT_EQ(names, QStringList{"Durand Luc"});
    // With an odd count of names, the last one, C, is paired with three spaces; the same
    // three-space partner is passed to the single convocation form below.
    EXPECT_EQ(convocationPairs({"A", "B", "C"}).last(), (std::pair<QString, QString>{"C", "   "}));
    const core::report::Document one = makeTQEdconvoc2(**convocs, "Durand Luc", "   ")->layout();
    EXPECT_TRUE(one.pages.at(0).contains("CONVOCATION pour Durand Luc"));
    EXPECT_FALSE(one.pages.at(0).contains("Heure de départ:")) << "a departure at midnight is no departure";
    const core::report::Document list = makeTQEdconvoc3(**convocs, names)->layout();
    EXPECT_TRUE(list.pages.at(0).contains("Liste des joueurs convoqués"));
    // The line-up sheet names the referee and prints Durand on J14, the position he was placed on.
    const core::report::Document compo = makeTQEdconvoc4(**convocs, w.lineUp())->layout();
    EXPECT_TRUE(compo.pages.at(0).contains("Arbitre assistant"));
    EXPECT_TRUE(compo.pages.at(0).contains("Leroy Marc"));
    EXPECT_EQ(compo.pages.at(0).text("J14"), "Durand Luc");

    // The spreadsheet is named after the team and the match date, U15 and 05-10-2024, in the
    // convocations folder; cell G30 of its Composition sheet holds Durand, placed on position 14.
    w.BtnExcelClick();
    const QString path = QDir(data::appFolders().convocations()).filePath("U15-05-10-2024.xlsx");
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(test::readXlsx(path).sheet("Composition").text("G30"), "Durand Luc");
    w.quitButton()->click();
}

} // namespace
