/*
 * Tests the command line at three levels. A parameterised table feeds argument lists to
 * readCommandLine and checks the action, data folder and measuring flag it returns. A second table
 * starts the built program as a child process with no display and checks its exit code and the
 * texts on each output. A last test runs a real backup on a copied club folder. Each case's name
 * becomes its test's suffix through the naming lambda given to the instantiation.
 */
#include "app/CommandLine.h"
#include "core/backup/BackupSet.h"
#include "data/DataFileCopy.h"
#include "tests/support/FreshData.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using Action = app::CommandLine::Action;

namespace {

// One row of the parse table: the arguments after the program name and the expected action, data
// folder and measuring flag. An empty dataFolder means no folder is expected.
struct ReadCase {
    const char *name;
    QStringList arguments;
    Action action;
    QString dataFolder;
    bool measuring;
};

class ReadingTheCommandLine : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadingTheCommandLine, findsTheActionTheFolderAndTheMeasuredStart)
{
    const ReadCase &c = GetParam();
    // The cases list only the arguments after the program name, so "corvane" is put in front as
    // the first entry.
    const app::CommandLine line = app::readCommandLine(QStringList{QStringLiteral("corvane")} + c.arguments);
    // On a mismatch, the parser's error text is printed to show why a case was refused.
    EXPECT_EQ(line.action, c.action) << line.error.toStdString();
    EXPECT_EQ(line.dataFolder, c.dataFolder);
    EXPECT_EQ(line.measuring, c.measuring);
    // Ties the message to the action: every refused case must carry an error text, and every other
    // case must carry none.
    EXPECT_EQ(line.error.isEmpty(), c.action != Action::Refused);
}

// The table also fixes how options rank: "helpWithAFolder" gives Help and reports no folder, while
// "unknownBesideHelp" is refused even though --help is present. An option that lacks its value
// ("folderMissing", "backupFolderMissing") is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingTheCommandLine,
    ::testing::Values(
        ReadCase{"nothing", {}, Action::Run, {}, false},
        ReadCase{"folder", {"--donnees", "/tmp/club"}, Action::Run, "/tmp/club", false},
        ReadCase{"folderWithEquals", {"--donnees=/tmp/club"}, Action::Run, "/tmp/club", false},
        ReadCase{"folderWithBlanks", {"--donnees", "/tmp/mon club"}, Action::Run, "/tmp/mon club", false},
        ReadCase{"measuredStart",
                 {"--donnees", "/tmp/club", "--mesure-demarrage"},
                 Action::Run,
                 "/tmp/club",
                 true},
        // The window system's own options are its business, not refusals.
        ReadCase{"windowSystemOptions",
                 {"-platform", "offscreen", "-style", "fusion", "--donnees", "/c"},
                 Action::Run,
                 "/c",
                 false},
        ReadCase{"backup", {"--sauvegarder", "/tmp/cle"}, Action::Backup, {}, false},
        ReadCase{
            "backupOfAFolder", {"--donnees", "/c", "--sauvegarder=/tmp/cle"}, Action::Backup, "/c", false},
        ReadCase{"backupFolderMissing", {"--sauvegarder"}, Action::Refused, {}, false},
        ReadCase{"help", {"--help"}, Action::Help, {}, false},
        ReadCase{"shortHelp", {"-h"}, Action::Help, {}, false},
        ReadCase{"helpWithAFolder", {"--donnees", "/c", "--help"}, Action::Help, {}, false},
        ReadCase{"version", {"--version"}, Action::Version, {}, false},
        ReadCase{"shortVersion", {"-v"}, Action::Version, {}, false},
        ReadCase{"unknownOption", {"--inconnue"}, Action::Refused, {}, false},
        ReadCase{"unknownBesideHelp", {"--help", "--inconnue"}, Action::Refused, {}, false},
        ReadCase{"folderMissing", {"--donnees"}, Action::Refused, {}, false},
        // A folder given alone is not left aside silently.
        ReadCase{"folderAlone", {"/tmp/club"}, Action::Refused, {}, false}),
    [](const auto &info) { return std::string(info.param.name); });

// The program itself, started as from a terminal without any display: the
// help, the version and a refusal never reach the window system.
struct AnswerCase {
    const char *name;
    QStringList arguments;
    // Expected exit status: 0 for the help and the version, 1 for every refusal in the table.
    int exitCode;
    QStringList onOutput; // each found on the standard output
    QStringList onError;  // each found on the error output
};

class AnsweringTheCommandLine : public ::testing::TestWithParam<AnswerCase> {};

// Fragments of the help text. Each one is looked for with contains, so their order and layout are
// free. The unknown-option refusal must print them as well, on the error output.
const QStringList HelpLines{
    "Utilisation",     "club de badminton", "--donnees <dossier>", "--sauvegarder <dossier>",
    "CORVANE_DONNEES", "-h, --help",        "-v, --version"};

TEST_P(AnsweringTheCommandLine, printsInFrenchAndEndsWithItsStatus)
{
    const AnswerCase &c = GetParam();
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both display variables are removed and xcb is forced, so the program finds no display if it
    // reaches the window system. The help, version and refusal cases must therefore answer before
    // that point.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(env);
    // CORVANE_PROGRAM is a macro that holds the path of the program under test.
    program.start(QStringLiteral(CORVANE_PROGRAM), c.arguments);
    // Waits up to 60 seconds. On a timeout the test stops here instead of checking partial output.
    ASSERT_TRUE(program.waitForFinished(60000));
    const QString out = QString::fromUtf8(program.readAllStandardOutput());
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // A crash would give CrashExit, which makes the exit code below meaningless, so the exit
    // status is checked first.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.exitCode) << err.toStdString();
    for (const QString &text : c.onOutput)
        EXPECT_TRUE(out.contains(text)) << text.toStdString() << " not in:\n" << out.toStdString();
    for (const QString &text : c.onError)
        EXPECT_TRUE(err.contains(text)) << text.toStdString() << " not in:\n" << err.toStdString();
    // A case that expects nothing on the standard output, such as a refusal, must print nothing
    // there, so its messages go only to the error output.
    if (c.onOutput.isEmpty()) {
        EXPECT_TRUE(out.isEmpty()) << out.toStdString();
    }
    // Options for the benchmarks and the window system are not the officer's,
    // and no English is left.
    for (const char *hidden : {"mesure-demarrage", "platform", "qwindowtitle", "Displays", "help-all"})
        EXPECT_FALSE((out + err).contains(QLatin1String(hidden))) << hidden;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnsweringTheCommandLine,
    ::testing::Values(AnswerCase{"help", {"--help"}, 0, HelpLines, {}},
                      AnswerCase{"shortHelp", {"-h"}, 0, HelpLines, {}},
                      // The program's version is the package's.
                      AnswerCase{"version", {"--version"}, 0, {"Corvane " CORVANE_VERSION "\n"}, {}},
                      AnswerCase{"unknownOption",
                                 {"--inconnue"},
                                 1,
                                 {},
                                 QStringList{"corvane : Option inconnue", "inconnue"} + HelpLines},
                      AnswerCase{
                          "folderMissing", {"--donnees"}, 1, {}, {"Valeur manquante", "--donnees <dossier>"}},
                      AnswerCase{"folderAlone", {"/tmp/club"}, 1, {}, {"Argument inattendu « /tmp/club »."}}),
    [](const auto &info) { return std::string(info.param.name); });

// The scheduled backup: the program started without a display on a closed
// club's folder; its exit code alone tells a scheduler whether it worked.
TEST(ScheduledBackup, endsWithZeroOnlyWhenTheBackupIsMade)
{
    QTemporaryDir dir;
    const QString club = dir.filePath(QStringLiteral("club"));
    {
        // The fresh database is copied into club/Corvane.db inside a block, so fresh is destroyed
        // before the program opens the copy.
        test::FreshData fresh;
        QDir().mkpath(club);
        data::copyDataFileWithout(fresh.session(), club + QStringLiteral("/Corvane.db"), {});
    }
    // Returns -1 when the process did not exit normally, so a crash can never pass as 0 or 1. When
    // err is given, it receives the error output.
    const auto run = [](const QStringList &arguments, QString *err = nullptr) {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(CORVANE_PROGRAM), arguments);
        EXPECT_TRUE(program.waitForFinished(60000));
        if (err)
            *err = QString::fromUtf8(program.readAllStandardError());
        return program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
    };
    const QString target = dir.filePath(QStringLiteral("cle"));
    QString err;
    // A separate target folder: exit 0, and readMarker finds the marker there.
    EXPECT_EQ(run({"--donnees", club, "--sauvegarder", target}, &err), 0) << err.toStdString();
    EXPECT_TRUE(core::backup::readMarker(target).has_value());

    // The target is the club folder itself, written with a trailing slash. It is still refused as
    // the same directory, with exit 1 and no marker left in the club.
    EXPECT_EQ(run({"--donnees", club, "--sauvegarder", club + "/"}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("Impossible d'effectuer la sauvegarde sur le\nmême répertoire")))
        << err.toStdString();
    EXPECT_FALSE(core::backup::readMarker(club).has_value());

    // A data folder that does not exist is refused, and the run must not create it.
    EXPECT_EQ(run({"--donnees", dir.filePath(QStringLiteral("vide")), "--sauvegarder", target}, &err), 1);
    EXPECT_TRUE(err.contains(QStringLiteral("ne contient pas les données d'un club"))) << err.toStdString();
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("vide"))).exists()) << "no club is made by a backup";
}

} // namespace
