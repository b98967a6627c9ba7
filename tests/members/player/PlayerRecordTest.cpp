/*
 * Drives the player record window through scripted modal handlers on the fee fixture's member,
 * then checks what reaches the Joueurs table: new-record defaults, duplication, category and fee
 * rules, input rules on fields, the counters, and the printed sheet and attestation. Each window
 * test pushes a handler onto ui::ScriptedModals before calling Affiche or AfficheNouveau. The
 * handler runs on the window opened as a modal, works its widgets and ends with quit so the call
 * returns. The fixture puts its own settings and application root into the globals for each test
 * and restores them on destruction, while PhotoTest checks photo lookup in a temporary folder on
 * its own.
 */
#include "members/player/TEditJoueurs.h"

#include "data/AppFolders.h"
#include "members/Categorie.h"
#include "members/player/Photo.h"
#include "members/player/PlayerSheets.h"
#include "outputs/report/Page.h"
#include "outputs/report/PrintSink.h"
#include "tests/members/fee/FeeFixture.h"
#include "ui/Fields.h"
#include "ui/Messages.h"
#include "ui/Modal.h"
#include "ui/TDateForm.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace corvane;
using members::TEditJoueurs;

namespace {

// The record window over the fee fixture's member "DURAND Paul", with the
// fixture's settings (season ending 2027) as the program's for the test.
class PlayerRecordTest : public test::FeeFixture {
protected:
    // The program's settings are copied into saved before being overwritten, so the destructor can
    // put them back; p is then assigned whole to the global, so the window reads the same values
    // the tests compute their expectations from.
    PlayerRecordTest()
        : saved(data::parametres())
    {
        // Season ending 2027 with current year 2026: the age categories and the birth-date
        // picker's adult range checked below are reckoned against these years.
        p.anneeSaison = 2027;
        p.anneeCourante = 2026;
        p.proprietaire = QStringLiteral("Volants de Rennes");
        p.saison = QStringLiteral("2026-2027");
        p.ville = QStringLiteral("Rennes");
        p.signataire = QStringLiteral("Jeanne MARTIN");
        p.titreSignataire = QStringLiteral("Présidente");
        p.identiteClub = QStringLiteral("Volants de Rennes - 2 rue du Stade   - 35000  Rennes");
        p.ligneEnregistrement = QStringLiteral("N° agrément DDJS: 35-123");
        // The club name, season and signatory set just above are the texts the sheet and
        // attestation test expects on the printed pages.
        data::parametres() = p;
        savedRoot = data::appFolders().root();
        // Folders resolve under the fixture's directory for the test's length, so files written by
        // the window or the export land there; the old root is kept for the destructor.
        data::appFolders().setRoot(fx.dir());
    }
    ~PlayerRecordTest() override
    {
        // Both globals are restored so one test's settings, such as previsualisation turned off in
        // the attestation test, don't carry into the next.
        data::parametres() = saved;
        data::appFolders().setRoot(savedRoot);
    }

    // Searches the whole widget tree under the dialog; throwing with the object name instead of
    // returning null makes a renamed widget fail the test by name rather than crash on a null
    // pointer.
    template <typename T> static T *child(QDialog &d, const QString &name)
    {
        T *w = d.findChild<T *>(name);
        if (!w)
            throw std::runtime_error(name.toStdString());
        return w;
    }
    // The dialog a handler receives is the record window itself; the reference cast throws
    // std::bad_cast if some other dialog opens first.
    static TEditJoueurs &window(QDialog &d) { return dynamic_cast<TEditJoueurs &>(d); }
    // Closing through the quit button ends the modal so Affiche or AfficheNouveau returns; each
    // record-window handler below finishes with it.
    static void quit(QDialog &d) { window(d).quitButton()->click(); }

    // A fresh Joueurs table on the fixture's session, so assertions read the stored rows rather
    // than the window's table and its pending edit.
    std::unique_ptr<data::Table> stored()
    {
        auto t = std::make_unique<data::Table>(&md().session(), QStringLiteral("Joueurs"));
        t->open();
        return t;
    }

    data::Parametres saved;
    QString savedRoot;
    // Lets a handler queue the date picker's handler on the queue that outlives it; tests set it
    // to their local queue before opening the window, otherwise it stays null.
    ui::ScriptedModals *modals_ = nullptr;
    // Catches every message box for the whole test; shown() and texts() accumulate, so counts are
    // totals since the fixture was built.
    ui::ScriptedMessages messages;
};

TEST_F(PlayerRecordTest, NewRecordTakesItsDefaults)
{
    ui::ScriptedModals modals;
    modals.push([this](QDialog &d) {
        data::Table &j = joueurs();
        // AfficheNouveau leaves the table in insert state before the handler runs, which is what
        // makes these the new record's defaults.
        ASSERT_EQ(j.state(), data::Table::State::Insert);
        const std::pair<const char *, QVariant> expected[] = {
            {"Situation", QStringLiteral("ACTIF")},
            {"Sexe", QStringLiteral("Homme")},
            {"Date entree", QDate::currentDate()},
            {"Compte", QStringLiteral("Banque")},
            {"Autorisation publ Web", true},
            {"Surclassement", QStringLiteral("Aucun")},
            {"Equipe", QStringLiteral("xxxxxxxx")},
            {"Poste joue", QStringLiteral("Polyvalent")},
            {"Dispo", QStringLiteral("Disponible")},
            {"Pied", QStringLiteral("Indifférent")},
            {"Nationalite", QStringLiteral("Française")},
            {"Type activite", QStringLiteral("COMPETITION")},
            {"Classement DM", QStringLiteral("NC")},
            {"Paye", false},
            {"Nb rouges", 0},
            {"Cotisation", 0.0}};
        // The field name is streamed with each failure so a wrong default names its field.
        for (const auto &[field, value] : expected)
            EXPECT_EQ(j.value(QString::fromUtf8(field)), value) << field;
        EXPECT_TRUE(j.isNull(QStringLiteral("Nom du payeur")));
        // While a record is being inserted, quit and Dupliquer are disabled, so the insert has to
        // be cancelled before quit can close the window.
        EXPECT_FALSE(window(d).quitButton()->isEnabled());
        EXPECT_FALSE(child<QToolButton>(d, QStringLiteral("Dupliquer"))->isEnabled());
        window(d).navigator()->click(ui::NavButton::Cancel);
        quit(d);
    });
    TEditJoueurs w(md());
    w.AfficheNouveau();
    EXPECT_EQ(modals.pending(), 0);
    // The cancelled insert stored nothing: only the fixture's one member remains.
    EXPECT_EQ(stored()->recordCount(), 1);
    // An empty list means no choice list raised a store error while the window filled them.
    EXPECT_EQ(messages.texts(), QStringList()); // every choice list filled without a store error
}

TEST_F(PlayerRecordTest, DupliquerCopiesTheFamilyPartAndEmptiesThePayer)
{
    // Family fields plus payer, licence and comment are stored first, so the test can tell what
    // the duplicate copies from what it leaves at the defaults.
    joueurs().edit();
    for (const auto &[f, v] :
         {std::pair{"Adresse1", "Bât. B"}, std::pair{"Tel", "02-99-00-00-01"},
          std::pair{"Mail", "durand@exemple.fr"}, std::pair{"Nom prevenir 1", "Marie DURAND"},
          std::pair{"Tel prevenir 2", "06-00-00-00-02"}, std::pair{"Nom du payeur", "DURAND Paul"},
          std::pair{"Num license", "0654321"}, std::pair{"Commentaires", "à ne pas copier"}})
        joueurs().setValue(QString::fromUtf8(f), QString::fromUtf8(v));
    joueurs().post();

    ui::ScriptedModals modals;
    modals.push([this](QDialog &d) {
        // Dupliquer on the stored member opens a new record already in editing.
        child<QToolButton>(d, QStringLiteral("Dupliquer"))->click();
        data::Table &j = joueurs();
        ASSERT_TRUE(j.isEditing());
        // Each family field has to come across non-empty, and three of them are compared exactly
        // below.
        for (const char *f : {"Nom", "Adresse", "Adresse1", "Code postal", "Ville", "Tel", "Mail",
                              "Nom prevenir 1", "Tel prevenir 2"})
            EXPECT_FALSE(j.asString(QString::fromUtf8(f)).isEmpty()) << f;
        EXPECT_EQ(j.asString(QStringLiteral("Nom")), QStringLiteral("DURAND"));
        EXPECT_EQ(j.asString(QStringLiteral("Adresse1")), QStringLiteral("Bât. B"));
        EXPECT_EQ(j.asString(QStringLiteral("Tel prevenir 2")), QStringLiteral("06-00-00-00-02"));
        // Everything else from the new-record defaults; no payer.
        EXPECT_TRUE(j.asString(QStringLiteral("Nom du payeur")).isEmpty());
        EXPECT_TRUE(j.asString(QStringLiteral("Prenom")).isEmpty());
        EXPECT_TRUE(j.asString(QStringLiteral("Num license")).isEmpty());
        EXPECT_TRUE(j.asString(QStringLiteral("Commentaires")).isEmpty());
        EXPECT_EQ(j.asString(QStringLiteral("Equipe")), QStringLiteral("xxxxxxxx"));

        // Only the first name and birth date are filled before posting; if the post is refused,
        // the streamed message texts show why.
        j.setValue(QStringLiteral("Prenom"), QStringLiteral("Lucie"));
        j.setValue(QStringLiteral("Date de naissance"), QDate(2012, 3, 1));
        window(d).navigator()->click(ui::NavButton::Post);
        EXPECT_FALSE(j.isEditing()) << messages.texts().join('|').toStdString();
        quit(d);
    });
    TEditJoueurs w(md());
    w.Affiche();
    auto s = stored();
    // Two rows now: the original member and the posted copy, found by its new first name.
    ASSERT_EQ(s->recordCount(), 2);
    ASSERT_TRUE(s->locate(QStringLiteral("Prenom"), {QStringLiteral("Lucie")}));
    EXPECT_EQ(s->asString(QStringLiteral("Mail")), QStringLiteral("durand@exemple.fr"));
    // The payer was filled by the default rule at the post, from the new first name.
    EXPECT_EQ(s->asString(QStringLiteral("Nom du payeur")), QStringLiteral("DURAND Lucie"));
    // The post stamps the modification date with today.
    EXPECT_EQ(s->asDate(QStringLiteral("Date modification")), QDate::currentDate());
}

TEST_F(PlayerRecordTest, OpeningOnAFilteredListKeepsTheMemberCurrent)
{
    fx.addPlayer(QStringLiteral("ALBERT"), QStringLiteral("Anne"), {{"Num license", QStringLiteral("111")}});
    fx.addPlayer(QStringLiteral("ZOLA"), QStringLiteral("Emile"), {{"Num license", QStringLiteral("999")}});
    data::Table &j = joueurs();
    j.refresh();
    // The filter narrows the list to names starting with "Z", leaving one of the three members.
    j.addFilterCondition(QStringLiteral("Nom"), data::Table::Compare::StartsWith, QStringLiteral("Z"));
    j.setFiltered(true);
    ASSERT_EQ(j.recordCount(), 1);

    ui::ScriptedModals modals;
    // Opening the window drops the filter (three rows again) yet keeps the filtered member
    // current, both in the table and in the Nom field.
    modals.push([&j](QDialog &d) {
        EXPECT_FALSE(j.filtered());
        EXPECT_EQ(j.recordCount(), 3);
        EXPECT_EQ(j.asString(QStringLiteral("Nom")), QStringLiteral("ZOLA"));
        EXPECT_EQ(child<ui::FieldLineEdit>(d, QStringLiteral("Nom"))->text(), QStringLiteral("ZOLA"));
        quit(d);
    });
    TEditJoueurs w(md());
    w.Affiche();
    EXPECT_EQ(modals.pending(), 0);
}

TEST_F(PlayerRecordTest, CotisationTabWaitsForTheBirthDateWhichSetsTheCategory)
{
    ui::ScriptedModals modals;
    // The expected category comes from the same classe call the window uses, for a 2014 birth in
    // COMPETITION with the test's settings; it must be non-empty or the check below proves
    // nothing.
    const QString expected = members::classe(members::litCategories(md(), QStringLiteral("Homme")), p, 2014,
                                             QStringLiteral("COMPETITION"))
                                 .categorie;
    ASSERT_FALSE(expected.isEmpty());
    modals.push([&, this](QDialog &d) {
        auto *tabs = child<QTabWidget>(d, QStringLiteral("Onglets"));
        // Index 2 first gives a known previous tab; asking for the fee tab (index 1) with no birth
        // date is undone back to index 2, with one warning.
        tabs->setCurrentIndex(2);
        tabs->setCurrentIndex(1);
        EXPECT_EQ(tabs->currentIndex(), 2); // back where it came from
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Warning);
        EXPECT_EQ(messages.shown()[0].text,
                  ui::withLineBreaks(
                      QStringLiteral("Vous devez d'abord mettre la date de naissance avant\rde vouloir "
                                     "traiter les aspects cotisations")));

        // The birth-date picker opens fifteen years back; choosing a date sets the category at once.
        modals.push([](QDialog &picker) {
            // With no birth date yet, the picker opens fifteen years before today.
            auto &form = dynamic_cast<ui::TDateForm &>(picker);
            EXPECT_EQ(form.date(), QDate::currentDate().addYears(-15));
            form.setDate(QDate(2014, 5, 20));
            form.chooseButton()->click();
        });
        // The field's button opens the picker; choosing a date sets the category without a post.
        child<ui::FieldDateEdit>(d, QStringLiteral("Date de naissance"))->button()->click();
        EXPECT_EQ(joueurs().asString(QStringLiteral("Categorie")), expected);

        // With a birth date present the fee tab now opens, and the warning count stays at one.
        tabs->setCurrentIndex(1);
        EXPECT_EQ(tabs->currentIndex(), 1);
        EXPECT_EQ(messages.shown().size(), 1u);
        window(d).navigator()->click(ui::NavButton::Cancel);
        quit(d);
    });
    TEditJoueurs w(md());
    w.AfficheNouveau();
    EXPECT_EQ(modals.pending(), 0);
}

// A new coach: the birth-date picker opens among the first adults' ages
// (19 to 35 in the season ending 2027), on a double click as on the button,
// and the date chosen files the member at once.
TEST_F(PlayerRecordTest, NewAdultsBirthDatePickerOpensAmongTheAdultsAges)
{
    ui::ScriptedModals modals;
    modals.push([this](QDialog &d) {
        // Ticking Educateur makes the new member an adult for the picker's starting date.
        child<QCheckBox>(d, QStringLiteral("Educateur"))->click();
        auto *naissance = child<ui::FieldDateEdit>(d, QStringLiteral("Date de naissance"));
        modals_->push([](QDialog &picker) {
            auto &form = dynamic_cast<ui::TDateForm &>(picker);
            // Year 2000 lies within 1992 to 2008, the birth years giving ages 35 down to 19 in the
            // season ending 2027; the month follows today's.
            EXPECT_EQ(form.date().year(), 2000);
            EXPECT_EQ(form.date().month(), QDate::currentDate().month());
            form.cancelButton()->click();
        });
        // A double click in the text part opens the same picker as the button; the picker is
        // cancelled here, so nothing changes.
        QTest::mouseDClick(naissance->lineEdit(), Qt::LeftButton);
        // Two modals shown so far: the record window and the first picker.
        EXPECT_EQ(modals_->shown().size(), 2);

        modals_->push([](QDialog &picker) {
            auto &form = dynamic_cast<ui::TDateForm &>(picker);
            form.setDate(QDate(1991, 5, 20));
            form.chooseButton()->click();
        });
        naissance->button()->click();
        // The chosen date is stored and the category recomputed at once, as classe gives it for
        // 1991.
        EXPECT_EQ(joueurs().asDate(QStringLiteral("Date de naissance")), QDate(1991, 5, 20));
        EXPECT_EQ(joueurs().asString(QStringLiteral("Categorie")),
                  members::classe(members::litCategories(md(), QStringLiteral("Homme")), p, 1991,
                                  QStringLiteral("COMPETITION"))
                      .categorie);
        window(d).navigator()->click(ui::NavButton::Cancel);
        quit(d);
    });
    modals_ = &modals;
    TEditJoueurs w(md());
    w.AfficheNouveau();
    EXPECT_EQ(modals.pending(), 0);
}

TEST_F(PlayerRecordTest, APaidMemberKeepsItsFeeWhenTheBirthDateChanges)
{
    // The member is stored as paid with nothing due before the window opens.
    joueurs().edit();
    joueurs().setValue(QStringLiteral("Paye"), true);
    joueurs().setValue(QStringLiteral("Restant du"), 0.0);
    joueurs().post();

    ui::ScriptedModals modals;
    modals.push([this](QDialog &d) {
        modals_->push([](QDialog &picker) {
            auto &form = dynamic_cast<ui::TDateForm &>(picker);
            // A 2014 birth moves the member out of Seniors, which for an unpaid member would mean
            // a new fee.
            form.setDate(QDate(2014, 5, 20)); // a young member's category, a cheaper fee
            form.chooseButton()->click();
        });
        child<ui::FieldDateEdit>(d, QStringLiteral("Date de naissance"))->button()->click();
        data::Table &j = joueurs();
        EXPECT_NE(j.asString(QStringLiteral("Categorie")), QStringLiteral("Seniors"));
        // Paid, the member keeps the 120 already set and still owes nothing.
        EXPECT_EQ(j.asMoney(QStringLiteral("Cotisation")), data::Money::fromDouble(120));
        EXPECT_EQ(j.asMoney(QStringLiteral("Restant du")), data::Money());
        window(d).navigator()->click(ui::NavButton::Cancel);
        quit(d);
    });
    modals_ = &modals;
    TEditJoueurs w(md());
    w.Affiche();
    EXPECT_EQ(modals.pending(), 0);
}

// "Loisirs" moves a paid member to the leisure category and back (so to
// another tab of the list); what the payments settled stays.
TEST_F(PlayerRecordTest, LoisirsOnAPaidMemberChangesTheCategoryNotTheFee)
{
    joueurs().edit();
    joueurs().setValue(QStringLiteral("Paye"), true);
    joueurs().setValue(QStringLiteral("Restant du"), 0.0);
    joueurs().post();
    // The category the member's age gives, reckoned for a 1990 birth, which Loisirs unticked must
    // restore.
    const QString ageCategory = members::classe(members::litCategories(md(), QStringLiteral("Homme")), p,
                                                1990, QStringLiteral("COMPETITION"))
                                    .categorie;

    ui::ScriptedModals modals;
    modals.push([&, this](QDialog &d) {
        data::Table &j = joueurs();
        auto *loisirs = child<QCheckBox>(d, QStringLiteral("Foot loisirs"));
        // One pass ticks Loisirs and the next unticks it; the fee and the zero due stay the same
        // each time.
        for (const bool on : {true, false}) {
            loisirs->click();
            EXPECT_EQ(j.asBool(QStringLiteral("Foot loisirs")), on);
            EXPECT_EQ(j.asString(QStringLiteral("Categorie")), on ? QStringLiteral("Loisirs") : ageCategory);
            EXPECT_EQ(j.asMoney(QStringLiteral("Cotisation")), data::Money::fromDouble(120)) << on;
            EXPECT_EQ(j.asMoney(QStringLiteral("Restant du")), data::Money()) << on;
        }
        // A third click leaves Loisirs ticked, which is what gets posted and checked in the stored
        // row.
        loisirs->click();
        window(d).navigator()->click(ui::NavButton::Post);
        quit(d);
    });
    TEditJoueurs w(md());
    w.Affiche();
    EXPECT_EQ(modals.pending(), 0);
    auto s = stored();
    EXPECT_EQ(s->asString(QStringLiteral("Categorie")), QStringLiteral("Loisirs"));
    EXPECT_EQ(s->asMoney(QStringLiteral("Cotisation")), data::Money::fromDouble(120));
    EXPECT_TRUE(s->asBool(QStringLiteral("Paye")));
}

TEST_F(PlayerRecordTest, LeavingSettlesACoveredFeeAndDropsAStrayTitle)
{
    joueurs().edit();
    // A zero fee with nothing due, plus a title and the committee tick, sets up the case that
    // posting settles.
    joueurs().setValue(QStringLiteral("Cotisation"), 0.0);
    joueurs().setValue(QStringLiteral("Restant du"), 0.0);
    joueurs().setValue(QStringLiteral("Titre"), QStringLiteral("Trésorier"));
    joueurs().setValue(QStringLiteral("Membre bureau"), true);
    joueurs().post();
    // The receipt count before opening, to show that the post adds none.
    const int receipts = receiptCount();

    ui::ScriptedModals modals;
    modals.push([](QDialog &d) {
        // The title box shows only while the committee tick is on.
        EXPECT_TRUE(child<ui::FieldComboBox>(d, QStringLiteral("Titre"))->isVisibleTo(&d));
        // The committee tick lives on the fee tab.
        auto *bureau = d.findChild<QCheckBox *>(QStringLiteral("Membre bureau"));
        ASSERT_NE(bureau, nullptr);
        // Unticking the committee hides the title; the stored title is then emptied at the post.
        bureau->click();
        EXPECT_FALSE(child<ui::FieldComboBox>(d, QStringLiteral("Titre"))->isVisibleTo(&d));
        window(d).navigator()->click(ui::NavButton::Post);
        quit(d);
    });
    TEditJoueurs w(md());
    w.Affiche();
    EXPECT_EQ(modals.pending(), 0);
    auto s = stored();
    // A fee fully covered at zero is marked paid at the post, and the title is dropped along with
    // the committee tick.
    EXPECT_TRUE(s->asBool(QStringLiteral("Paye")));
    EXPECT_FALSE(s->asBool(QStringLiteral("Membre bureau")));
    EXPECT_TRUE(s->asString(QStringLiteral("Titre")).isEmpty());
    EXPECT_EQ(receiptCount(), receipts); // marked paid, no receipt
}

// The file's dates are entered on the record; a certificate's date ticks the
// certificate that the lists read.
TEST_F(PlayerRecordTest, ACertificatesDateTicksTheCertificate)
{
    ui::ScriptedModals modals;
    modals.push([](QDialog &d) {
        // The box starts unticked on the fixture's member, so only the typed date can tick it.
        auto *certificat = child<QCheckBox>(d, QStringLiteral("Certificat"));
        EXPECT_FALSE(certificat->isChecked());
        // One date is typed as bare digits and one with slashes; both are read day first, as the
        // stored dates show.
        for (const auto &[field, typed] :
             {std::pair{"Date certificat", "15092025"}, std::pair{"Date questionnaire", "02/09/2026"}}) {
            QLineEdit *edit = child<ui::FieldDateEdit>(d, QString::fromUtf8(field))->lineEdit();
            QTest::keyClicks(edit, QString::fromUtf8(typed));
            QTest::keyClick(edit, Qt::Key_Return);
        }
        // Entering the certificate's date ticks the box at once, before any post.
        EXPECT_TRUE(certificat->isChecked());
        window(d).navigator()->click(ui::NavButton::Post);
        quit(d);
    });
    TEditJoueurs w(md());
    w.Affiche();
    EXPECT_EQ(modals.pending(), 0);
    auto s = stored();
    EXPECT_TRUE(s->asBool(QStringLiteral("Certificat")));
    EXPECT_EQ(s->asDate(QStringLiteral("Date certificat")), QDate(2025, 9, 15));
    EXPECT_EQ(s->asDate(QStringLiteral("Date questionnaire")), QDate(2026, 9, 2));
}

TEST_F(PlayerRecordTest, TypedTextFollowsTheRecordsRules)
{
    ui::ScriptedModals modals;
    modals.push([](QDialog &d) {
        // Text that feeds the export files refuses ";", on every tab.
        for (const char *f :
             {"Adresse", "Adresse1", "Mail", "Nom prevenir 2", "Commentaires", "Lieu naissance",
              "ArbitreComment", "ArbitreDelComment", "Departement origine", "Sigle club origine"}) {
            // insert goes through the field's input rules the way typing does, so the ";" is
            // dropped: "a;b" becomes "ab".
            auto *edit = child<QLineEdit>(d, QString::fromUtf8(f));
            edit->clear();
            edit->insert(QStringLiteral("a;b"));
            EXPECT_EQ(edit->text(), QStringLiteral("ab")) << f;
        }
        // The town is chosen in the postal-code search, never typed.
        for (const char *f : {"Code postal", "Ville"})
            EXPECT_TRUE(child<QLineEdit>(d, QString::fromUtf8(f))->isReadOnly()) << f;
        // The coach's licence number only for a coach.
        auto *licence = child<QLineEdit>(d, QStringLiteral("Num licence educateur"));
        // The coach's licence field stays hidden until Educateur is ticked.
        EXPECT_FALSE(licence->isVisibleTo(&d));
        child<QCheckBox>(d, QStringLiteral("Educateur"))->click();
        EXPECT_TRUE(licence->isVisibleTo(&d));
        window(d).navigator()->click(ui::NavButton::Cancel);
        quit(d);
    });
    TEditJoueurs w(md());
    w.Affiche();
    EXPECT_EQ(modals.pending(), 0);
}

TEST_F(PlayerRecordTest, ArrowsStayInTheirRangeAndEraseButtonsEmptyTheNumber)
{
    joueurs().edit();
    // 29 yellows, one below the cap reached below, so three clicks show the stop.
    joueurs().setValue(QStringLiteral("Nb jaunes"), 29);
    joueurs().setValue(QStringLiteral("Nb rouges"), 0);
    joueurs().setValue(QStringLiteral("Port"), QStringLiteral("06-11-22-33-44"));
    joueurs().post();

    ui::ScriptedModals modals;
    modals.push([this](QDialog &d) {
        data::Table &j = joueurs();
        auto click = [&d](const char *name, int times) {
            for (int k = 0; k < times; ++k)
                child<QToolButton>(d, QString::fromUtf8(name))->click();
        };
        // Three clicks from 29 give 30 and not 32: the count stops at 30.
        click("Nb jaunes +", 3);
        EXPECT_TRUE(j.isEditing()); // the first click put the record in editing
        EXPECT_EQ(j.asInt(QStringLiteral("Nb jaunes")), 30);
        // Minus at 0 stays at 0; twenty plus clicks from 0 stop at 15 red cards.
        click("Nb rouges -", 2);
        EXPECT_EQ(j.asInt(QStringLiteral("Nb rouges")), 0);
        click("Nb rouges +", 20);
        EXPECT_EQ(j.asInt(QStringLiteral("Nb rouges")), 15);
        // From the stored 0, two up and one down gives 1.
        click("Nb matchs +", 2);
        click("Nb matchs -", 1);
        EXPECT_EQ(j.asInt(QStringLiteral("Nb matchs")), 1);
        window(d).navigator()->click(ui::NavButton::Post);

        // The erase button puts the stored record back in editing and empties the phone number,
        // which the second post stores.
        click("Effacer Port", 1);
        EXPECT_TRUE(j.isEditing());
        EXPECT_TRUE(j.asString(QStringLiteral("Port")).isEmpty());
        window(d).navigator()->click(ui::NavButton::Post);
        quit(d);
    });
    TEditJoueurs w(md());
    w.Affiche();
    auto s = stored();
    EXPECT_EQ(s->asInt(QStringLiteral("Nb jaunes")), 30);
    EXPECT_EQ(s->asInt(QStringLiteral("Nb rouges")), 15);
    EXPECT_TRUE(s->asString(QStringLiteral("Port")).isEmpty());
}

TEST_F(PlayerRecordTest, SheetAndAttestationCarryTheRightTexts)
{
    joueurs().edit();
    joueurs().setValue(QStringLiteral("Accompte 1"), 50.0);
    joueurs().setValue(QStringLiteral("Date accompte 1"), QDate(2026, 10, 1));
    joueurs().setValue(QStringLiteral("Compte 1"), QStringLiteral("Banque"));
    joueurs().setValue(QStringLiteral("Accompte 2"), 0.0);
    joueurs().setValue(QStringLiteral("Date modification"), QDate(2026, 11, 5));
    joueurs().post();

    // The member sheet is built straight from the table, with no photo and the test's settings,
    // and laid out to pages.
    const auto sheet = members::makeTQEditJoueur(joueurs(), QImage(), p).get()->layout();
    ASSERT_EQ(sheet.pageCount(), 1);
    const core::report::Page &page = sheet.pages[0];
    const QStringList texts = page.texts();
    for (const char *t :
         {"DURAND Paul", "Adresse:", "Personnes à prévenir:", "Cotisation:", "Equipement:",
          "Infos supplémentaires:", "Sanctions:", "Accompte 1:", "Volants de Rennes  -  Saison: 2026-2027"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    // A zero second instalment gets no line, and the coach licence line is left out for a member
    // who isn't a coach.
    EXPECT_FALSE(texts.contains(QStringLiteral("Accompte 2:")));
    EXPECT_FALSE(texts.contains(QStringLiteral("N° de licence éducateur ou dirigeant: ")));
    // The last-modified line carries the date stored on the record, in day/month/year.
    EXPECT_EQ(page.text(QStringLiteral("DerniereModification")),
              QStringLiteral("Dernière modification de la fiche le 05/11/2026"));
    // No text item may overflow its box, except the club-and-season line.
    for (const auto &item : page.items)
        EXPECT_FALSE(item.kind == core::report::PageItem::Kind::Text && item.overflows &&
                     !item.text.startsWith(QStringLiteral("Volants")))
            << item.text.toStdString();

    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    // The attestation is made for a given date, which appears in the place-and-date line.
    const auto attestation = members::makeTQAttestation(joueurs(), logo, p, QDate(2026, 11, 6))->layout();
    ASSERT_EQ(attestation.pageCount(), 1);
    const core::report::Page &a = attestation.pages[0];
    EXPECT_EQ(a.text(QStringLiteral("Titre")), QStringLiteral("ATTESTATION DE PAIEMENT"));
    EXPECT_EQ(a.text(QStringLiteral("Identite")), p.identiteClub);
    EXPECT_EQ(a.text(QStringLiteral("SaisonTXT")), QStringLiteral("Volants de Rennes  -  Saison: 2026-2027"));
    EXPECT_EQ(
        a.text(QStringLiteral("Phrase")),
        QStringLiteral(
            "Je soussigné, Jeanne MARTIN , Présidente du club de Badminton Volants de Rennes, certifie "
            "que la personne désignée ci-dessous est inscrite pour l'activité Badminton dans notre club."));
    EXPECT_EQ(a.text(QStringLiteral("Membre")), QStringLiteral("DURAND Paul"));
    EXPECT_EQ(a.text(QStringLiteral("Lieu")), QStringLiteral("Rennes, le 06/11/2026"));
    EXPECT_TRUE(a.contains(QStringLiteral("Délivrée pour faire valoir ce que de droit.")));
    EXPECT_EQ(a.text(QStringLiteral("QRDDJS")), p.ligneEnregistrement);
    EXPECT_EQ(a.text(QStringLiteral("QRVersion")), data::VersionText);
    EXPECT_NE(a.item(QStringLiteral("Logo")), nullptr);
}

// A certificate of payment is made only for money received: 65 of 120 paid
// is refused with the amount still due, a fee covered or ticked paid is not.
TEST_F(PlayerRecordTest, AttestationIsRefusedUntilTheFeeIsFullyPaid)
{
    const struct {
        double instalment;
        bool instalmentPaid, paye;
        // An empty string stands for no refusal; otherwise it holds the amount still due as the
        // message writes it.
        const char *due; // empty: the attestation is made
    } cases[] = {{65, true, false, "55,00"},
                 {65, false, false, "120,00"},
                 {120, true, false, ""},
                 {65, true, true, ""}};
    // Each case reuses the same record left in editing by the fixture's helper, and the edit is
    // cancelled once the loop ends.
    for (const auto &c : cases) {
        setInstalment(1, c.instalment);
        joueurs().setValue(QStringLiteral("Paye acc1"), c.instalmentPaid);
        joueurs().setValue(QStringLiteral("Paye"), c.paye);
        const QString refusal = members::attestationRefusal(joueurs());
        // 65 of a 120 fee paid leaves 55,00 due; an instalment not ticked paid counts for nothing,
        // so all 120,00 is due; 120 paid or Paye ticked gives no refusal.
        if (*c.due)
            EXPECT_TRUE(
                refusal.startsWith(QStringLiteral("La cotisation de DURAND Paul n'est pas entièrement "
                                                  "réglée (reste dû : %1")
                                       .arg(QString::fromUtf8(c.due))))
                << refusal.toStdString();
        else
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    }
    joueurs().cancel();

    // From the window: the warning, and nothing reaches the printer.
    setInstalment(1, 65);
    joueurs().setValue(QStringLiteral("Paye acc1"), true);
    joueurs().setValue(QStringLiteral("Restant du"), 55.0);
    joueurs().post();
    // With preview off, printing goes straight to the recorded print sink, so jobs() counts what
    // the window sent.
    data::parametres().previsualisation = false;
    core::report::RecordedPrints prints;
    ui::ScriptedModals modals;
    modals.push([this](QDialog &d) {
        child<QToolButton>(d, QStringLiteral("Atteste"))->click();
        // Exactly one warning naming the attestation of payment, and no print job.
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Warning);
        EXPECT_TRUE(messages.shown()[0].text.contains(QStringLiteral("attestation de paiement")));
        quit(d);
    });
    TEditJoueurs w(md());
    w.Affiche();
    EXPECT_EQ(modals.pending(), 0);
    EXPECT_EQ(prints.jobs(), 0);

    // Marking the member paid lifts the refusal; the same window is opened again with a new
    // handler.
    joueurs().edit();
    joueurs().setValue(QStringLiteral("Paye"), true);
    joueurs().post();
    modals.push([](QDialog &d) {
        child<QToolButton>(d, QStringLiteral("Atteste"))->click();
        quit(d);
    });
    w.Affiche();
    EXPECT_EQ(prints.jobs(), 1);
    // Still one message in total: the second attestation printed without a warning.
    EXPECT_EQ(messages.shown().size(), 1u);
}

// The photo folder with pictures written under the given names; "bad" files
// hold no picture.
class PhotoTest : public ::testing::Test {
protected:
    // Writes an 8 by 10 picture of one colour, as BMP when the name ends in "bmp" in any case and
    // as JPEG otherwise.
    void put(const QString &name, QColor colour)
    {
        QImage image(8, 10, QImage::Format_RGB32);
        image.fill(colour);
        const QString format = name.endsWith(QStringLiteral("bmp"), Qt::CaseInsensitive) ? "BMP" : "JPG";
        ASSERT_TRUE(image.save(dir.filePath(name), format.toLatin1()));
    }
    // A file under a picture's name whose bytes are plain text, so it can't be read as an image.
    void putBad(const QString &name)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("pas une image");
    }
    QTemporaryDir dir;
};

TEST_F(PhotoTest, JpegWinsInAnyCaseAndAnUnreadableOneIsPassedOver)
{
    using members::chargePhoto;
    // A BMP alone is the photo that gets loaded.
    put(QStringLiteral("DURANDPaul.BMP"), Qt::red);
    EXPECT_EQ(chargePhoto(dir.path(), QStringLiteral("DURAND"), QStringLiteral("Paul")).pixelColor(0, 0),
              QColor(Qt::red));
    // Once a JPEG sits beside it, the JPEG is loaded, and both files are listed as the member's
    // photos.
    put(QStringLiteral("DURANDPaul.jpg"), Qt::white);
    const QImage jpg = chargePhoto(dir.path(), QStringLiteral("DURAND"), QStringLiteral("Paul"));
    // JPEG compression can shift the colour a little, so only the green channel is tested, which a
    // red picture would leave near zero.
    EXPECT_GT(jpg.pixelColor(0, 0).green(), 200); // white, not red
    EXPECT_EQ(members::fichiersPhoto(dir.path(), QStringLiteral("DURAND"), QStringLiteral("Paul")).size(), 2);

    // An unreadable JPEG alone gives a null image; once a BMP is added beside it, the BMP is
    // loaded instead.
    putBad(QStringLiteral("MARTINJean.JPG"));
    EXPECT_TRUE(chargePhoto(dir.path(), QStringLiteral("MARTIN"), QStringLiteral("Jean")).isNull());
    put(QStringLiteral("MARTINJean.bmp"), Qt::red);
    EXPECT_EQ(chargePhoto(dir.path(), QStringLiteral("MARTIN"), QStringLiteral("Jean")).pixelColor(0, 0),
              QColor(Qt::red));
    // A member with no file gives a null image rather than an error.
    EXPECT_TRUE(chargePhoto(dir.path(), QStringLiteral("ABSENT"), QStringLiteral("Nul")).isNull());
    // The file name is the last name and first name joined with no separator, plus ".jpg".
    EXPECT_EQ(members::nomFichierPhoto(QStringLiteral("DURAND"), QStringLiteral("Paul")),
              QStringLiteral("DURANDPaul.jpg"));
}

TEST_F(PhotoTest, NamesThatCouldLeaveTheFolderHaveNoPhoto)
{
    // A picture beside the photo folder that a crafted name would reach.
    QDir(dir.path()).mkdir(QStringLiteral("Photos"));
    // A picture outside the photo folder, and one with a dotted name inside it, for the names
    // below to try to reach.
    put(QStringLiteral("secret.jpg"), Qt::red);
    put(QStringLiteral("Photos/..jpg"), Qt::red);
    const QString photos = dir.filePath(QStringLiteral("Photos"));
    // Names with parent steps, either slash, a separator, single dots or nothing at all must each
    // give an empty list of files.
    const std::pair<const char *, const char *> names[] = {
        {"../secret", ""}, {"..", "/secret"}, {"", "..\\secret"}, {"a/b", "c"}, {".", "."}, {"", ""}};
    for (const auto &[nom, prenom] : names) {
        EXPECT_TRUE(
            members::fichiersPhoto(photos, QString::fromUtf8(nom), QString::fromUtf8(prenom)).isEmpty())
            << nom << "|" << prenom;
    }
}

} // namespace
