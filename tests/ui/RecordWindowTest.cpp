/*
 * Tests of the record-window kit on the person table the KitTest fixture opens. PersonRecord adds
 * Nom and Prénom editors, a new-record hook that writes Ville and a log of each table state the
 * window is told of; the tests drive it by keys and clicks. They cover when Quitter and Nouveau
 * are enabled, the Alt letters, the hook living only while the window is open, the warnings on
 * duplicates and missing fields, and the navigator's buttons. ScriptedModals runs the queued code
 * inside each modal window, and ScriptedMessages records each message shown and gives the answers
 * it was told to give.
 */
#include "tests/ui/KitFixture.h"

#include "data/tables/TableDefs.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/Posting.h"
#include "ui/RecordWindow.h"

#include <QTest>

using namespace corvane;
using corvane::test::KitTest;
using data::Table;
using ui::NavButton;

namespace {

// Keeps its Nom editor in nom so tests can type into it, and appends each state it is told of to
// states, in order.
class PersonRecord : public ui::RecordWindow {
public:
    explicit PersonRecord(Table *t)
        : RecordWindow(t)
    {
        setWindowTitle(QStringLiteral("Fiche de personne"));
        addRow(QStringLiteral("Nom"), nom = new ui::FieldLineEdit(t, QStringLiteral("Nom")));
        addRow(QStringLiteral("Prénom"), new ui::FieldLineEdit(t, QStringLiteral("Prenom")));
    }
    ui::FieldLineEdit *nom;
    QList<Table::State> states;

protected:
    // The hook sets Ville to Brest on each new record, but only while the window is open:
    // HooksLiveWhileTheWindowIsOpen sees Rennes again once it has closed.
    void prepare() override
    {
        placeHook(Table::Event::NewRecord,
                  [](Table &t) { t.setValue(QStringLiteral("Ville"), QStringLiteral("Brest")); });
    }
    void tableStateChanged(Table::State s) override { states << s; }
};

using RecordWindowTest = KitTest;

// One keystroke in Nom puts the table in Edit, which disables Quitter and Nouveau and enables
// Post; Cancel gives Browse back and New gives Insert.
TEST_F(RecordWindowTest, QuitAndNewAreEnabledOnlyWhileBrowsing)
{
    PersonRecord w(personnes.get());
    w.show();
    EXPECT_TRUE(w.quitButton()->isEnabled());
    EXPECT_TRUE(w.newButton()->isEnabled());
    // A record window's navigator hides the move buttons such as First but shows Edit.
    EXPECT_FALSE(w.navigator()->button(NavButton::First)->isVisible());
    EXPECT_TRUE(w.navigator()->button(NavButton::Edit)->isVisible());
    w.nom->setFocus();
    QTest::keyClicks(w.nom, QStringLiteral("x"));
    EXPECT_FALSE(w.quitButton()->isEnabled());
    EXPECT_FALSE(w.newButton()->isEnabled());
    EXPECT_TRUE(w.navigator()->button(NavButton::Post)->isEnabled());
    w.navigator()->click(NavButton::Cancel);
    EXPECT_TRUE(w.quitButton()->isEnabled());
    w.newButton()->click();
    EXPECT_EQ(personnes->state(), Table::State::Insert);
    EXPECT_FALSE(w.quitButton()->isEnabled());
    // One entry per change: Edit from the keystroke, Browse from Cancel, Insert from Nouveau.
    EXPECT_EQ(w.states,
              (QList<Table::State>{Table::State::Edit, Table::State::Browse, Table::State::Insert}));
}

// Keyboard only: each button of a record window has its own Alt letter
// (seen working under X: Alt+V posts from the field being typed in).
TEST_F(RecordWindowTest, EachButtonHasItsOwnAltLetter)
{
    // The window is never shown: the shortcuts are read off the buttons themselves.
    PersonRecord w(personnes.get());
    const std::pair<QAbstractButton *, const char *> keys[] = {
        {w.navigator()->button(NavButton::Edit), "Alt+M"},
        {w.navigator()->button(NavButton::Post), "Alt+V"},
        {w.navigator()->button(NavButton::Cancel), "Alt+A"},
        {w.newButton(), "Alt+N"},
        {w.quitButton(), "Alt+Q"},
    };
    // Streaming key names the failing pair in the test output.
    for (const auto &[button, key] : keys)
        EXPECT_EQ(button->shortcut(), QKeySequence(QString::fromLatin1(key))) << key;
}

TEST_F(RecordWindowTest, HooksLiveWhileTheWindowIsOpen)
{
    PersonRecord w(personnes.get());
    ui::ScriptedModals modals;
    ui::ScriptedMessages messages;
    QString villeOfNew;
    // Runs inside showOnNew's modal loop, so the table is already in Insert and the hook has
    // already filled Ville.
    modals.push([&](QDialog &) {
        villeOfNew = personnes->asString(QStringLiteral("Ville"));
        EXPECT_EQ(personnes->state(), Table::State::Insert);
        // Closing with a new record pending warns and stays open.
        QTest::keyClick(w.nom, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        w.navigator()->click(NavButton::Cancel);
        QTest::keyClick(w.nom, Qt::Key_Escape);
    });
    EXPECT_EQ(w.showOnNew(), QDialog::Accepted);
    EXPECT_EQ(villeOfNew, QStringLiteral("Brest"));
    // Only the first Escape produced a message.
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(
                                    "Une modification de cette fiche est en cours\nValider ou Annuler cette "
                                    "modification pour quitter.")});
    // Gone with the window: a new record takes the table's own default again.
    personnes->append();
    // w still exists but is closed, so its hook no longer fills Ville.
    EXPECT_EQ(personnes->asString(QStringLiteral("Ville")), QStringLiteral("Rennes"));
}

TEST_F(RecordWindowTest, DuplicateKeyShowsTheTablesWarningAndKeepsEditing)
{
    // XL is stored first, so a new record typed XL collides on the key.
    db.session().createTable(*data::findTableDef(QStringLiteral("MatTailles")));
    auto tailles = db.open(QStringLiteral("MatTailles"));
    ASSERT_EQ(tailles->componentName(), QStringLiteral("MatTailles"));
    tailles->append();
    tailles->setValue(0, QStringLiteral("XL"));
    tailles->post();

    // A plain RecordWindow with one row added from outside rather than a subclass.
    ui::RecordWindow w(tailles.get());
    auto &nom = *new ui::FieldLineEdit(tailles.get(), QStringLiteral("Nom"));
    w.addRow(QStringLiteral("Taille"), &nom);
    w.show();
    ui::ScriptedMessages messages;
    w.newButton()->click();
    nom.setFocus();
    QTest::keyClicks(&nom, QStringLiteral("XL"));
    // The failed post shows one Ok-only warning in the table's own words and leaves the record in
    // Insert, the text typed and Quitter disabled.
    w.navigator()->click(NavButton::Post);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(messages.shown()[0].buttons, ui::Buttons(ui::Button::Ok));
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("Impossible de valider ce nouvel\nenregistrement, car il existe déjà  !"));
    EXPECT_EQ(tailles->state(), Table::State::Insert);
    EXPECT_EQ(nom.text(), QStringLiteral("XL"));
    EXPECT_FALSE(w.quitButton()->isEnabled());

    // Another name goes through.
    QTest::keyClicks(&nom, QStringLiteral("L"));
    // With the L typed after XL, the name is no longer stored, so the post goes through and two
    // records remain.
    EXPECT_TRUE(w.post());
    EXPECT_EQ(tailles->recordCount(), 2);
}

TEST_F(RecordWindowTest, RequiredFieldAndUnknownTablesGetFrenchMessages)
{
    ui::ScriptedMessages messages;
    personnes->append();
    personnes->setValue(QStringLiteral("Prenom"), QStringLiteral("Anne"));
    // Nom left empty: the required-field message, and the record stays in Insert for correction.
    EXPECT_FALSE(ui::postRecord(*personnes));
    EXPECT_EQ(personnes->state(), Table::State::Insert);
    personnes->setValue(QStringLiteral("Nom"), QStringLiteral("Martin"));
    personnes->setValue(QStringLiteral("Prenom"), QStringLiteral("Léa"));
    // Martin Léa is already a stored person, so the generic duplicate text is shown.
    EXPECT_FALSE(ui::postRecord(*personnes)); // a duplicate, on a table without a warning of its own
    EXPECT_EQ(
        messages.texts(),
        (QStringList{QStringLiteral("Le champ « Nom » doit être renseigné."),
                     QStringLiteral("Impossible de valider cet enregistrement,\ncar il existe déjà.")}));
    // A rule of the window that stops the post says nothing more.
    data::HookGuard refuse(*personnes, Table::Event::BeforePost, [](Table &) { throw data::Aborted(); });
    // The BeforePost hook throws data::Aborted: the post fails, no third message appears and the
    // record is still being edited.
    personnes->setValue(QStringLiteral("Prenom"), QStringLiteral("Lou"));
    EXPECT_FALSE(ui::postRecord(*personnes));
    EXPECT_EQ(messages.shown().size(), 2u);
    EXPECT_TRUE(personnes->isEditing());
}

TEST_F(RecordWindowTest, NavigatorFollowsStateAndCanBeRepointed)
{
    // At the first of the three persons, First and Prior are off while Next is on; Post stays off
    // until editing starts.
    ui::Navigator nav(personnes.get(), ui::MoveButtons | ui::EditButtons | NavButton::Delete);
    auto on = [&](NavButton b) { return nav.button(b)->isEnabled(); };
    EXPECT_FALSE(on(NavButton::First));
    EXPECT_FALSE(on(NavButton::Prior));
    EXPECT_TRUE(on(NavButton::Next));
    EXPECT_TRUE(on(NavButton::Edit));
    EXPECT_FALSE(on(NavButton::Post));
    nav.click(NavButton::Last);
    // Three records and Last gives 3: record numbers count from one.
    EXPECT_EQ(personnes->recNo(), 3);
    EXPECT_FALSE(on(NavButton::Next));
    EXPECT_TRUE(on(NavButton::First));
    nav.click(NavButton::Edit);
    EXPECT_TRUE(on(NavButton::Post));
    // While editing, the move buttons are off.
    EXPECT_FALSE(on(NavButton::First));
    nav.click(NavButton::Cancel);

    ui::ScriptedMessages messages;
    messages.answer(ui::Button::No);
    // Delete asks first: No keeps all three records, Yes removes one.
    nav.click(NavButton::Delete);
    EXPECT_EQ(personnes->recordCount(), 3);
    messages.answer(ui::Button::Yes);
    nav.click(NavButton::Delete);
    EXPECT_EQ(personnes->recordCount(), 2);

    auto liste = db.open(QStringLiteral("Liste")); // empty
    // On an empty table there is nothing to edit or move to; with no table at all even Delete is
    // off.
    nav.setTable(liste.get());
    EXPECT_FALSE(on(NavButton::Edit));
    EXPECT_FALSE(on(NavButton::Next));
    nav.setTable(nullptr);
    EXPECT_FALSE(on(NavButton::Delete));
}

} // namespace
