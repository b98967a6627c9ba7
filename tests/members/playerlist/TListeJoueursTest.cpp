/*
 * Exercises the player list window and its printed reports against a fixture table of four players
 * added in SetUp. Each test builds the window with open(), which picks the rights letter, then
 * acts on it through its tab bar, buttons and grid while reading results back from the shared
 * joueurs() table. Dialogs and message boxes are answered by ScriptedModals and ScriptedMessages
 * scripts, which must be queued before the click that opens them. The report tests skip the window
 * and lay the documents out directly from the tables.
 */
#include "members/playerlist/TListeJoueurs.h"
#include "members/playerlist/PlayerReports.h"
#include "tests/members/playerlist/PlayerListFixture.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/TChercherDlg.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>

using namespace corvane;
using namespace corvane::members::playerlist;
using corvane::members::TListeJoueurs;
using corvane::test::PlayerListTest;
using Action = ui::ListWindow::Action;
using ui::Button;

namespace {

class TListeJoueursTest : public PlayerListTest {
protected:
    // The four players are chosen so each tab and sort has a distinct answer. DUPUIS and MARTIN
    // get no category and end up under the Seniors tab. ZOLA is the only Minibad, has no team and
    // is the only one with a licence number.
    void SetUp() override
    {
        PlayerListTest::SetUp();
        fx.addPlayer("DUPONT", "Anne", {{"Categorie", "Cadets"}, {"Equipe", "Equipe 2"}});
        fx.addPlayer("DUPUIS", "Marc", {{"Equipe", "Equipe 1"}});
        fx.addPlayer("MARTIN", "Paul", {{"Equipe", "Equipe 3"}});
        fx.addPlayer("ZOLA", "Emile", {{"Categorie", "Minibad"}, {"Num license", "07123"}});
    }
    // 'T' is the rights letter used by default; 'V' gives the view-only window tested below.
    // prepare() runs before show(), and the window is rebuilt in every test that calls this.
    void open(QChar rights = QLatin1Char('T'))
    {
        window = std::make_unique<TListeJoueurs>(fx.md(), rights);
        window->prepare();
        window->show();
    }
    void TearDown() override
    {
        // The window goes first so it is destroyed while the fixture's tables it was built on
        // still exist.
        window.reset();
        PlayerListTest::TearDown();
    }
    // Reads the count label of grid 0, which is singular at 0 and 1 ("0 joueur", "1 joueur") and
    // plural above.
    QString count() const { return window->countLabel(0)->text(); }
    // Reads the Nom field of the table's current record, so it follows the cursor that the window
    // moves.
    QString current() { return joueurs()->asString(QStringLiteral("Nom")); }
    // Looks a tab up by its caption and returns -1 when no tab has that caption.
    int tabOf(const QString &caption) const
    {
        for (int i = 0; i < window->playerTabBar()->count(); ++i)
            if (window->playerTabBar()->tabText(i) == caption)
                return i;
        return -1;
    }
    // The script is queued before the click because the search dialog opens and must be answered
    // inside the click. It picks the field by index, sets the text and starts the search.
    void search(int field, const QString &text, ui::ScriptedModals &modals)
    {
        modals.push([field, text](QDialog &d) {
            auto &dlg = static_cast<ui::TChercherDlg &>(d);
            dlg.setFieldIndex(field);
            dlg.setText(text);
            dlg.searchButton()->click();
        });
        window->button(Action::Chercher)->click();
    }

    std::unique_ptr<TListeJoueurs> window;
};

TEST_F(TListeJoueursTest, TabsFilterTheGridAndTheButtonsFollowTheCount)
{
    open();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Saisie des joueurs"));
    EXPECT_EQ(window->playerTabBar()->count(), TabCount);
    EXPECT_EQ(count(), QStringLiteral("4 joueurs"));
    EXPECT_EQ(window->sort(), PlayerSort::Nom);

    // Seniors shows DUPUIS and MARTIN, the two players with no category.
    window->playerTabBar()->setCurrentIndex(tabOf(QStringLiteral("Seniors")));
    EXPECT_EQ(count(), QStringLiteral("2 joueurs"));
    EXPECT_TRUE(window->grid(0)->styleSheet().contains(QStringLiteral("#a6caf0")));
    window->playerTabBar()->setCurrentIndex(tabOf(QStringLiteral("Minibad")));
    EXPECT_EQ(count(), QStringLiteral("1 joueur"));
    EXPECT_EQ(current(), QStringLiteral("ZOLA"));

    // No player is in Poussins, so every button that needs a current record is off while Ajouter
    // stays on.
    window->playerTabBar()->setCurrentIndex(tabOf(QStringLiteral("Poussins")));
    EXPECT_EQ(count(), QStringLiteral("0 joueur"));
    for (Action a : {Action::Supprimer, Action::Modifier, Action::Imprimer})
        EXPECT_FALSE(window->button(a)->isEnabled());
    EXPECT_TRUE(window->button(Action::Ajouter)->isEnabled());

    // "&Quitter" leaves the shared table as the window found it: closed.
    window->quitButton()->click();
    EXPECT_FALSE(joueurs()->isActive());
    EXPECT_FALSE(joueurs()->filtered());
}

TEST_F(TListeJoueursTest, ViewOnlyRightsDisableChangesAndOpenTheSheet)
{
    // With 'V' rights, Modifier opens the read-only sheet, whose title differs from the editing
    // one opened in the record window test.
    open(QLatin1Char('V'));
    EXPECT_FALSE(window->button(Action::Supprimer)->isEnabled());
    EXPECT_FALSE(window->button(Action::Ajouter)->isEnabled());
    EXPECT_EQ(window->button(Action::Modifier)->toolTip(),
              QStringLiteral("Voir la fiche du joueur sélectionné"));
    ui::ScriptedModals modals;
    window->button(Action::Modifier)->click();
    EXPECT_EQ(modals.shown(), QStringList({"Fiche du joueur"}));
}

TEST_F(TListeJoueursTest, SortChoiceAndQuickSearchFollowTheIndex)
{
    open();
    ui::DataGrid *grid = window->grid(0);
    grid->setFocus();
    // The keys go to the grid, which builds up the quick search text and moves to the first Nom
    // starting with it, ignoring case.
    QTest::keyClicks(grid, QStringLiteral("mar"));
    EXPECT_EQ(window->quickSearchText(), QStringLiteral("mar"));
    EXPECT_EQ(current(), QStringLiteral("MARTIN"));
    // Two backspaces leave "m".
    QTest::keyClick(grid, Qt::Key_Backspace);
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(current(), QStringLiteral("MARTIN")); // "m" still leads there

    // The first Escape forgets the text and goes to the top; the window stays.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_TRUE(window->quickSearchText().isEmpty());
    EXPECT_TRUE(window->searchCleared());
    EXPECT_EQ(current(), QStringLiteral("DUPONT"));
    EXPECT_TRUE(window->isVisible());

    // The quick search then looks in the chosen index's key: with ParCategorie, "se" reaches the
    // Seniors players, DUPUIS before MARTIN.
    window->sortButton(PlayerSort::Categorie)->click();
    EXPECT_EQ(joueurs()->indexName(), QStringLiteral("ParCategorie"));
    QTest::keyClicks(grid, QStringLiteral("se"));
    EXPECT_EQ(current(), QStringLiteral("DUPUIS")); // Seniors, first by name
    window->sortButton(PlayerSort::Equipe)->click();
    // This Escape clears "se" so the next text starts fresh; the lower-case "equipe 3" still finds
    // MARTIN's team.
    QTest::keyClick(grid, Qt::Key_Escape);
    QTest::keyClicks(grid, QStringLiteral("equipe 3"));
    EXPECT_EQ(current(), QStringLiteral("MARTIN"));

    // The second Escape quits.
    QTest::keyClick(grid, Qt::Key_Escape);
    // The Escape before this one cleared "equipe 3"; this one, with no text left, closes the
    // window and the table.
    QTest::keyClick(grid, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(joueurs()->isActive());
}

// The title's arrow follows the order the rows are in: a sort option after a
// title click takes it away.
TEST_F(TListeJoueursTest, TheSortArrowFollowsTheOrderShown)
{
    open();
    ui::DataGrid *grid = window->grid(0);
    QHeaderView *header = grid->horizontalHeader();
    // A click on the title of column 1 puts the arrow on that section.
    grid->sortOnColumn(1);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 1);

    window->sortButton(PlayerSort::Categorie)->click();
    EXPECT_EQ(joueurs()->indexName(), QStringLiteral("ParCategorie"));
    EXPECT_FALSE(header->isSortIndicatorShown());

    grid->sortOnColumn(1);
    EXPECT_TRUE(header->isSortIndicatorShown());
    window->sortButton(PlayerSort::Nom)->click();
    EXPECT_FALSE(header->isSortIndicatorShown());
}

TEST_F(TListeJoueursTest, SearchFindsLowerCaseTextAndTellsTheEnd)
{
    open();
    // The search starts with the cursor on the last record, yet the first match is DUPONT,
    // followed by DUPUIS.
    joueurs()->last(); // ZOLA
    {
        ui::ScriptedModals modals;
        ui::ScriptedMessages messages;
        // Each Yes answers "Continuer la recherche ?" after a match. After DUPUIS nothing more
        // matches, so the warning ends the search and the cursor stays on the last match.
        messages.answer(Button::Yes); // DUPONT
        messages.answer(Button::Yes); // DUPUIS
        search(0, QStringLiteral("dup"), modals);
        EXPECT_EQ(messages.texts(), QStringList({"Continuer la recherche ?", "Continuer la recherche ?",
                                                 "Plus d'autres \"dup\" trouvé ..."}));
        EXPECT_EQ(messages.shown().back().kind, ui::MessageKind::Warning);
        EXPECT_EQ(current(), QStringLiteral("DUPUIS"));
    }
    {
        // "Non" stops on the record found.
        ui::ScriptedModals modals;
        ui::ScriptedMessages messages;
        messages.answer(Button::No);
        // Field 2 is Prénom, as the third block shows; "PAUL" matches MARTIN Paul, and No stops
        // there.
        search(2, QStringLiteral("PAUL"), modals);
        EXPECT_EQ(messages.texts(), QStringList({"Continuer la recherche ?"}));
        EXPECT_EQ(current(), QStringLiteral("MARTIN"));
    }
    {
        // Nothing found: back where it started; the last field and text are offered again.
        ui::ScriptedModals modals;
        ui::ScriptedMessages messages;
        QString offered;
        modals.push([&offered](QDialog &d) {
            auto &dlg = static_cast<ui::TChercherDlg &>(d);
            // Records the field name and text the dialog opens with, to check that it offers the
            // previous search (field 2, "PAUL") again.
            offered = dlg.fields().value(dlg.fieldIndex()) + QLatin1Char('=') + dlg.text();
            dlg.setFieldIndex(1);
            dlg.setText(QStringLiteral("99"));
            dlg.searchButton()->click();
        });
        window->button(Action::Chercher)->click();
        EXPECT_EQ(offered, QStringLiteral("Prénom=PAUL"));
        EXPECT_EQ(messages.texts(), QStringList({"\"99\" non trouvé"}));
        EXPECT_EQ(messages.shown().back().kind, ui::MessageKind::Information);
        EXPECT_EQ(current(), QStringLiteral("MARTIN"));
    }
}

TEST_F(TListeJoueursTest, RecordWindowKeepsTheTabAndTheMember)
{
    open();
    window->playerTabBar()->setCurrentIndex(tabOf(QStringLiteral("Seniors")));
    joueurs()->last();
    ASSERT_EQ(current(), QStringLiteral("MARTIN"));
    ui::ScriptedModals modals;
    // The record window shows the whole table; the list filters it again after.
    modals.push([this](QDialog &) { joueurs()->setFiltered(false); });
    window->button(Action::Modifier)->click();
    EXPECT_EQ(modals.shown(), QStringList({"Fiche joueur"}));
    EXPECT_EQ(count(), QStringLiteral("2 joueurs"));
    EXPECT_EQ(current(), QStringLiteral("MARTIN"));

    // Ajouter shows "Tous" first; the new record is given up.
    modals.push([this](QDialog &) {
        if (joueurs()->isEditing())
            joueurs()->cancel();
    });
    window->button(Action::Ajouter)->click();
    EXPECT_EQ(window->playerTab(), TabTous);
    EXPECT_EQ(count(), QStringLiteral("4 joueurs"));
}

TEST_F(TListeJoueursTest, PrintedListIsGroupedByTheSortField)
{
    // Keeps joueurs() open for this test's scope; the reports read from it without the window.
    data::OpenedTable j(joueurs());
    // There is one case per sort, and the index set on the table decides the order and the group
    // headers. With Equipe, ZOLA has no team and its empty group sorts first; with Categorie,
    // DUPUIS and MARTIN fall under Seniors.
    const struct {
        PlayerSort sort;
        const char *title;
        QStringList groups;
    } cases[] = {
        {PlayerSort::Nom, "Liste des joueurs par nom", {"DUPONT", "DUPUIS", "MARTIN", "ZOLA"}},
        {PlayerSort::Categorie, "Liste des joueurs par catégorie", {"Cadets", "Minibad", "Seniors"}},
        {PlayerSort::Equipe, "Liste des joueurs par équipe", {"", "Equipe 1", "Equipe 2", "Equipe 3"}},
    };
    for (const auto &c : cases) {
        j->setIndexName(indexName(c.sort));
        auto report = makeTQjoueurs(*j, c.sort);
        const core::report::Document doc = report->layout();
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(doc.pages[0].text(QStringLiteral("Titre")), QString::fromUtf8(c.title));
        EXPECT_EQ(doc.pages[0].texts(core::report::BandKind::GroupHeader), c.groups) << c.title;
        const QStringList detail = doc.pages[0].texts(core::report::BandKind::Detail);
        // ZOLA's licence number appears with its caption, and each of the four players has one
        // "Payée:" line.
        EXPECT_TRUE(detail.contains(QStringLiteral("07123")));
        EXPECT_TRUE(detail.contains(QStringLiteral("N° licence:")));
        EXPECT_EQ(detail.count(QStringLiteral("Payée:")), 4);
    }
    // Clears the index so later tests find the table in its default order; an assertion failure
    // above skips this.
    j->setIndexName({});
}

TEST_F(TListeJoueursTest, CommitteeListPrintsTheSeasonsCommittee)
{
    // Adds one committee member to Bureau; emptyTable at the end removes it for other tests.
    data::OpenedTable bureau(fx.md().table(QStringLiteral("Bureau")));
    bureau->append();
    bureau->setValue(QStringLiteral("Titre"), QStringLiteral("Président"));
    bureau->setValue(QStringLiteral("Nom"), QStringLiteral("MARTIN Paul"));
    bureau->post();
    const core::report::Document doc = makeTQbureau(*bureau)->layout();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_EQ(doc.pages[0].text(QStringLiteral("Titre")), QStringLiteral("Liste des membres du bureau"));
    EXPECT_EQ(doc.pages[0].texts(core::report::BandKind::ColumnHeader),
              QStringList({"Titre", "Nom", "Commentaires"}));
    // Only the title and the name are set, so only the first two detail texts are checked.
    EXPECT_EQ(doc.pages[0].texts(core::report::BandKind::Detail).mid(0, 2),
              QStringList({"Président", "MARTIN Paul"}));
    bureau->emptyTable();
}

} // namespace
