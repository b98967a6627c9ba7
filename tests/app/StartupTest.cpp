/*
 * Tests the start of the program. First-run seeding is covered: the season that follows from
 * today's date and the officer's answer, the Param defaults, and the first Mouchard record,
 * written once. The tell-tale log is covered next: opening and closing a module, trimming, and the
 * table check after an abnormal exit. The last tests cover a start stopped by a damaged data file,
 * the late-season reminder, and the choice of the data folder. Message boxes are caught by
 * ui::ScriptedMessages and read back as texts, kinds and buttons. The TellTale fixture seeds
 * first-run data in SetUp, so its Mouchard always starts with one record.
 */
#include "app/Startup.h"
#include "app/TellTale.h"
#include "data/DataFolder.h"
#include "data/FileCheck.h"
#include "data/OpenedTable.h"
#include "data/Parametres.h"
#include "data/Session.h"
#include "data/StoreError.h"
#include "tests/support/FreshData.h"
#include "tests/support/Printers.h"
#include "ui/Messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using data::OpenedTable;

namespace {

// One first-run case: the date it is run on, the answer the question callback gives, the season
// year expected, and whether the question must be asked at all.
struct SeasonCase {
    QDate today;
    bool answer;
    int expectedYear;
    bool asked;
};

// Lets gtest print a failing case by its date and answer instead of raw bytes.
void PrintTo(const SeasonCase &c, std::ostream *os)
{
    *os << c.today.toString(Qt::ISODate).toStdString() << (c.answer ? " oui" : " non");
}

class FirstSeason : public ::testing::TestWithParam<SeasonCase> {};

TEST_P(FirstSeason, followsTheDateAndTheOfficersAnswer)
{
    const SeasonCase c = GetParam();
    test::FreshData d;
    bool asked = false;
    // The callback notes that the question was asked and returns the scripted answer.
    app::seedFirstRun(d.md(), c.today, [&] {
        asked = true;
        return c.answer;
    });
    EXPECT_EQ(asked, c.asked);
    OpenedTable ex(d.md().table("Exercice"));
    ASSERT_EQ(ex->recordCount(), 1);
    EXPECT_EQ(ex->asInt("Annee"), c.expectedYear);
    // A season year Y runs from 1 July of Y-1 to 30 June of Y; for Y=2011 that is "2010-2011",
    // from 2010-07-01 to 2011-06-30.
    EXPECT_EQ(ex->asString("Saison"), QString("%1-%2").arg(c.expectedYear - 1).arg(c.expectedYear));
    EXPECT_EQ(ex->asDate("Debut"), QDate(c.expectedYear - 1, 7, 1));
    EXPECT_EQ(ex->asDate("Fin"), QDate(c.expectedYear, 6, 30));
    EXPECT_EQ(ex->asString("Etat"), "En cours");
}

// In May the officer is asked: yes gives 2011 and no gives 2010. In August, 2011 is chosen with no
// question. In January no question is asked and 2010 stands, even with a yes scripted. Cases are
// named cas0 to cas3.
INSTANTIATE_TEST_SUITE_P(Dates, FirstSeason,
                         ::testing::Values(SeasonCase{QDate(2010, 5, 15), true, 2011, true},
                                           SeasonCase{QDate(2010, 5, 15), false, 2010, true},
                                           SeasonCase{QDate(2010, 8, 15), false, 2011, false},
                                           SeasonCase{QDate(2010, 1, 10), true, 2010, false}),
                         [](const auto &info) { return "cas" + std::to_string(info.index); });

TEST(FirstRun, writesTheSettingsDefaultsAndTheFirstTellTaleRecordOnce)
{
    test::FreshData d;
    // Both calls pass an empty callback on August dates, where no question is asked. The second
    // call must add nothing, so Param and Mouchard still hold one record each.
    app::seedFirstRun(d.md(), QDate(2010, 8, 15), {});
    app::seedFirstRun(d.md(), QDate(2010, 8, 16), {});
    OpenedTable param(d.md().table("Param"));
    ASSERT_EQ(param->recordCount(), 1);
    EXPECT_TRUE(param->asBool("Previsualisation"));
    EXPECT_TRUE(param->asBool("Premiere fois"));
    EXPECT_EQ(param->asInt("Delai sauvegarde"), 5);
    EXPECT_EQ(param->asInt("Nombre"), 1);
    // Seeded on 15 August 2010, the current year is 2011, past the 1 July start.
    EXPECT_EQ(param->asInt("Annee courante"), 2011);
    EXPECT_EQ(param->asString("Compte 1"), "Compte courant");
    EXPECT_EQ(param->asString("Compte 2"), "CAISSE");
    EXPECT_TRUE(param->asBool("Typecompte2"));
    EXPECT_FALSE(param->asBool("Typecompte1"));
    OpenedTable mouchard(d.md().table("Mouchard"));
    ASSERT_EQ(mouchard->recordCount(), 1);
    EXPECT_EQ(mouchard->asString("Module"), "Mise en service");
    EXPECT_EQ(mouchard->asString("Type sortie"), "Normale");
    data::Parametres p;
    // chargeParametres derives the season text "2010-2011" from the stored year, and the signer's
    // title and first cash account from the defaults.
    data::chargeParametres(d.md(), p);
    EXPECT_EQ(p.saison, "2010-2011");
    EXPECT_EQ(p.titreSignataire, QString::fromUtf8("Président"));
    EXPECT_EQ(p.premiereCaisse, "CAISSE");
    EXPECT_EQ(p.delaiSauvegarde, 5);
    // After the stored delay is edited, a second load returns 12, so each load rereads Param
    // rather than keeping the earlier values.
    param->edit();
    param->setValue("Delai sauvegarde", 12);
    param->post();
    data::chargeParametres(d.md(), p);
    EXPECT_EQ(p.delaiSauvegarde, 12);
}

class TellTale : public ::testing::Test {
protected:
    void SetUp() override { app::seedFirstRun(d.md(), QDate(2010, 8, 15), {}); }
    // The count includes the "Mise en service" record written by SetUp.
    int count() { return OpenedTable(d.md().table("Mouchard"))->recordCount(); }
    test::FreshData d;
};

TEST_F(TellTale, aModuleIsAbnormalUntilItIsLeft)
{
    // espionne opens a record for the module. Until majEspion closes it, abnormalExitModule names
    // that module; afterwards it is empty. The count of 2 (the seed plus this record) shows that
    // majEspion adds no record.
    app::espionne(d.md(), "Saisie des joueurs", "Administrateur.pfl");
    EXPECT_EQ(app::abnormalExitModule(d.md()), "Saisie des joueurs");
    app::majEspion(d.md(), "Administrateur.pfl");
    EXPECT_TRUE(app::abnormalExitModule(d.md()).isEmpty());
    EXPECT_EQ(count(), 2);
}

TEST_F(TellTale, trimKeepsTheFirstAndThe499MostRecentRecords)
{
    // i from 1 to 501 adds 501 records; with the seed that makes 502.
    for (int i = 1; i < 502; ++i)
        app::espionne(d.md(), QString("Module %1").arg(i), "p");
    ASSERT_EQ(count(), 502);
    app::trimTellTale(d.md());
    // At 502 records trimming removes nothing. At 503 it keeps the seed plus the newest 499,
    // Module 4 to Module 502 (502 - 4 + 1 = 499), which is 500 records.
    EXPECT_EQ(count(), 502);
    app::espionne(d.md(), "Module 502", "p");
    app::trimTellTale(d.md());
    EXPECT_EQ(count(), 500);
    OpenedTable m(d.md().table("Mouchard"));
    EXPECT_EQ(m->asString("Module"), "Mise en service");
    m->next();
    EXPECT_EQ(m->asString("Module"), "Module 4");
    m->last();
    EXPECT_EQ(m->asString("Module"), "Module 502");
}

TEST_F(TellTale, afterAnAbnormalExitEveryTableIsCheckedAndTheAllClearShown)
{
    app::espionne(d.md(), "Saisie des joueurs", "Administrateur.pfl");
    // Reopening leaves the espionne record open, as if the program had been killed inside the
    // module.
    d.reopen(); // the program was killed
    ui::ScriptedMessages messages;
    QStringList statuses;
    EXPECT_TRUE(
        app::checkAfterAbnormalExit(d.md(), "Tresorier.pfl", [&](const QString &s) { statuses << s; }));
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[0],
              QString::fromUtf8("Une sortie anormale s'est produite lors de la session\nprécédente "
                                "dans le module Saisie des joueurs\nUne vérification de "
                                "l'intégrité des tables va être effectuée"));
    EXPECT_TRUE(messages.texts()[1].startsWith(QString::fromUtf8("Aucune table n'a été endommagé")));
    // The warning before the check offers only Yes.
    EXPECT_EQ(messages.shown()[0].buttons, ui::Buttons(ui::Button::Yes));
    EXPECT_EQ(statuses, QStringList{QString::fromUtf8("Vérification des tables en cours ...")});
    OpenedTable m(d.md().table("Mouchard"));
    m->last();
    // The last Mouchard record is marked ANORMALE and carries the profile passed to the check, not
    // the one the module was opened with.
    EXPECT_EQ(m->asString("Type sortie"), "ANORMALE");
    EXPECT_EQ(m->asString("Profil"), "Tresorier.pfl");
}

TEST_F(TellTale, aDamagedTableIsNamedAndStopsTheStart)
{
    app::espionne(d.md(), "Liste des clubs", "p");
    // Dropping Clubs in SQL damages the data, so the check must find it and name it.
    d.session().exec("DROP TABLE \"Clubs\"");
    d.reopen();
    ui::ScriptedMessages messages;
    // No status callback is given, and false stops the start.
    EXPECT_FALSE(app::checkAfterAbnormalExit(d.md(), "p", {}));
    ASSERT_EQ(messages.texts().size(), 2);
    EXPECT_EQ(messages.texts()[1],
              QString::fromUtf8("La table Clubs est endommagée.\nImpossible de continuer à "
                                "travailler.\nVeuillez consultez le manuel utilisateur."));
    EXPECT_EQ(messages.shown()[1].kind, ui::MessageKind::Error);
    EXPECT_EQ(messages.shown()[1].buttons, ui::Buttons(ui::Button::Ok));
}

// A data file damaged while the program was not running stops the start
// with an error box naming it, before any window is built.
TEST(StartFailure, aDamagedFileIsNamedInAnErrorBoxWithOk)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("Club");
    // Opening once for start-up creates the club folder and its data file, which are then closed.
    data::closeAndRemember(app::openDataForStartUp(folder).session);
    const QString path = QDir(folder).filePath(data::DataFileName);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Overwrites one 4096-byte block of a constant byte, aligned near the middle of the file;
        // for a 40960-byte file, 40960/2/4096*4096 gives offset 20480.
        f.seek(f.size() / 2 / 4096 * 4096);
        f.write(QByteArray(4096, '\x5a'));
    }
    ui::ScriptedMessages messages;
    // The second open must throw data::StoreError; its message is passed to reportStartFailure,
    // which must show exactly one error box with Ok.
    try {
        app::openDataForStartUp(folder);
        FAIL() << "a damaged file was opened";
    } catch (const data::StoreError &e) {
        app::reportStartFailure(e.message());
    }
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Error);
    EXPECT_EQ(messages.shown()[0].buttons, ui::Buttons(ui::Button::Ok));
    // The message names the damaged file by its full path.
    EXPECT_TRUE(messages.texts()[0].contains(path + QString::fromUtf8(" » est endommagé")));
}

TEST(LateSeason, remindsOnlyAfterTheSeasonsEnd)
{
    data::Parametres p;
    p.saison = "2009-2010";
    p.finSaison = QDate(2010, 6, 30);
    // On the season's end date itself no reminder comes; from the next day the season's name is
    // given, with two spaces before "...".
    EXPECT_TRUE(app::lateSeasonReminder(p, QDate(2010, 6, 30)).isEmpty());
    EXPECT_EQ(app::lateSeasonReminder(p, QDate(2010, 7, 1)),
              QString::fromUtf8("Vous devez penser à clore la saison 2009-2010 dès que possible  ..."));
}

} // namespace

namespace {

// A folder named on the command line or in the environment that does not
// exist is likely mistyped: a new club is made there only when the officer
// says so. The default folder is made without a question.
TEST(DataFolderChoice, aNamedFolderThatDoesNotExistIsMadeOnlyWhenTheOfficerAgrees)
{
    QTemporaryDir home;
    const QString missing = home.filePath("Clbu");
    const QString existing = home.path();

    const auto fromArgument =
        app::chooseDataFolder({"corvane", "--donnees", missing}, "/ailleurs", home.path());
    EXPECT_EQ(fromArgument.folder, missing);
    EXPECT_TRUE(fromArgument.named);
    const auto fromEnvironment = app::chooseDataFolder({"corvane"}, missing, home.path());
    EXPECT_EQ(fromEnvironment.folder, missing);
    EXPECT_TRUE(fromEnvironment.named);
    // With no argument and no environment value, the default is Corvane under home, and it is not
    // named.
    const auto byDefault = app::chooseDataFolder({"corvane"}, QString(), home.path());
    EXPECT_EQ(byDefault.folder, home.filePath("Corvane"));
    EXPECT_FALSE(byDefault.named);

    ui::ScriptedMessages messages;
    // The default folder, and a named folder that exists, are both accepted without any box.
    EXPECT_TRUE(app::dataFolderAccepted(byDefault));
    EXPECT_TRUE(app::dataFolderAccepted({existing, true}));
    EXPECT_TRUE(messages.shown().empty());

    // With No scripted, a named folder that is missing is refused after one confirmation box whose
    // default is No, and nothing is created on disk.
    messages.answer(ui::Button::No);
    EXPECT_FALSE(app::dataFolderAccepted(fromArgument));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Confirmation);
    EXPECT_EQ(messages.shown()[0].defaultButton, ui::Button::No);
    EXPECT_EQ(messages.texts()[0],
              QString::fromUtf8("Le dossier « %1 » n'existe pas. Créer un nouveau club dans ce dossier ?")
                  .arg(missing));
    EXPECT_FALSE(QFileInfo::exists(missing));

    // With Yes scripted, the same missing folder is accepted.
    messages.answer(ui::Button::Yes);
    EXPECT_TRUE(app::dataFolderAccepted(fromArgument));
}

} // namespace
