/*
 * Tests the editing of one-column reference lists. saveList replaces a table's contents with a
 * list of lines and loadList reads them back. splitLines and checkList turn the editor's text into
 * checked lines, and listTitle names the window after the table. Each test starts from a temporary
 * session holding Titres, MatTailles and Banque, seeded with two titles and three sizes. The later
 * tests drive TFicheModifListe directly and through openListEditor, using scripted modals and
 * messages in place of real dialogs.
 */
#include "members/ListeReference.h"
#include "data/OpenedTable.h"
#include "data/Session.h"
#include "data/Table.h"
#include "data/tables/TableDefs.h"
#include "members/TFicheModifListe.h"
#include "tests/support/TempDataFolder.h"
#include "ui/FieldComboBox.h"
#include "ui/ListEditor.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/TextEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace corvane;
using members::ListProblem;

namespace {

// A data file holding a few reference lists as the program defines them:
// "Titres" (unkeyed, 30 characters), "MatTailles" (keyed on its name, 15)
// and "Banque" (component "NomBanque", keyed, 50).
class ListeTest : public ::testing::Test {
protected:
    // Tables are created from the program's own definitions before any Table object binds to them.
    // Banque is bound with NomBanque as its component.
    void SetUp() override
    {
        for (const char *name : {"Titres", "MatTailles", "Banque"})
            db.session().createTable(*data::findTableDef(QString::fromUtf8(name)));
        titres = std::make_unique<data::Table>(&db.session(), QStringLiteral("Titres"));
        tailles = std::make_unique<data::Table>(&db.session(), QStringLiteral("MatTailles"));
        banque = std::make_unique<data::Table>(&db.session(), QStringLiteral("Banque"),
                                               QStringLiteral("NomBanque"));
        // The seed goes through saveList, so the starting data has passed the same checks the
        // tests exercise.
        ASSERT_TRUE(
            members::saveList(*titres, {QStringLiteral("Président"), QStringLiteral("Trésorier")}).ok());
        ASSERT_TRUE(
            members::saveList(*tailles, {QStringLiteral("S"), QStringLiteral("M"), QStringLiteral("L")})
                .ok());
    }

    test::TempSession db;
    std::unique_ptr<data::Table> titres;
    std::unique_ptr<data::Table> tailles;
    std::unique_ptr<data::Table> banque;
};

// loadList opens a closed table and leaves it closed again. A full save can add, rename and remove
// lines at once, and saving an empty list empties the table.
TEST_F(ListeTest, SavingReplacesTheWholeListInTheOrderOfTheLines)
{
    EXPECT_EQ(members::loadList(*titres),
              (QStringList{QStringLiteral("Président"), QStringLiteral("Trésorier")}));
    EXPECT_FALSE(titres->isActive()) << "left closed as it was found";
    // Add, rename and delete in one go; the order of the lines is the stored order.
    const QStringList edited{QStringLiteral("Secrétaire"), QStringLiteral("Présidente"),
                             QStringLiteral("Membre")};
    EXPECT_TRUE(members::saveList(*titres, edited).ok());
    EXPECT_EQ(members::loadList(*titres), edited);
    // An empty text box empties the table.
    EXPECT_TRUE(members::saveList(*titres, members::splitLines(QString())).ok());
    // splitLines of an empty text gives no lines, so the save above removed every record.
    EXPECT_TRUE(members::loadList(*titres).isEmpty());
}

// splitLines drops one trailing newline and the trailing blanks on each line, and reads \r\n as
// one break. It keeps inner empty lines so that checkList can point at them. A lone newline yields
// one empty line.
TEST_F(ListeTest, LinesAreCountedAsTheEditorShowsThem)
{
    EXPECT_EQ(members::splitLines(QStringLiteral("a\nb\n")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(members::splitLines(QStringLiteral("a\n\nb")),
              (QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")}));
    EXPECT_EQ(members::splitLines(QStringLiteral("a  \r\nb")),
              (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_EQ(members::splitLines(QStringLiteral("\n")), QStringList{QString()});
}

// One row per expectation: the problem kind, the zero-based index of the offending line (-1 when
// there is none) and the exact message text.
struct CheckCase {
    const char *name;
    QStringList lines;
    ListProblem::Kind kind;
    int line;
    const char *message;
};

// Names each parameter in gtest output by its case name instead of a raw dump of the struct.
void PrintTo(const CheckCase &c, std::ostream *os)
{
    *os << c.name;
}

class ListCheckTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ListCheckTest, EmptyAndTooLongLinesAreRefused)
{
    const CheckCase c = GetParam();
    // The limit is 5 characters: a line of 5 passes and a line of 6 fails.
    const ListProblem p = members::checkList(c.lines, 5);
    EXPECT_EQ(p.kind, c.kind);
    EXPECT_EQ(p.line, c.line);
    EXPECT_EQ(p.message, QString::fromUtf8(c.message));
}

INSTANTIATE_TEST_SUITE_P(Lines, ListCheckTest,
                         ::testing::Values(CheckCase{"ExactSize", {"abcde"}, ListProblem::Kind::None, -1, ""},
                                           CheckCase{"OneMore",
                                                     {"abcde", "abcdef"},
                                                     ListProblem::Kind::TooLong,
                                                     1,
                                                     "La longueur maximum d'un éléments ne peut dépasser 5"},
                                           CheckCase{"EmptyLine",
                                                     {"a", "", "b"},
                                                     ListProblem::Kind::EmptyLine,
                                                     1,
                                                     "Vous ne pouvez pas mettre d'éléments vides"},
                                           CheckCase{"BlanksBeforeLength",
                                                     {"abcdefgh", "   "},
                                                     ListProblem::Kind::EmptyLine,
                                                     1,
                                                     "Vous ne pouvez pas mettre d'éléments vides"},
                                           CheckCase{"NoLine", {}, ListProblem::Kind::None, -1, ""}));

// A kept line keeps its record (nothing on it is written again); lines
// swapped in a keyed list still save, in their new order. A table with more
// than one column is no list for the editor: it would lose the others.
TEST_F(ListeTest, SavingWritesOnlyTheLinesThatChangedAndServesOneColumnOnly)
{
    // Collects each record's rowid in row order by stepping record numbers 1..recordCount. It
    // opens and closes the table itself.
    auto rowids = [&] {
        QList<qint64> ids;
        tailles->open();
        for (int row = 1; row <= tailles->recordCount(); ++row) {
            tailles->setRecNo(row);
            ids.append(tailles->bookmark().rowid);
        }
        tailles->close();
        return ids;
    };
    // Comparing rowids shows which records were rewritten. S and L keep their records, M renamed
    // to Moyen keeps its own, and XL is appended as a fourth.
    const QList<qint64> before = rowids(); // S, M, L
    ASSERT_TRUE(members::saveList(*tailles, {QStringLiteral("S"), QStringLiteral("Moyen"),
                                             QStringLiteral("L"), QStringLiteral("XL")})
                    .ok());
    const QList<qint64> after = rowids();
    ASSERT_EQ(after.size(), 4);
    EXPECT_EQ(after.at(0), before.at(0));
    EXPECT_EQ(after.at(1), before.at(1)) << "a changed line is changed in place";
    EXPECT_EQ(after.at(2), before.at(2));

    // A keyed list whose lines swap places still saves and loads back as given.
    const QStringList swapped{QStringLiteral("L"), QStringLiteral("Moyen"), QStringLiteral("S")};
    EXPECT_TRUE(members::saveList(*tailles, swapped).ok());
    EXPECT_EQ(members::loadList(*tailles), swapped);

    // Activites has more than one column, so saving to it and opening the editor on it both throw
    // logic_error.
    db.session().createTable(*data::findTableDef(QStringLiteral("Activites")));
    data::Table activites(&db.session(), QStringLiteral("Activites"));
    EXPECT_THROW(members::saveList(activites, {QStringLiteral("Tournoi")}), std::logic_error);
    EXPECT_THROW(ui::openListEditor(activites), std::logic_error);
}

TEST_F(ListeTest, ARefusedListLeavesTheTableUntouched)
{
    const QStringList before = members::loadList(*tailles);
    const QString tooLong(16, QLatin1Char('X'));
    // MatTailles allows 15 characters: 16 X is refused as TooLong, and 15 X is accepted just
    // below.
    EXPECT_EQ(members::saveList(*tailles, {QStringLiteral("XS"), tooLong}).kind, ListProblem::Kind::TooLong);
    EXPECT_TRUE(members::saveList(*tailles, {QStringLiteral("XS"), QString(15, QLatin1Char('X'))}).ok());
    EXPECT_EQ(members::loadList(*tailles).size(), 2);
    // Restores the seeded sizes, so the duplicate check below compares against them.
    EXPECT_TRUE(members::saveList(*tailles, before).ok());

    // A duplicate in a keyed list: nothing is lost, and the table's own warning says why.
    const ListProblem p =
        members::saveList(*tailles, {QStringLiteral("XS"), QStringLiteral("M"), QStringLiteral("M")});
    // Index 2 is the second M, the first line that clashes with an existing key. The message is
    // the table's own, with \r as its line break.
    EXPECT_EQ(p.kind, ListProblem::Kind::Duplicate);
    EXPECT_EQ(p.line, 2);
    EXPECT_EQ(p.message,
              QStringLiteral("Impossible de valider ce nouvel\renregistrement, car il existe déjà  !"));
    EXPECT_EQ(members::loadList(*tailles), before);

    // Also when the table was open and being looked at by a window.
    tailles->open();
    tailles->last();
    EXPECT_EQ(members::saveList(*tailles, {QStringLiteral("A"), QStringLiteral("A")}).kind,
              ListProblem::Kind::Duplicate);
    EXPECT_TRUE(tailles->isActive());
    EXPECT_EQ(tailles->recordCount(), 3);
    EXPECT_EQ(members::loadList(*tailles), before);
}

// listTitle derives the title from the table. A plain table named Liste gets only the base title.
TEST_F(ListeTest, TitlesFollowTheTable)
{
    EXPECT_EQ(members::listTitle(*banque), QStringLiteral("Modification de la liste des banques"));
    EXPECT_EQ(members::listTitle(*tailles), QStringLiteral("Modification de la liste des tailles"));
    EXPECT_EQ(members::listTitle(*titres), QStringLiteral("Modification de la liste des titres"));
    data::Table plain(&db.session(), QStringLiteral("Liste"));
    EXPECT_EQ(members::listTitle(plain), QStringLiteral("Modification de la liste"));
}

// ---------------------------------------------------------------- the window

TEST_F(ListeTest, EditorLoadsTheListAndSavesOnFermer)
{
    // charge binds the editor to Banque: the title from listTitle, the 50-character limit in its
    // label, and the current empty list as text.
    members::TFicheModifListe editor;
    editor.charge(*banque);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Modification de la liste des banques"));
    EXPECT_EQ(editor.tailleLabel()->text(), QStringLiteral("50"));
    EXPECT_TRUE(editor.texte()->toPlainText().isEmpty());
    editor.show();
    editor.texte()->setFocus();
    // Semicolons, whether typed or pasted, never reach the text, so the saved names come without
    // them.
    QTest::keyClicks(editor.texte(), QStringLiteral("Banque;Populaire"));
    QTest::keyClick(editor.texte(), Qt::Key_Return);
    QApplication::clipboard()->setText(QStringLiteral("Crédit;Mutuel\n"));
    editor.texte()->paste();
    EXPECT_EQ(editor.texte()->toPlainText(), QStringLiteral("BanquePopulaire\nCréditMutuel\n"));
    // Fermer checks and saves the list, then accepts the dialog.
    editor.fermerButton()->click();
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(members::loadList(*banque),
              (QStringList{QStringLiteral("BanquePopulaire"), QStringLiteral("CréditMutuel")}));
}

TEST_F(ListeTest, EditorStaysOpenWithTheTextAsTypedWhenRefused)
{
    // ScriptedModals runs the pushed function in place of showing the dialog, and ScriptedMessages
    // records warnings and errors instead of displaying them.
    ui::ScriptedModals modals;
    ui::ScriptedMessages messages;
    QString textAfter;
    bool stillOpen = false;
    modals.push([&](QDialog &d) {
        auto &editor = dynamic_cast<members::TFicheModifListe &>(d);
        // First attempt with a duplicate M: the dialog stays visible, the text stays as typed, and
        // the refused line is selected.
        editor.texte()->setPlainText(QStringLiteral("XS\nM\nXL\nM"));
        editor.fermerButton()->click();
        stillOpen = editor.isVisible();
        textAfter = editor.texte()->toPlainText();
        EXPECT_EQ(editor.texte()->textCursor().selectedText(), QStringLiteral("M")); // the refused line
        // Second attempt with an empty line, refused with an error. Annuler then closes the
        // dialog, so openListEditor returns false and nothing is saved.
        editor.texte()->setPlainText(QStringLiteral("XS\n\nXL"));
        editor.fermerButton()->click();
        editor.annulerButton()->click();
    });
    // registerListEditor makes openListEditor show TFicheModifListe. setListEditor({}) clears it
    // afterwards, so the registration does not carry over.
    members::registerListEditor();
    EXPECT_FALSE(ui::openListEditor(*tailles));
    ui::setListEditor({});
    EXPECT_EQ(modals.shown(), QStringList{QStringLiteral("Modification de la liste des tailles")});
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(textAfter, QStringLiteral("XS\nM\nXL\nM"));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Warning);
    // Shown with \n where the table's duplicate message holds \r.
    EXPECT_EQ(messages.shown()[0].text,
              QStringLiteral("Impossible de valider ce nouvel\nenregistrement, car il existe déjà  !"));
    EXPECT_EQ(messages.shown()[1].kind, ui::MessageKind::Error);
    EXPECT_EQ(messages.shown()[1].text, QStringLiteral("Vous ne pouvez pas mettre d'éléments vides"));
    EXPECT_EQ(members::loadList(*tailles),
              (QStringList{QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("S")}));
}

// A double-click on the combo box's text field opens the registered editor on its reference table.
// After Fermer the combo box reloads the new list.
TEST_F(ListeTest, ChoiceListOpensTheRegisteredEditorAndShowsTheNewList)
{
    members::registerListEditor();
    db.session().createTable(test::TempSession::personnesDef());
    data::Table personnes(&db.session(), QStringLiteral("Personnes"));
    personnes.open();
    ui::FieldComboBox ville(&personnes, QStringLiteral("Ville"));
    // Titres serves as the choice list, and the second argument adds one empty entry to it.
    ville.setReferenceTable(titres.get(), {QString()});
    ui::ScriptedModals modals;
    modals.push([](QDialog &d) {
        auto &editor = dynamic_cast<members::TFicheModifListe &>(d);
        editor.texte()->appendPlainText(QStringLiteral("Entraîneur"));
        editor.fermerButton()->click();
    });
    ville.show();
    QTest::mouseDClick(ville.lineEdit(), Qt::LeftButton);
    ui::setListEditor({});
    // 4 is the empty entry plus the two seeded titles plus Entraîneur, which is appended last at
    // index 3.
    ASSERT_EQ(ville.count(), 4);
    EXPECT_EQ(ville.itemText(3), QStringLiteral("Entraîneur"));
}

} // namespace
