/*
 * Tests the date picker, the search dialog and the routing of F1 to a help handler by driving real
 * widgets with simulated clicks, keys and signals. Modal dialogs are run through
 * ui::ScriptedModals: each pushed handler receives the dialog that the next TDateForm::choose
 * opens, acts on it and closes it, so choose returns the value under test. ui::ScriptedMessages
 * records each message shown, with its kind and text, so a test can read back what was said. Help
 * tests install a global handler with setHelpHandler and put an empty function back at the end, so
 * no other test inherits it.
 */
#include "ui/ChoiceComboBox.h"
#include "ui/Help.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/TChercherDlg.h"
#include "ui/TDateForm.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

TEST(TDateForm, MonthAndYearButtonsMoveTheShownMonth)
{
    ui::TDateForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Choisir une date"));
    // 31 January is chosen so that moving forward a month must clamp the day: February 2010 has
    // only 28 days, so the date becomes 28/02/2010 and the day stays 28 through every later move.
    form.setDate(QDate(2010, 1, 31));
    EXPECT_EQ(form.titleLabel()->text(), QStringLiteral("Janvier 2010"));
    form.monthForwardButton()->click();
    EXPECT_EQ(form.date(), QDate(2010, 2, 28));
    EXPECT_EQ(form.titleLabel()->text(), QStringLiteral("Février 2010"));
    // One year back gives 28/02/2009, one month back 28/01/2009, and one year forward 28/01/2010;
    // the last checks make sure the calendar page and the title follow the date, not only date().
    form.yearBackButton()->click();
    EXPECT_EQ(form.date(), QDate(2009, 2, 28));
    form.monthBackButton()->click();
    EXPECT_EQ(form.date(), QDate(2009, 1, 28));
    form.yearForwardButton()->click();
    EXPECT_EQ(form.date(), QDate(2010, 1, 28));
    EXPECT_EQ(form.calendar()->monthShown(), 1);
    EXPECT_EQ(form.calendar()->yearShown(), 2010);
    EXPECT_EQ(form.titleLabel()->text(), QStringLiteral("Janvier 2010"));
}

TEST(TDateForm, ChoosingAndCancelling)
{
    ui::ScriptedModals modals;
    // The handler runs while choose() is blocked in the modal form; the form opens on the date
    // passed in, and month forward then the choose button make choose return 15 July 2012.
    modals.push([](QDialog &d) {
        auto &f = dynamic_cast<ui::TDateForm &>(d);
        EXPECT_EQ(f.date(), QDate(2012, 6, 15));
        f.monthForwardButton()->click();
        f.chooseButton()->click();
    });
    EXPECT_EQ(ui::TDateForm::choose(QDate(2012, 6, 15)), QDate(2012, 7, 15));

    modals.push([](QDialog &d) {
        auto &f = dynamic_cast<ui::TDateForm &>(d);
        // The day is selected and activated is emitted, as a real double click would do; the form
        // is expected to close and accept 3 July without the choose button.
        f.calendar()->setSelectedDate(QDate(2012, 7, 3));
        emit f.calendar()->activated(QDate(2012, 7, 3)); // a double click on the day
    });
    EXPECT_EQ(ui::TDateForm::choose(QDate(2012, 6, 15)), QDate(2012, 7, 3));

    // Cancel and Escape both reject the form, and choose reports that as an empty optional rather
    // than as the starting date.
    modals.push([](QDialog &d) { dynamic_cast<ui::TDateForm &>(d).cancelButton()->click(); });
    EXPECT_EQ(ui::TDateForm::choose(QDate(2012, 6, 15)), std::nullopt);
    modals.push([](QDialog &d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(ui::TDateForm::choose(QDate(2012, 6, 15)), std::nullopt);
}

TEST(TDateForm, TypedDatesAreCheckedAsDayMonthYear)
{
    // Each case pairs a typed text with the expected date, or with an invalid QDate meaning the
    // text must be refused; for a refusal only the start of the reason is compared, since the
    // reason can run on, as the two-line message for 15/03/198 does.
    const struct {
        const char *typed;
        QDate date;      // invalid: refused
        const char *why; // the start of the reason
    } cases[] = {
        {"15/03/1980", QDate(1980, 3, 15), ""},
        {" 1/2/2001 ", QDate(2001, 2, 1), ""},
        {"15-03-1980", QDate(1980, 3, 15), ""},
        {"15031980", QDate(1980, 3, 15), ""},
        {"29.02.1980", QDate(1980, 2, 29), ""},
        {"29/02/1981", {}, "La date « 29/02/1981 » n'existe pas."},
        {"31/04/2020", {}, "La date « 31/04/2020 » n'existe pas."},
        {"00/01/2020", {}, "La date « 00/01/2020 » n'existe pas."},
        // Two figures of a year: this century up to ten years ahead, else the last one.
        {"15/03/80", QDate(1980, 3, 15), ""},
        {"12.3.25", QDate(2025, 3, 12), ""},
        {"120325", QDate(2025, 3, 12), ""},
        {"15/03/198", {}, "« 15/03/198 » n'est pas une date.\rTapez-la sous la forme jj/mm/aaaa"},
        {"", {}, "Aucune date n'est tapée."},
        {"15/03/1850", {}, "L'année doit être comprise entre 1900 et 2100."},
    };
    // Worked through the table's rule: 80 reads as 1980 because 2080 is far more than ten years
    // ahead, while 25 reads as 2025; 120325 is split as day 12, month 03, year 25.
    for (const auto &c : cases) {
        QString why;
        const std::optional<QDate> d = ui::TDateForm::parseTyped(QString::fromUtf8(c.typed), &why);
        // value_or(QDate()) lets one comparison cover both outcomes, since a refused text yields
        // no value and is then compared with the case's invalid QDate.
        EXPECT_EQ(d.value_or(QDate()), c.date) << c.typed;
        // An accepted text must leave the reason empty; for a refusal the full reason is printed
        // when the check fails.
        if (c.date.isValid())
            EXPECT_TRUE(why.isEmpty()) << c.typed;
        else
            EXPECT_TRUE(why.startsWith(QString::fromUtf8(c.why))) << c.typed << ": " << why.toStdString();
    }
}

TEST(TDateForm, ADateTypedIsChosenWithEnterAndAWrongOneIsRefused)
{
    // Both scripts live for the whole test, so the warning raised inside the second choose is
    // recorded and can be checked from inside the handler.
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
    modals.push([](QDialog &d) {
        auto &f = dynamic_cast<ui::TDateForm &>(d);
        // The form opens with the date line ready to be typed over.
        EXPECT_EQ(f.focusWidget(), f.dateLine());
        EXPECT_EQ(f.dateLine()->text(), QStringLiteral("15/06/2012"));
        // The whole text is selected, so the first keystroke replaces 15/06/2012 instead of being
        // added to it.
        EXPECT_EQ(f.dateLine()->selectedText(), f.dateLine()->text());
        QTest::keyClicks(f.dateLine(), QStringLiteral("15/03/1980"));
        // Return accepts the typed date, so choose returns 15/03/1980 and no warning is recorded.
        QTest::keyClick(f.dateLine(), Qt::Key_Return);
    });
    EXPECT_EQ(ui::TDateForm::choose(QDate(2012, 6, 15)), QDate(1980, 3, 15));
    EXPECT_TRUE(messages.shown().empty());

    modals.push([&messages](QDialog &d) {
        auto &f = dynamic_cast<ui::TDateForm &>(d);
        // No selectAll here: the form opens with the line fully selected, so the typing replaces
        // the starting date.
        QTest::keyClicks(f.dateLine(), QStringLiteral("31/02/1980"));
        f.chooseButton()->click();
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Warning);
        EXPECT_EQ(messages.shown()[0].text, QStringLiteral("La date « 31/02/1980 » n'existe pas."));
        EXPECT_TRUE(f.isVisible()); // still open, the calendar where it was
        EXPECT_EQ(f.date(), QDate(2012, 6, 15));

        // Selecting again makes the next typing replace the refused text rather than add to it.
        f.dateLine()->selectAll();
        QTest::keyClicks(f.dateLine(), QStringLiteral("29/02/1980"));
        f.chooseButton()->click();
    });
    // 29/02/1980 is accepted, 1980 being a leap year, and the message count stays at the one
    // warning from 31/02.
    EXPECT_EQ(ui::TDateForm::choose(QDate(2012, 6, 15)), QDate(1980, 2, 29));
    EXPECT_EQ(messages.shown().size(), 1u);
}

// A member born in 1955: the year typed, the month picked by its letters,
// then a click on the day.
TEST(TDateForm, YearTypedMonthPickedThenDayClicked)
{
    ui::ScriptedModals modals;
    modals.push([](QDialog &d) {
        auto &f = dynamic_cast<ui::TDateForm &>(d);
        // Typing a year into the year box moves the calendar page at once; the month stays June,
        // from the starting date 15/06/2012.
        f.yearBox()->selectAll();
        QTest::keyClicks(f.yearBox(), QStringLiteral("1955"));
        EXPECT_EQ(f.calendar()->yearShown(), 1955);
        EXPECT_EQ(f.titleLabel()->text(), QStringLiteral("Juin 1955"));
        // Enter goes on to the days rather than closing the form.
        QTest::keyClick(f.yearBox(), Qt::Key_Return);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.calendar()->isAncestorOf(f.focusWidget()) || f.focusWidget() == f.calendar());

        // Letters typed into the month list pick the month whose name begins with them; the day 15
        // of the starting date is kept, giving 15/03/1955 in both date() and the date line.
        QTest::keyClicks(f.monthList(), QStringLiteral("mar"));
        EXPECT_EQ(f.monthList()->currentText(), QStringLiteral("Mars"));
        EXPECT_EQ(f.date(), QDate(1955, 3, 15));
        EXPECT_EQ(f.dateLine()->text(), QStringLiteral("15/03/1955"));

        // The calendar's day grid is its internal QTableView; the test finds the cell showing 20
        // by scanning the model, then clicks that cell's centre, so the click takes the same path
        // as a user's.
        auto *view = f.calendar()->findChild<QTableView *>();
        ASSERT_NE(view, nullptr);
        const QAbstractItemModel *model = view->model();
        QModelIndex day;
        // The outer loop stops at the first row that holds a match.
        for (int r = 0; r < model->rowCount() && !day.isValid(); ++r)
            for (int c = 0; c < model->columnCount(); ++c)
                if (model->index(r, c).data().toString() == QStringLiteral("20"))
                    day = model->index(r, c);
        ASSERT_TRUE(day.isValid());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(day).center());
        EXPECT_EQ(f.date(), QDate(1955, 3, 20));
        f.chooseButton()->click();
    });
    EXPECT_EQ(ui::TDateForm::choose(QDate(2012, 6, 15)), QDate(1955, 3, 20));
}

TEST(TChercherDlg, SearchButtonNeedsTextAndTheCaptionNamesTheField)
{
    ui::TChercherDlg dlg;
    // setFields fills the field list and the first field becomes current, so the caption names
    // Libéllé.
    dlg.setFields({QStringLiteral("Libéllé"), QStringLiteral("N° de chèque"), QStringLiteral("Montant")});
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Chercher dans Libéllé"));
    // The search button follows whether the text is empty, whether the text changes by typing, by
    // clear() or by setText().
    EXPECT_FALSE(dlg.searchButton()->isEnabled());
    QTest::keyClicks(dlg.textEdit(), QStringLiteral("cotis"));
    EXPECT_TRUE(dlg.searchButton()->isEnabled());
    dlg.textEdit()->clear();
    EXPECT_FALSE(dlg.searchButton()->isEnabled());
    dlg.setText(QStringLiteral("12"));
    EXPECT_TRUE(dlg.searchButton()->isEnabled());

    // Changing the index from the program also updates the caption, here to the third field,
    // Montant.
    dlg.fieldList()->setCurrentIndex(2);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Chercher dans Montant"));
    // Typed letters choose the field that begins with them.
    dlg.fieldList()->setFocus();
    // Lib matches Libéllé at index 0, although the list was on Montant.
    QTest::keyClicks(dlg.fieldList(), QStringLiteral("Lib"));
    EXPECT_EQ(dlg.fieldIndex(), 0);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Chercher dans Libéllé"));
}

TEST(TChercherDlg, DoubleClickOnTheListSearchesAndEnterToo)
{
    ui::TChercherDlg dlg;
    dlg.setFields({QStringLiteral("Nom"), QStringLiteral("Ville")});
    dlg.setText(QStringLiteral("Ren"));
    dlg.show();
    // The double click goes to the list's line edit, where a user's double click lands; it must
    // accept and hide the dialog.
    QTest::mouseDClick(dlg.fieldList()->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());

    // setResult resets the result, so the check after Return cannot pass on the first acceptance.
    dlg.setResult(QDialog::Rejected);
    dlg.show();
    dlg.fieldList()->setFocus();
    QTest::keyClick(dlg.fieldList(), Qt::Key_Return);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(Help, HandlerGetsTheContextAndNoHandlerDoesNothing)
{
    // With no handler installed, showHelp must simply return.
    ui::showHelp(41); // nothing installed: nothing happens
    int asked = 0;
    ui::setHelpHandler(std::function<void(int)>([&](int context) { asked = context; }));
    ui::TDateForm form;
    form.show();
    // F1 on the shown form reaches the handler with the form's own help context.
    QTest::keyClick(&form, Qt::Key_F1);
    EXPECT_EQ(asked, ui::TDateForm::HelpContext);
    // An empty function uninstalls the handler: the second showHelp(41) leaves asked at the form's
    // context, which the test expects to be 9.
    ui::setHelpHandler(std::function<void(int)>());
    ui::showHelp(41);
    EXPECT_EQ(asked, 9);
}

} // namespace

namespace {

// F1 in the search dialog, and in a message box, shows a help page: the
// dialog's own, the page of the window the box comes from. The box belongs
// to that window, not to the painted field it was opened from.
TEST(HelpKey, TheSearchDialogAndMessageBoxesAnswerF1)
{
    // asked collects every context in order, so the final comparison checks both how many help
    // requests came and in which order.
    QList<int> asked;
    ui::setHelpHandler([&asked](int context) { asked << context; });

    ui::TChercherDlg search;
    search.show();
    // The dialog is made the active window and the test waits for it, so the F1 press is delivered
    // to the focused text edit.
    QApplication::setActiveWindow(&search);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&search));
    QTest::keyClick(search.textEdit(), Qt::Key_F1);
    // F1 in the text edit gives the dialog's own context and leaves the dialog open.
    EXPECT_EQ(asked, QList<int>{ui::TChercherDlg::HelpContext});
    EXPECT_TRUE(search.isVisible());
    search.hide();

    QDialog window;
    // The window carries its help context as a dynamic property; the box opened for a field inside
    // it is expected to report that context on F1.
    window.setProperty(ui::HelpContextProperty, 411);
    auto *amount = new QLineEdit(&window);
    // The field gets its own yellow background so the test can see whether the box picks up the
    // field's style sheet.
    amount->setStyleSheet(QStringLiteral("background-color: #ffff80;"));
    window.show();
    QColor boxColour;
    QWidget *boxParent = nullptr;
    // Messages::warning blocks in the box's own event loop, so the checks are queued with a zero
    // timer that runs inside it; reject() then lets warning return.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        boxParent = box->parentWidget();
        box->ensurePolished();
        boxColour = box->palette().color(QPalette::Window);
        QApplication::setActiveWindow(box);
        QTest::keyClick(box, Qt::Key_F1);
        box->reject();
    });
    ui::Messages::warning(QStringLiteral("Montant refusé"), amount);
    EXPECT_EQ(boxParent, &window);
    // The box must not take the field's yellow, since it is parented to the window rather than to
    // the field.
    EXPECT_NE(boxColour, QColor(0xff, 0xff, 0x80));
    // Both presses arrived: the search dialog's context first, then the window's 411 through the
    // message box.
    EXPECT_EQ(asked, (QList<int>{ui::TChercherDlg::HelpContext, 411}));
    ui::setHelpHandler(std::function<void(int)>());
}

} // namespace
