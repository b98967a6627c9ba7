/*
 * Tests the data-bound field widgets (line edit, check box, memo, combo box, date box and picture)
 * against the KitTest fixture, whose personnes table starts on Bernard, with Durand next and
 * Martin last. Each test binds a widget to one field of an open table, drives it with simulated
 * keys, clicks and focus events, and checks the widget's text together with the table's state and
 * stored value. The rules under test: only a user's action puts the record into Edit, a refused
 * value goes back to the value from before the typing, and a read-only widget changes nothing.
 * Message boxes and pickers are scripted with ScriptedMessages and ScriptedModals, so the tests
 * need no user.
 */
#include "tests/ui/KitFixture.h"

#include "data/StoreError.h"

#include "data/OpenedTable.h"
#include "ui/Fields.h"
#include "ui/ListEditor.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/TDateForm.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using corvane::test::KitTest;
using data::Table;

namespace {

using FieldWidgetsTest = KitTest;

TEST_F(FieldWidgetsTest, LineEditFollowsTheCursorWithoutEditing)
{
    // The box shows the current record's value and follows each cursor move; the spy on
    // stateChanged shows that browsing never changes the table's state.
    ui::FieldLineEdit nom(personnes.get(), QStringLiteral("Nom"));
    QSignalSpy edited(personnes.get(), &Table::stateChanged);
    EXPECT_EQ(nom.text(), QStringLiteral("Bernard"));
    personnes->next();
    EXPECT_EQ(nom.text(), QStringLiteral("Durand"));
    personnes->last();
    EXPECT_EQ(nom.text(), QStringLiteral("Martin"));
    EXPECT_EQ(personnes->state(), Table::State::Browse);
    EXPECT_EQ(edited.count(), 0);

    // A value set by the program shows, and is no user change.
    personnes->edit();
    personnes->setValue(QStringLiteral("Nom"), QStringLiteral("Martinez"));
    EXPECT_EQ(nom.text(), QStringLiteral("Martinez"));
    // cancel drops the program's change, and the box shows the stored Martin again.
    personnes->cancel();
    EXPECT_EQ(nom.text(), QStringLiteral("Martin"));
}

TEST_F(FieldWidgetsTest, TypingPutsTheRecordInEditingAndKeepsWhatIsTyped)
{
    ui::FieldLineEdit ville(personnes.get(), QStringLiteral("Ville"));
    ville.show();
    ville.setFocus();
    // The cursor is put at the end, so the typed text is added after Rennes rather than replacing
    // it.
    ville.setCursorPosition(ville.text().size());
    QTest::keyClicks(&ville, QStringLiteral(" sur Mer "));
    EXPECT_EQ(personnes->state(), Table::State::Edit);
    // The store drops the trailing blank; the box keeps it while typing.
    EXPECT_EQ(ville.text(), QStringLiteral("Rennes sur Mer "));
    EXPECT_EQ(personnes->asString(QStringLiteral("Ville")), QStringLiteral("Rennes sur Mer"));
    // After post the box reloads the stored value, now without the trailing blank.
    personnes->post();
    EXPECT_EQ(ville.text(), QStringLiteral("Rennes sur Mer"));
}

TEST_F(FieldWidgetsTest, AmountTypedWithAFullStopIsStoredExactly)
{
    ui::FieldLineEdit solde(personnes.get(), QStringLiteral("Solde"));
    solde.show();
    solde.setFocus();
    // The full stop is taken as the decimal separator and shown as a comma; 12,5 is stored as
    // 125000 units, ten thousand units to one, and shown with two decimals after the post.
    QTest::keyClicks(&solde, QStringLiteral("12.5"));
    EXPECT_EQ(solde.text(), QStringLiteral("12,5"));
    ASSERT_TRUE(personnes->isEditing());
    personnes->post();
    EXPECT_EQ(personnes->asMoney(QStringLiteral("Solde")), data::Money::fromUnits(125000));
    EXPECT_EQ(solde.text(), QStringLiteral("12,50"));
}

// "35" typed into an amount showing 0,00 is 35, however the box got the
// focus: put there by the window, clicked in its blank left part (whether it
// had the focus or not), or holding a new record's value while focused.
TEST_F(FieldWidgetsTest, AFigureIsTypedOverNotInto)
{
    auto solde = [&] { return personnes->asMoney(QStringLiteral("Solde")); };
    // Solde is stored as 0 first, so the box shows 0,00; each case types 35 and expects 350000
    // units, which holds only if 0,00 was replaced, not typed into.
    personnes->edit();
    personnes->setValue(QStringLiteral("Solde"), 0);
    personnes->post();
    QWidget window;
    auto *box = new ui::FieldLineEdit(personnes.get(), QStringLiteral("Solde"), &window);
    box->resize(200, 24);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // OtherFocusReason stands for focus given by the window, rather than by a tab key or a mouse
    // press.
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(box, QStringLiteral("35"));
    EXPECT_EQ(solde(), data::Money::fromUnits(350000));
    personnes->cancel();

    // Each pass clicks 4 pixels from the left edge, in the blank part of the box, first with the
    // box unfocused, then again while it already has focus.
    for (bool focused : {false, true}) {
        if (!focused)
            box->clearFocus();
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        ASSERT_TRUE(box->hasFocus());
        QTest::keyClicks(box, QStringLiteral("35"));
        EXPECT_EQ(solde(), data::Money::fromUnits(350000)) << (focused ? "clicked again" : "clicked into");
        personnes->cancel();
    }

    // next changes the record under the box while the box keeps its focus; typing 7 must still
    // replace the new record's value, giving 70000 units.
    personnes->next(); // another record under the focused box
    QTest::keyClicks(box, QStringLiteral("7"));
    EXPECT_EQ(solde(), data::Money::fromUnits(70000));
    personnes->cancel();
}

TEST_F(FieldWidgetsTest, NumbersShowAsStoredAndAnUnfinishedOneIsNotDropped)
{
    personnes->edit();
    // -3 is stored through the table directly, bypassing the box, which cannot take a typed minus.
    personnes->setValue(QStringLiteral("Age"), -3);
    personnes->post();
    ui::FieldLineEdit age(personnes.get(), QStringLiteral("Age"));
    EXPECT_EQ(age.text(), QStringLiteral("-3")) << "shown as stored, though no minus can be typed";

    ui::FieldLineEdit solde(personnes.get(), QStringLiteral("Solde"));
    solde.show();
    solde.setFocus();
    // A lone minus is not yet an amount, yet the first key still puts the record in Edit.
    QTest::keyClicks(&solde, QStringLiteral("-"));
    EXPECT_EQ(personnes->state(), Table::State::Edit)
        << "the first keystroke edits, though \"-\" is no number yet";
    ui::ScriptedMessages messages;
    QFocusEvent leave(QEvent::FocusOut); // leaving the box with something that is not an amount
    QApplication::sendEvent(&solde, &leave);
    // Leaving the box with the minus gives one warning naming the text and the field, and the box
    // ends empty.
    EXPECT_EQ(messages.texts(),
              QStringList{QStringLiteral("« - » n'est pas une valeur valide pour le champ « Solde ».")});
    EXPECT_EQ(solde.text(), QString());
}

// "1,5,0" passes through "1" and "1,5", which parse: the refusal goes back
// to the value from before the typing, on leaving the box as on posting.
TEST_F(FieldWidgetsTest, ARefusedAmountGoesBackToTheValueBeforeTheTypingNotToAPrefix)
{
    personnes->edit();
    personnes->setValue(QStringLiteral("Solde"), 42);
    personnes->post();
    ui::FieldLineEdit solde(personnes.get(), QStringLiteral("Solde"));
    solde.show();
    ui::ScriptedMessages messages;
    // Both ways of finishing the typing are checked: first a focus-out, then a post, which throws
    // Aborted to stop the save.
    for (bool byPost : {false, true}) {
        solde.setFocus();
        solde.selectAll();
        QTest::keyClicks(&solde, QStringLiteral("1,5,0"));
        // Each keystroke is parsed on its own, so the prefixes 1 and 1,5 are taken on the way; the
        // test makes sure the value comes back to 42, not to 1,5.
        ASSERT_EQ(solde.text(), QStringLiteral("1,5,0"));
        if (byPost) {
            EXPECT_THROW(personnes->post(), data::Aborted);
        } else {
            QFocusEvent leave(QEvent::FocusOut);
            QApplication::sendEvent(&solde, &leave);
        }
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(
                                        "« 1,5,0 » n'est pas une valeur valide pour le champ « Solde ».")});
        messages.clear();
        EXPECT_EQ(personnes->asMoney(QStringLiteral("Solde")), data::Money::fromUnits(420000));
        EXPECT_EQ(solde.text(), QStringLiteral("42,00"));
        // After the throw from post the record can still be in Edit, so it is cancelled only while
        // editing.
        if (personnes->isEditing())
            personnes->cancel();
    }
}

// A large amount is asked about ("Non" first, and "Non" goes back); one the
// store cannot hold to the cent is refused.
TEST_F(FieldWidgetsTest, ALargeAmountIsConfirmedAndAnImpossibleOneRefused)
{
    personnes->edit();
    personnes->setValue(QStringLiteral("Solde"), 42);
    personnes->post();
    ui::FieldLineEdit solde(personnes.get(), QStringLiteral("Solde"));
    solde.show();
    ui::ScriptedMessages messages;
    auto type = [&](const QString &text) {
        solde.setFocus();
        solde.selectAll();
        QTest::keyClicks(&solde, text);
        QFocusEvent leave(QEvent::FocusOut);
        QApplication::sendEvent(&solde, &leave);
    };
    auto stored = [&] { return personnes->asMoney(QStringLiteral("Solde")); };

    // 99999,99 is taken without a question and stored as 999999900 units; 100000 is then the
    // amount that is asked about.
    type(QStringLiteral("99999,99"));
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(stored(), data::Money::fromUnits(999999900));

    type(QStringLiteral("100000"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text,
              QStringLiteral("Le montant de 100\u00a0000,00\u00a0€ est-il exact ?"));
    // No answer has been given yet, and No is the default button, so the value goes back to
    // 99999,99 as the message of the check says.
    EXPECT_EQ(messages.shown().front().defaultButton, ui::Button::No);
    EXPECT_EQ(stored(), data::Money::fromUnits(999999900)) << "Non: the value before the typing";
    messages.clear();

    // answer(Yes) confirms the next question: 99999999999 is still asked about once, then stored.
    messages.answer(ui::Button::Yes);
    type(QStringLiteral("99999999999"));
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(stored(), data::Money::fromDouble(99999999999.0));
    messages.clear();

    // 900000000000 is refused outright rather than asked about: only the invalid-value warning is
    // expected, and the last accepted value is kept.
    type(QStringLiteral("900000000000"));
    EXPECT_EQ(
        messages.texts(),
        QStringList{QStringLiteral("« 900000000000 » n'est pas une valeur valide pour le champ « Solde ».")});
    EXPECT_EQ(stored(), data::Money::fromDouble(99999999999.0));
    personnes->cancel();
}

TEST_F(FieldWidgetsTest, ARefusedEditPutsTheValueBack)
{
    // The hook makes every edit throw Aborted; the first typed key must then leave the table
    // browsing and the box showing Bernard again.
    data::HookGuard refuse(*personnes, Table::Event::BeforeEdit, [](Table &) { throw data::Aborted(); });
    ui::FieldLineEdit nom(personnes.get(), QStringLiteral("Nom"));
    nom.show();
    nom.setFocus();
    QTest::keyClicks(&nom, QStringLiteral("x"));
    EXPECT_EQ(personnes->state(), Table::State::Browse);
    EXPECT_EQ(nom.text(), QStringLiteral("Bernard"));
}

TEST_F(FieldWidgetsTest, ReadOnlyWidgetsChangeNothing)
{
    ui::FieldLineEdit nom(personnes.get(), QStringLiteral("Nom"));
    ui::FieldCheckBox actif(personnes.get(), QStringLiteral("Actif"), QStringLiteral("Actif"));
    nom.setReadOnly(true);
    actif.setReadOnly(true);
    nom.show();
    actif.show();
    // Neither widget is given focus; the keys and the click go straight to them, and the record
    // must stay browsing with Actif still checked.
    QTest::keyClicks(&nom, QStringLiteral("x"));
    QTest::mouseClick(&actif, Qt::LeftButton);
    EXPECT_EQ(personnes->state(), Table::State::Browse);
    EXPECT_TRUE(actif.isChecked());
}

TEST_F(FieldWidgetsTest, CheckBoxAndMemoReportOnlyUserChanges)
{
    ui::FieldCheckBox actif(personnes.get(), QStringLiteral("Actif"), QStringLiteral("Actif"));
    ui::FieldMemo ville(personnes.get(), QStringLiteral("Ville"));
    actif.show();
    // Moving to the next record is no change; only the click edits, storing false in Actif, and
    // cancel puts the box back to checked.
    personnes->next();
    EXPECT_EQ(personnes->state(), Table::State::Browse);
    EXPECT_TRUE(actif.isChecked());
    actif.click();
    EXPECT_EQ(personnes->state(), Table::State::Edit);
    EXPECT_FALSE(personnes->asBool(QStringLiteral("Actif")));
    personnes->cancel();
    EXPECT_TRUE(actif.isChecked());

    // The memo is bound to Ville; one typed key is enough to put the record in Edit and to reach
    // the table.
    ville.show();
    ville.setFocus();
    QTest::keyClicks(&ville, QStringLiteral("X"));
    EXPECT_EQ(personnes->state(), Table::State::Edit);
    EXPECT_TRUE(personnes->asString(QStringLiteral("Ville")).contains(QLatin1Char('X')));
}

// Adds a Liste table holding Rennes, Brest and Vannes in that order, and closes it after filling,
// so the tests can check that a combo box leaves it closed.
class ComboTest : public KitTest {
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        liste = db.open(QStringLiteral("Liste"));
        for (const char *v : {"Rennes", "Brest", "Vannes"}) {
            liste->append();
            liste->setValue(QStringLiteral("Nom"), QString::fromUtf8(v));
            liste->post();
        }
        liste->close();
    }
    // Clears the list editor that some tests install, as it is global and would reach later tests.
    void TearDown() override { ui::setListEditor({}); }
    std::unique_ptr<Table> liste;
};

TEST_F(ComboTest, ItemsComeFromTheReferenceListInStoredOrderAfterTheLeadingOnes)
{
    ui::FieldComboBox ville(personnes.get(), QStringLiteral("Ville"));
    // The second argument puts an empty item and Aucun before the table's rows; the table is only
    // opened while it is read.
    ville.setReferenceTable(liste.get(), {QString(), QStringLiteral("Aucun")});
    QStringList items;
    for (int i = 0; i < ville.count(); ++i)
        items << ville.itemText(i);
    EXPECT_EQ(items, (QStringList{QString(), QStringLiteral("Aucun"), QStringLiteral("Rennes"),
                                  QStringLiteral("Brest"), QStringLiteral("Vannes")}));
    EXPECT_FALSE(liste->isActive()) << "the reference table is left closed as it was";
    EXPECT_EQ(ville.currentText(), QStringLiteral("Rennes")); // the default value of Ville

    // A choice in the list is a change.
    ville.show();
    ville.setFocus();
    // setCurrentIndex alone is a change by the program; the activated signal, which a user's
    // choice emits, is what puts the record in Edit. Index 3 is Brest, after the two leading
    // items.
    ville.setCurrentIndex(3);
    emit ville.activated(3);
    EXPECT_EQ(personnes->state(), Table::State::Edit);
    EXPECT_EQ(personnes->asString(QStringLiteral("Ville")), QStringLiteral("Brest"));
}

// Typed letters choose the first item that begins with them, capitals and
// accents aside; the same letter again goes on; a pause starts anew.
TEST_F(ComboTest, TypedLettersChooseTheFirstItemThatBeginsWithThem)
{
    ui::FieldComboBox poste(personnes.get(), QStringLiteral("Ville"));
    poste.setItems({QString(), QStringLiteral("Buvette"), QStringLiteral("Cotisations"),
                    QStringLiteral("Compétitions"), QStringLiteral("Écoles"), QStringLiteral("Cours")});
    poste.show();
    poste.setFocus();
    const int interval = QApplication::keyboardInputInterval();
    // An interval of 200 ms and waits of 250 ms make each case start a new search; the interval is
    // put back at the end.
    QApplication::setKeyboardInputInterval(200);
    // Traced: c picks Cotisations, the first item starting with C; cc goes on to Compétitions and
    // ccc to Cours; x matches nothing and keeps Cours; BU ignores case for Buvette, and e ignores
    // the accent for Écoles.
    const struct {
        const char *typed;
        const char *chosen;
    } cases[] = {{"com", "Compétitions"}, {"e", "Écoles"}, {"cc", "Compétitions"}, {"c", "Cotisations"},
                 {"ccc", "Cours"},        {"x", "Cours"},  {"BU", "Buvette"}};
    for (const auto &c : cases) {
        QTest::qWait(250); // a pause: the next letters start a new search
        QTest::keyClicks(&poste, QString::fromUtf8(c.typed));
        EXPECT_EQ(poste.currentText(), QString::fromUtf8(c.chosen)) << c.typed;
    }
    QApplication::setKeyboardInputInterval(interval);
    // The last choice came from typing, so it reached the record: Ville holds Buvette.
    EXPECT_EQ(personnes->asString(QStringLiteral("Ville")), QStringLiteral("Buvette")) << "a change";
    // Once read-only, typed letters no longer move the choice.
    poste.setReadOnly(true);
    QTest::qWait(250);
    QTest::keyClicks(&poste, QStringLiteral("co"));
    EXPECT_EQ(poste.currentText(), QStringLiteral("Buvette"));
}

TEST_F(ComboTest, DoubleClickOpensTheListEditorThenRefillsKeepingTheValue)
{
    int opened = 0;
    // The installed editor opens the table itself, renames the first row and returns true; it
    // counts its calls so the test can see when the double click reaches it.
    ui::setListEditor([&](Table &t, QWidget *) {
        ++opened;
        EXPECT_EQ(t.tableName(), QStringLiteral("Liste"));
        data::OpenedTable open(&t);
        t.first();
        t.edit();
        t.setValue(0, QStringLiteral("Rennes-Ouest"));
        t.post();
        return true;
    });
    ui::FieldComboBox ville(personnes.get(), QStringLiteral("Ville"));
    ville.setReferenceTable(liste.get());
    ville.show();
    // The double click on the line edit calls the editor with the reference table; afterwards the
    // items are read again, the first now Rennes-Ouest.
    QTest::mouseDClick(ville.lineEdit(), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ville.itemText(0), QStringLiteral("Rennes-Ouest"));
    // The record still says "Rennes", and the list shows it.
    EXPECT_EQ(ville.currentText(), QStringLiteral("Rennes"));
    EXPECT_EQ(personnes->state(), Table::State::Browse);

    // A table the editor does not serve: the double click only drops the list down.
    ville.setReferenceTable(liste.get(), {}, false);
    QTest::mouseDClick(ville.lineEdit(), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(ville.itemText(0), QStringLiteral("Rennes-Ouest"));
}

TEST_F(FieldWidgetsTest, DateButtonOpensThePickerAndStoresTheChosenDate)
{
    ui::FieldDateEdit naissance(personnes.get(), QStringLiteral("Naissance"));
    naissance.show();
    ui::ScriptedModals modals;
    QDate shownOnOpen;
    modals.push([&](QDialog &d) {
        auto &form = dynamic_cast<ui::TDateForm &>(d);
        shownOnOpen = form.date();
        form.setDate(QDate(2001, 3, 14));
        form.chooseButton()->click();
    });
    // Choosing in the picker puts the record in Edit and stores 14/03/2001, shown in the box as
    // 14/03/2001.
    naissance.button()->click();
    EXPECT_EQ(shownOnOpen, QDate::currentDate()) << "an empty date opens on today";
    EXPECT_EQ(personnes->state(), Table::State::Edit);
    EXPECT_EQ(personnes->asDate(QStringLiteral("Naissance")), QDate(2001, 3, 14));
    EXPECT_EQ(naissance.lineEdit()->text(), QStringLiteral("14/03/2001"));

    // Cancelled: nothing changes; a double click opens it too.
    modals.push([](QDialog &d) { dynamic_cast<ui::TDateForm &>(d).cancelButton()->click(); });
    QTest::mouseDClick(naissance.lineEdit(), Qt::LeftButton);
    // The double click opened a second picker; its cancel leaves the date as it was.
    EXPECT_EQ(modals.shown().size(), 2);
    EXPECT_EQ(personnes->asDate(QStringLiteral("Naissance")), QDate(2001, 3, 14));

    naissance.setReadOnly(true);
    // Read-only: the double click opens no picker, and the count stays at 2.
    QTest::mouseDClick(naissance.lineEdit(), Qt::LeftButton);
    EXPECT_EQ(modals.shown().size(), 2);
}

// A date is typed into the box itself, in the picker's forms and with its
// checks; a refused one leaves the stored date; F4 and Alt+Down open the picker.
TEST_F(FieldWidgetsTest, ADateIsTypedIntoTheBoxWithThePickersChecks)
{
    ui::FieldDateEdit naissance(personnes.get(), QStringLiteral("Naissance"));
    naissance.show();
    ui::ScriptedMessages messages;
    // dateTyped is counted to check that it fires once for a date accepted from typing.
    QSignalSpy typed(&naissance, &ui::FieldDateEdit::dateTyped);
    QLineEdit *box = naissance.lineEdit();
    auto type = [&](const QString &text) {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    };
    auto leave = [&] {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(box, &out);
    };

    // 12032025 is read as day, month and four-figure year; leaving the box stores it and rewrites
    // the text as 12/03/2025.
    type(QStringLiteral("12032025"));
    EXPECT_EQ(personnes->state(), Table::State::Edit) << "the first key edits";
    leave();
    EXPECT_EQ(personnes->asDate(QStringLiteral("Naissance")), QDate(2025, 3, 12));
    EXPECT_EQ(box->text(), QStringLiteral("12/03/2025"));
    EXPECT_EQ(typed.count(), 1);

    type(QStringLiteral("31/02/2025"));
    // Return checks the text as leaving does; 31 February is refused, and both the box and the
    // record keep 12/03/2025.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("La date « 31/02/2025 » n'existe pas.")});
    EXPECT_EQ(personnes->asDate(QStringLiteral("Naissance")), QDate(2025, 3, 12));
    EXPECT_EQ(box->text(), QStringLiteral("12/03/2025"));
    messages.clear();

    // Posted with the text still in the box: taken, or the post stops.
    type(QStringLiteral("1.4.25"));
    // post takes the text still in the box: 1.4.25 is 1 April 2025; 1.4 has no year, so the next
    // post throws Aborted after one warning.
    personnes->post();
    EXPECT_EQ(personnes->asDate(QStringLiteral("Naissance")), QDate(2025, 4, 1));
    type(QStringLiteral("1.4"));
    EXPECT_THROW(personnes->post(), data::Aborted);
    EXPECT_EQ(messages.texts().size(), 1);
    personnes->cancel();

    ui::ScriptedModals modals;
    modals.push([](QDialog &d) { dynamic_cast<ui::TDateForm &>(d).cancelButton()->click(); });
    modals.push([](QDialog &d) { dynamic_cast<ui::TDateForm &>(d).cancelButton()->click(); });
    box->setFocus();
    // F4 and Alt+Down each open the picker, both scripted to cancel at once.
    QTest::keyClick(box, Qt::Key_F4);
    QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(modals.shown().size(), 2);

    naissance.setReadOnly(true);
    // Read-only, the typed date is not stored and the record keeps 1 April 2025.
    type(QStringLiteral("01012000"));
    EXPECT_EQ(personnes->asDate(QStringLiteral("Naissance")), QDate(2025, 4, 1));
}

// The window gives where the picker starts for an empty date, and hears
// when it closes; a stored date still opens on itself.
TEST_F(FieldWidgetsTest, DatePickerStartsWhereTheWindowSaysWhileTheDateIsEmpty)
{
    ui::FieldDateEdit naissance(personnes.get(), QStringLiteral("Naissance"));
    // setPickerStart gives the start for an empty date: the first open shows 1 January 1980, the
    // second, with 9 September 1999 set, opens on that date.
    naissance.setPickerStart([] { return QDate(1980, 1, 1); });
    QSignalSpy closed(&naissance, &ui::FieldDateEdit::pickerClosed);
    ui::ScriptedModals modals;
    QList<QDate> opened;
    modals.push([&](QDialog &d) {
        opened << dynamic_cast<ui::TDateForm &>(d).date();
        dynamic_cast<ui::TDateForm &>(d).cancelButton()->click();
    });
    naissance.button()->click();
    modals.push([&](QDialog &d) {
        auto &form = dynamic_cast<ui::TDateForm &>(d);
        opened << form.date();
        form.setDate(QDate(2001, 3, 14));
        form.chooseButton()->click();
    });
    personnes->edit();
    personnes->setValue(QStringLiteral("Naissance"), QDate(1999, 9, 9));
    naissance.button()->click();

    EXPECT_EQ(opened, QList<QDate>({QDate(1980, 1, 1), QDate(1999, 9, 9)}));
    ASSERT_EQ(closed.count(), 2);
    // pickerClosed carries whether a date was chosen: false after the cancel, true after the
    // choice.
    EXPECT_FALSE(closed.at(0).at(0).toBool());
    EXPECT_TRUE(closed.at(1).at(0).toBool());
    EXPECT_EQ(personnes->asDate(QStringLiteral("Naissance")), QDate(2001, 3, 14));
}

TEST_F(FieldWidgetsTest, ATimeIsTypedAsOfficersWriteItAndAWrongOneRefused)
{
    // A table with a time field is created for this test only, with one record to edit.
    db.session().createTable(data::TableBuilder(QStringLiteral("Matchs"))
                                 .text(QStringLiteral("Nom"))
                                 .time(QStringLiteral("Heure")));
    auto matchs = db.open(QStringLiteral("Matchs"));
    matchs->append();
    matchs->setValue(QStringLiteral("Nom"), QStringLiteral("Coupe"));
    matchs->post();
    ui::FieldLineEdit heure(matchs.get(), QStringLiteral("Heure"));
    heure.show();
    ui::ScriptedMessages messages;
    const struct {
        const char *typed;
        QTime stored;
    } cases[] = {{"13:30", QTime(13, 30)},
                 {"1330", QTime(13, 30)},
                 {"9h05", QTime(9, 5)},
                 {"18", QTime(18, 0)},
                 {"8:45:10", QTime(8, 45, 10)}};
    // Each time is stored as it is typed, with no focus change; the loop posts after each case so
    // the next one starts from a browsing record. Traced: 1330 gives 13:30, 9h05 gives 09:05, and
    // 18 gives 18:00.
    for (const auto &c : cases) {
        heure.setFocus();
        heure.selectAll();
        QTest::keyClicks(&heure, QString::fromLatin1(c.typed));
        EXPECT_EQ(matchs->asTime(QStringLiteral("Heure")), c.stored) << c.typed;
        matchs->post();
    }
    EXPECT_TRUE(messages.texts().isEmpty());

    // Not a time: the box goes back to the time before the typing, and says so.
    heure.selectAll();
    // 25:99 is no time; on leaving the box the value goes back to 8:45:10, the last case stored,
    // with one message.
    QTest::keyClicks(&heure, QStringLiteral("25:99"));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&heure, &out);
    EXPECT_EQ(messages.texts().size(), 1);
    EXPECT_EQ(matchs->asTime(QStringLiteral("Heure")), QTime(8, 45, 10));
    matchs->cancel();
}

TEST_F(FieldWidgetsTest, PictureLoadsScalesAndClears)
{
    db.session().createTable(data::TableBuilder(QStringLiteral("Photos"))
                                 .text(QStringLiteral("Nom"))
                                 .picture(QStringLiteral("Photo")));
    auto photos = db.open(QStringLiteral("Photos"));
    ui::FieldPicture photo(photos.get(), QStringLiteral("Photo"));
    // The 100 by 100 frame lets the centre pixel be checked after the 40 by 20 image is scaled
    // into it.
    photo.resize(100, 100);
    EXPECT_FALSE(photo.hasPicture());

    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("pas-une-image.png"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    // A file that is not an image is refused, and the record is not put in Edit.
    EXPECT_FALSE(photo.loadFromFile(bad));
    EXPECT_FALSE(photos->isEditing());

    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString good = dir.filePath(QStringLiteral("rouge.png"));
    ASSERT_TRUE(red.save(good));
    EXPECT_TRUE(photo.loadFromFile(good));
    EXPECT_TRUE(photos->isEditing());
    photos->post();
    EXPECT_EQ(photo.image().size(), QSize(40, 20));
    const QImage shown = photo.grab().toImage();
    // Scaled to fit and centred, the image covers the frame's middle at 50,50, so that pixel is
    // red.
    EXPECT_EQ(QColor(shown.pixel(50, 50)), QColor(Qt::red)) << "scaled into the frame, centred";

    // clearPicture empties the field, which is null after the post, and the widget then reports no
    // picture.
    EXPECT_TRUE(photo.clearPicture());
    photos->post();
    EXPECT_TRUE(photos->isNull(QStringLiteral("Photo")));
    EXPECT_FALSE(photo.hasPicture());
}

} // namespace
