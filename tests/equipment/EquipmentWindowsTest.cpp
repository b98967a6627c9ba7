// The equipment windows driven as an officer would: the register with its
// photo, the loans carried into it, the premises and their keys, and the
// printed sheets that are more than a list.
#include "data/AppFolders.h"
#include "data/OpenedTable.h"
#include "data/Query.h"
#include "equipment/LoanWindows.h"
#include "equipment/Loans.h"
#include "ui/PhoneEdit.h"
#include "equipment/Premises.h"
#include "equipment/PremisesWindows.h"
#include "equipment/Register.h"
#include "equipment/RegisterWindows.h"
#include "equipment/Reports.h"
#include "tests/support/FreshData.h"
#include "tests/support/Printers.h"
#include "tests/support/XlsxReader.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/Modal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace corvane;
using namespace corvane::equipment;
using Action = ui::ListWindow::Action;

namespace {

// Fixture giving each test a fresh data folder through fx, with message boxes and modal dialogs
// played by scripted answers and handlers so the windows run without a user; md() and session()
// both come from fx.
class EquipmentWindows : public ::testing::Test {
protected:
    data::ModuleData &md() { return fx.md(); }
    data::Session &session() { return fx.session(); }

    // Saves an item of the Volants category straight through the session, with starting and
    // current stock equal, so a test begins with it already in the register.
    void addItem(const QString &nom, int stock)
    {
        data::Record r(session().definition(Materiels));
        r.setValue("Categorie", "Volants");
        r.setValue("Nom", nom);
        r.setValue("Stock depart", stock);
        r.setValue("Stock actuel", stock);
        data::saveRecord(session(), r);
    }
    // Dereferences the first match without a check, so the item must exist; it reads the stored
    // record again, which is how the tests see what the windows wrote.
    data::Record item(const QString &nom)
    {
        return *data::Query(session(), Materiels).where("Nom", nom).first();
    }
    // Chooses an entry of a form's choice list as a click would.
    static void choose(ui::FieldComboBox *box, const QString &text)
    {
        // setCurrentIndex alone does not emit activated, which Qt emits only for user interaction,
        // so the signal is emitted by hand for the form to react. A missing entry makes ASSERT_GE
        // return from this helper only; the test itself goes on.
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << text.toStdString();
        box->setCurrentIndex(i);
        emit box->activated(i);
    }
    static void type(ui::FieldLineEdit *edit, const QString &text)
    {
        // The selection makes the typed keys replace the field's text rather than add to it.
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    test::FreshData fx;
    ui::ScriptedMessages messages;
    ui::ScriptedModals modals;
};

TEST_F(EquipmentWindows, AnItemTypedInTheRegisterShowsItsPhotoAndIsExported)
{
    // A first item, so the count after adding reads 2.
    addItem("Filet", 2);
    QDir().mkpath(data::appFolders().photosMateriels());
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    // Two photos named after the item typed below, differing only by extension; the colour of the
    // centre pixel later tells which one the window loaded.
    ASSERT_TRUE(red.save(QDir(data::appFolders().photosMateriels()).filePath("Volants RSL.JPG")));
    QImage blue(10, 10, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(QDir(data::appFolders().photosMateriels()).filePath("Volants RSL.bmp")));

    TListeMateriels list(md(), QLatin1Char('T'));
    list.show();
    // Handler for the editing dialog that the Ajouter click opens: the lent count is read-only,
    // the photo hint shows before posting and the photo after.
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TEditMateriel &>(d);
        EXPECT_TRUE(w.form().get<ui::FieldLineEdit>("Nb pretes")->isReadOnly()) << "the loans say it";
        EXPECT_TRUE(w.photoHint()->isVisibleTo(&w));
        type(w.form().get<ui::FieldLineEdit>("Nom"), "Volants RSL");
        type(w.form().get<ui::FieldLineEdit>("Stock depart"), "20");
        type(w.form().get<ui::FieldLineEdit>("Stock actuel"), "20");
        EXPECT_TRUE(w.post());
        EXPECT_FALSE(w.photoHint()->isVisibleTo(&w)) << "posted, the item shows its photo";
        const QImage shown = w.photo()->pixmap().toImage();
        // Red above 200 and blue below 60 at the centre can only come from the red JPG, not the
        // blue BMP.
        const QColor colour = shown.pixelColor(shown.width() / 2, shown.height() / 2);
        EXPECT_TRUE(colour.red() > 200 && colour.blue() < 60) << "the JPG, not the BMP";
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    // Filet plus the item just posted.
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("2 matériels"));
    // The inventory date is filled with today on saving, though the form never typed it.
    EXPECT_EQ(item("Volants RSL").asDate("Date inventaire"), QDate::currentDate());

    // Under the view-only right Modifier shows the sheet; nothing is added.
    list.setRights(QLatin1Char('V'));
    EXPECT_FALSE(list.button(Action::Ajouter)->isEnabled());
    QString shown;
    // Under the V right, Modifier opens the view-only TVisuEditMateriel; this handler only reads
    // the stock it shows.
    modals.push([&](QDialog &d) { shown = dynamic_cast<TVisuEditMateriel &>(d).shownValue("Stock actuel"); });
    list.button(Action::Modifier)->click();
    EXPECT_EQ(shown, QStringLiteral("20"));

    // Export writes Matériels.xlsx in the Excel folder: headers on row 1 and the two items on rows
    // 2 and 3, so A4 is empty.
    list.button(Action::Exporter)->click();
    const test::XlsxBook book =
        test::readXlsx(QDir(data::appFolders().fichiersExcel()).filePath("Matériels.xlsx"));
    const test::XlsxSheet &s = book.sheet("Matériels");
    EXPECT_EQ(s.text("B1"), QStringLiteral("Matériel"));
    EXPECT_EQ(s.text("J1"), QStringLiteral("Nb prêtés"));
    EXPECT_FALSE(s.has("A4"));
    list.quitButton()->click();
}

TEST_F(EquipmentWindows, ASupplierKeepsHisTelephoneSeparatorsAndHisTermsAreWholeNumbers)
{
    TListeFournisseurs list(md(), QLatin1Char('T'));
    list.show();
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TEditFournisseur &>(d);
        type(w.form().get<ui::FieldLineEdit>("Nom"), "Sports Ouest");
        for (const char *field : {"Tel", "Fax"}) {
            // The phone field is masked; the cursor is put at 0 so the ten digits fill the mask
            // from its start and come out as 06-12-34-56-78.
            auto *phone = w.form().get<ui::PhoneEdit>(field);
            phone->setCursorPosition(0);
            QTest::keyClicks(phone, "0612345678");
        }
        // The EffaceFax button clears the number typed into Fax just before, so Fax is stored
        // null.
        w.findChild<QToolButton *>("EffaceFax")->click();
        type(w.form().get<ui::FieldLineEdit>("Pourcentage"), "12,5");
        EXPECT_TRUE(w.post());
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    // The list's current table row is the supplier just posted.
    const data::Table &t = *list.currentTable();
    EXPECT_EQ(t.asString("Tel"), QStringLiteral("06-12-34-56-78"));
    EXPECT_TRUE(t.isNull("Fax"));
    EXPECT_TRUE(t.isNull("Port")) << "an untouched mask stores nothing";
    // "12,5" yields 125: the comma is dropped and the digits 1, 2, 5 are kept.
    EXPECT_EQ(t.asDouble("Pourcentage"), 125.0) << "the comma is refused";

    list.button(Action::Exporter)->click();
    const test::XlsxBook book =
        test::readXlsx(QDir(data::appFolders().fichiersExcel()).filePath("Fournisseurs.xlsx"));
    const test::XlsxSheet &s = book.sheet("Fournisseurs");
    // Headers on row 1 and the supplier on row 2, with the phone in its separated form.
    EXPECT_EQ(s.text("D1"), QStringLiteral("CP"));
    EXPECT_EQ(s.text("F2"), QStringLiteral("06-12-34-56-78"));
    list.quitButton()->click();
}

TEST_F(EquipmentWindows, ShuttlesLentTwiceAreTakenFromTheStockOnceHoweverTheListIsLeft)
{
    addItem("Volants RSL", 20);
    // Martin is a coach and Durand has an officer title; Petit has neither, and the borrower list
    // must leave him out.
    fx.addPlayer("Martin", "Paul", {{"Educateur", true}});
    fx.addPlayer("Durand", "Luc", {{"Titre", "Trésorier"}});
    fx.addPlayer("Petit", "Jean");
    // Queues a handler for the loan dialog that picks borrower and item, checks the category
    // filled from the item, types the quantity and posts; the Ajouter click then opens that
    // dialog.
    const auto lend = [&](TListeMatPrets &list, const QString &borrower, const QString &quantity) {
        modals.push([&, borrower, quantity](QDialog &d) {
            auto &w = dynamic_cast<TEditMatPret &>(d);
            auto *who = w.form().get<ui::FieldComboBox>("Emprunteur");
            EXPECT_EQ(who->findText("Petit Jean"), -1) << "neither a coach nor an officer";
            choose(who, borrower);
            choose(w.form().get<ui::FieldComboBox>("Nom"), "Volants RSL");
            EXPECT_EQ(w.form().get<ui::FieldLineEdit>("Categorie")->text(), QStringLiteral("Volants"));
            type(w.form().get<ui::FieldLineEdit>("Quantite"), quantity);
            EXPECT_TRUE(w.post());
            w.quitButton()->click();
        });
        list.button(Action::Ajouter)->click();
    };
    {
        TListeMatPrets list(md(), QLatin1Char('T'));
        list.show();
        lend(list, "Martin Paul", "2");
        lend(list, "Durand Luc", "3");
        EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("2 prêts"));
        // While the list is open the loans are saved but not yet carried to the item, so its lent
        // count is still 0.
        EXPECT_EQ(item("Volants RSL").asInt("Nb pretes"), 0) << "carried when the list is left";
        list.quitButton()->click();
    }
    EXPECT_TRUE(messages.texts().isEmpty());
    // Leaving the list carries both loans: 2 + 3 = 5 lent and 20 - 5 = 15 left in stock.
    EXPECT_EQ(item("Volants RSL").asInt("Nb pretes"), 5);
    EXPECT_EQ(item("Volants RSL").asInt("Stock actuel"), 15);
    {
        // Closed by the title bar's button this time.
        TListeMatPrets list(md(), QLatin1Char('T'));
        list.show();
        list.close();
    }
    // Opening and closing again changes nothing: loans already carried are not taken from the
    // stock a second time.
    EXPECT_EQ(item("Volants RSL").asInt("Stock actuel"), 15);

    // The item renamed in the register: the loan saved again warns that it
    // is no longer counted.
    data::Record renamed = item("Volants RSL");
    renamed.setValue("Nom", "Volants RSL 3");
    data::saveRecord(session(), renamed);
    // The list opens on the loan whose item name no longer matches any item; saving it again with
    // quantity 4 raises the unknown item warning.
    TListeMatPrets list(md(), QLatin1Char('T'));
    list.show();
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TEditMatPret &>(d);
        type(w.form().get<ui::FieldLineEdit>("Quantite"), "4");
        EXPECT_TRUE(w.post());
        w.quitButton()->click();
    });
    list.button(Action::Modifier)->click();
    EXPECT_EQ(messages.texts(), QStringList{ui::withLineBreaks(UnknownItemWarning)});
    list.quitButton()->click();
}

// The user clicks into a grid (offscreen the window is never active: the
// focus event is sent as the click would send it).
void enter(QWidget *grid)
{
    QFocusEvent in(QEvent::FocusIn, Qt::MouseFocusReason);
    QCoreApplication::sendEvent(grid, &in);
}

TEST_F(EquipmentWindows, AHallWithItsKeysTheTotalCorrectedRenamedAndDeletedWithThem)
{
    // Martin is the key holder chosen below.
    fx.addPlayer("Martin", "Paul");
    TListeLocaux list(md(), QLatin1Char('T'));
    list.show();
    // Empty counts read in the singular: "0 local", "0 clé attribuée".
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("0 local"));
    EXPECT_EQ(list.countLabel(1)->text(), QStringLiteral("0 clé attribuée"));
    enter(list.grid(1));
    // With the keys grid entered and no premises yet, Ajouter is disabled.
    EXPECT_FALSE(list.button(Action::Ajouter)->isEnabled()) << "a key needs its premises";

    enter(list.grid(0));
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TEditLocaux &>(d);
        // A new premises starts with a total of one key; the handler raises it to 2.
        EXPECT_EQ(w.table()->asInt("Nombre totale de cles"), 1);
        type(w.form().get<ui::FieldLineEdit>("Local"), "Gymnase");
        choose(w.form().get<ui::FieldComboBox>("Nombre totale de cles"), "2");
        EXPECT_TRUE(w.post());
        w.quitButton()->click();
    });
    list.button(Action::Ajouter)->click();
    EXPECT_EQ(list.countLabel(0)->text(), QStringLiteral("1 local"));

    enter(list.grid(1));
    EXPECT_EQ(list.button(Action::Modifier)->toolTip(),
              QStringLiteral("Modifier la fiche de la clé sélectionnée"));
    // Queues the key dialog handler, which types the number, picks Martin and the count and posts,
    // then clicks Ajouter on the keys grid entered above.
    const auto handOver = [&](const QString &numero, const QString &nombre) {
        modals.push([&, numero, nombre](QDialog &d) {
            auto &w = dynamic_cast<TEditCle &>(d);
            type(w.form().get<ui::FieldLineEdit>("Numero cle"), numero);
            choose(w.form().get<ui::FieldComboBox>("Detenteur"), "Martin Paul");
            choose(w.form().get<ui::FieldComboBox>("Nombre"), nombre);
            EXPECT_TRUE(w.post());
            w.quitButton()->click();
        });
        list.button(Action::Ajouter)->click();
    };
    // One key of a total of 2 fits, so no message is shown.
    handOver("G1", "1");
    EXPECT_TRUE(messages.texts().isEmpty());
    // The answer is queued before the question: G2 brings 1 + 2 = 3 keys against a total of 2, the
    // over-allocation question is asked, and Yes raises the total to 3.
    messages.answer(ui::Button::Yes);
    handOver("G2", "2");
    EXPECT_EQ(messages.texts(), QStringList{ui::withLineBreaks(KeyOverAllocationQuestion)});
    EXPECT_EQ(list.countLabel(1)->text(), QStringLiteral("2 clés attribuées"));
    data::Table &locaux = *list.masterTable();
    EXPECT_EQ(locaux.asInt("Nombre totale de cles"), 3);
    EXPECT_EQ(data::Query(session(), Cles).where("Local", "Gymnase").count(), 2)
        << "every key took its premises";

    // A key given back never lowers the total.
    messages.clear();
    messages.answer(ui::Button::Yes);
    // Supprimer on the keys grid deletes the current key once the queued Yes answers.
    list.button(Action::Supprimer)->click();
    EXPECT_EQ(list.countLabel(1)->text(), QStringLiteral("1 clé attribuée"));
    EXPECT_EQ(locaux.asInt("Nombre totale de cles"), 3);

    // Renamed, the premises keeps its key; deleted, it takes it along.
    enter(list.grid(0));
    modals.push([&](QDialog &d) {
        auto &w = dynamic_cast<TEditLocaux &>(d);
        type(w.form().get<ui::FieldLineEdit>("Local"), "Salle Coubertin");
        EXPECT_TRUE(w.post());
        w.quitButton()->click();
    });
    // Modifier acts on the premises grid, entered just before.
    list.button(Action::Modifier)->click();
    EXPECT_EQ(list.countLabel(1)->text(), QStringLiteral("1 clé attribuée"));
    EXPECT_EQ(list.detailTable()->asString("Local"), QStringLiteral("Salle Coubertin"));
    messages.clear();
    messages.answer(ui::Button::Yes);
    // Deleting the premises asks for confirmation and deletes its remaining key with it, leaving
    // no key at all.
    list.button(Action::Supprimer)->click();
    EXPECT_EQ(messages.texts(), QStringList{"Etes-vous sûr de vouloir supprimer ce local ?"});
    EXPECT_EQ(data::Query(session(), Cles).count(), 0);
    list.quitButton()->click();
}

TEST_F(EquipmentWindows, TheKeySheetIsOnA210By148PageAndThePremisesSheetTakesAPageEach)
{
    data::OpenedTable locaux(md().table(Locaux));
    data::OpenedTable cles(md().table(Cles));
    // One premises and one key each; the key number is the first letter and "1", so Gymnase gives
    // G1 and Club house gives C1.
    for (const char *local : {"Gymnase", "Club house"}) {
        locaux->append();
        locaux->setValue("Local", local);
        locaux->post();
        cles->append();
        cles->setValue("Local", local);
        cles->setValue("Numero cle", QString::fromLatin1(local).left(1) + "1");
        cles->setValue("Detenteur", "Martin Paul");
        cles->setValue("Nombre", 2);
        cles->setValue("Date de remise", QDate(2026, 9, 1));
        cles->post();
    }
    // The key sheet is laid out for the current key row on a 210 by 148 mm page, one page, with
    // the hand-over date printed as 01/09/2026.
    const core::report::Document key = makeTQcles(*cles)->layout();
    EXPECT_EQ(key.setup.paperMm(), QSizeF(210, 148));
    EXPECT_EQ(key.pageCount(), 1);
    EXPECT_TRUE(key.pages.at(0).contains("FICHE DE CLE"));
    EXPECT_TRUE(key.pages.at(0).contains("Martin Paul"));
    EXPECT_TRUE(key.pages.at(0).contains("01/09/2026"));
    EXPECT_TRUE(key.pages.at(0).contains("Signature:"));

    // The premises table is put on its first row before its sheets are laid out.
    locaux->first();
    const core::report::Document sheets = makeTQLocaux(*locaux, session())->layout();
    // Club house comes before Gymnase, so page 0 is Club house and its Cles text lists C1 and not
    // G1.
    ASSERT_EQ(sheets.pageCount(), 2) << "in the order of their references";
    EXPECT_TRUE(sheets.pages.at(0).contains("Club house"));
    EXPECT_TRUE(sheets.pages.at(0).text("Cles").contains("N° de clé: C1"))
        << sheets.pages.at(0).text("Cles").toStdString();
    EXPECT_FALSE(sheets.pages.at(0).text("Cles").contains("G1"));
}

TEST_F(EquipmentWindows, TheSummaryShowsTheTotalsOfTheMemberRecords)
{
    // Martin has a short in size S, Petit has nothing.
    fx.addPlayer("Martin", "Paul", {{"Short", true}, {"Taille short", "S"}});
    fx.addPlayer("Petit", "Jean");
    TMaterielDotation w(md(), QLatin1Char('T'));
    // build() fills the totals and the table before the window is shown.
    w.build();
    w.show();
    // Label 2 gives the shorts and label 6 the players; the table has one record while both
    // players are counted.
    EXPECT_EQ(w.totalLabels().at(2)->text(), QStringLiteral("Total shorts: 1"));
    EXPECT_EQ(w.totalLabels().at(6)->text(), QStringLiteral("Total de joueurs: 2"));
    EXPECT_EQ(w.currentTable()->recordCount(), 1);
    // totalTexts turns the window's totals into the lines printed on the sheet.
    const core::report::Document printed =
        makeTQmatDotation(*w.currentTable(), totalTexts(w.totals()))->layout();
    EXPECT_TRUE(printed.pages.at(0).contains("Total de joueurs: 2"));
    w.quitButton()->click();
}

} // namespace
