/*
 * Drives WorkbookExport from start to finish against a temporary data root. The fixture redirects
 * the app folders and parameters. Sheets get a title row, lines are appended to each sheet by
 * index, and finish() applies the shared layout, writes the .xlsx and reports through scripted
 * messages. Each test then reads the saved file back with readXlsx and checks values, styles, page
 * set-up, the progress box and wait cursor, the replacing or keeping of an earlier file, and the
 * error texts. A last test checks TRenseignement on its own.
 */
#include "outputs/workbook/WorkbookExport.h"

#include "data/AppFolders.h"
#include "data/Parametres.h"
#include "tests/support/Printers.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/XlsxReader.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"
#include "ui/TRenseignement.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace corvane;
using namespace corvane::core::workbook;
using corvane::test::headerSections;
using corvane::test::readXlsx;
using corvane::test::XlsxBook;

namespace {

// Column titles for the sheets addSheets creates. There are five of them, which matches the A to E
// width that formatting() frames, and the first test checks them back in row 1 cell by cell.
const QStringList Titles{QStringLiteral("Nom"), QStringLiteral("Payé"), QStringLiteral("Naissance"),
                         QStringLiteral("Cotisation"), QStringLiteral("Code postal")};

// Every test runs against a fresh QTemporaryDir as the data root. Messages shown during the export
// are recorded in the ScriptedMessages member, where tests read them through shown() and script
// the reply with answer().
class WorkbookProcedure : public ::testing::Test {
protected:
    void SetUp() override
    {
        // appFolders() and parametres() are process-wide, so their values are saved before being
        // changed; otherwise later tests would see this test's root and parameters.
        savedRoot = data::appFolders().root();
        savedParametres = data::parametres();
        data::appFolders().setRoot(root.path());
        // The owner and the season feed the left and right header sections. The ampersand lets the
        // first test check that it comes out doubled.
        data::parametres().proprietaire = QStringLiteral("Badminton Club & Co");
        data::parametres().saison = QStringLiteral("2009-2010");
    }
    void TearDown() override
    {
        data::appFolders().setRoot(savedRoot);
        data::parametres() = savedParametres;
        // The export sets a wait cursor, and a test that throws or stops early may leave overrides
        // stacked. Every one is popped until none remains.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    // This is the path where WorkbookExport is expected to put a file of that name. It is read
    // from the current root on each call, so it follows a root that a test changes after SetUp.
    QString exported(const QString &name = QStringLiteral("Joueurs.xlsx")) const
    {
        return QDir(data::appFolders().fichiersExcel()).filePath(name);
    }

    // Adds Seniors and then Bureau, each starting with the title row. Lines for index 0 go to
    // Seniors and lines for index 1 go to Bureau.
    static void addSheets(WorkbookExport &ex)
    {
        for (const QString &name : {QStringLiteral("Seniors"), QStringLiteral("Bureau")})
            ex.addSheet(name, [](Sheet &s) { writeTitles(s, Titles); });
    }

    // Builds the layout the tests pass to finish(): a frame ending at column E, an 8-point font
    // from A1 to the last row n, and a centre header that names the sheet. Example: for Seniors
    // with three rows the font range is A1:E3 and the centre header reads "Catégorie Seniors".
    static WorkbookExport::Formatting formatting()
    {
        WorkbookExport::Formatting f;
        f.lastColumn = QStringLiteral("E");
        f.layout = [](Sheet &s, int n) { s.range(QStringLiteral("A1:E%1").arg(n)).setFontSize(8); };
        f.centreHeader = [](const Sheet &s) { return QStringLiteral("Catégorie ") + s.name(); };
        return f;
    }

    QTemporaryDir root;
    QString savedRoot;
    data::Parametres savedParametres;
    ui::ScriptedMessages messages;
};

// There are two lines on Seniors and none on Bureau. lastRow counts the title row, so Seniors
// reaches 3 and Bureau stays at 1.
TEST_F(WorkbookProcedure, WritesTheRecordsAndTheCommonLayoutOfSheetsWithLines)
{
    WorkbookExport ex(QStringLiteral("Joueurs.xlsx"));
    addSheets(ex);
    // The file is expected to hold fromUnits(12505000) as 1250.5 and fromUnits(-25000) as -2.5, so
    // a cell holds the units divided by ten thousand.
    ex.line(0)
        .text(QStringLiteral("MARTIN"))
        .flag(true)
        .date(QDate(1980, 5, 1))
        .money(data::Money::fromUnits(12505000))
        .text(QStringLiteral("01000"));
    // The second line leaves column E unset and passes a null date. C3 must then stay empty rather
    // than receive a date.
    ex.line(0).text(QStringLiteral("DURAND")).flag(false).date(QDate()).money(data::Money::fromUnits(-25000));
    EXPECT_EQ(ex.lastRow(0), 3);
    EXPECT_EQ(ex.lastRow(1), 1);

    QStringList laidOut;
    WorkbookExport::Formatting f = formatting();
    auto own = f.layout;
    // Wraps the layout so it logs each sheet it is called for, with the row count. Only "Seniors3"
    // is expected, which shows that a sheet holding just its title row is never laid out.
    f.layout = [&](Sheet &s, int n) {
        laidOut << s.name() + QString::number(n);
        own(s, n);
    };
    ASSERT_TRUE(ex.finish(f));
    ASSERT_EQ(messages.shown().size(), 1u); // where the file went, nothing else
    EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Information);
    EXPECT_EQ(laidOut, QStringList{QStringLiteral("Seniors3")});
    EXPECT_EQ(ex.doneText(), QStringLiteral("Ecriture du fichier Joueurs.xlsx terminé."));
    EXPECT_EQ(ex.filePath(), exported());

    const XlsxBook book = readXlsx(exported());
    EXPECT_EQ(book.sheetNames(), (QStringList{QStringLiteral("Seniors"), QStringLiteral("Bureau")}));
    // formatting() sets no tab ratio, yet the file stores 870, the saved form of a 0.87 ratio, so
    // the export sets it on its own.
    EXPECT_EQ(book.activeTab, 0);
    EXPECT_EQ(book.tabRatio, 870);

    const auto &seniors = book.sheet(QStringLiteral("Seniors"));
    for (int c = 0; c < Titles.size(); ++c)
        EXPECT_EQ(seniors.text(columnName(c) + QStringLiteral("1")), Titles[c]);
    EXPECT_EQ(seniors.text(QStringLiteral("A2")), QStringLiteral("MARTIN"));
    // Flags are written as the texts Oui and Non, not as booleans.
    EXPECT_EQ(seniors.text(QStringLiteral("B2")), QStringLiteral("Oui"));
    EXPECT_EQ(seniors.text(QStringLiteral("B3")), QStringLiteral("Non"));
    EXPECT_EQ(XlsxBook::date(seniors.cell(QStringLiteral("C2"))), QDate(1980, 5, 1));
    EXPECT_EQ(book.style(seniors, QStringLiteral("C2")).numberFormat, DateFormat);
    EXPECT_FALSE(seniors.cell(QStringLiteral("C3")).hasValue);
    EXPECT_DOUBLE_EQ(seniors.cell(QStringLiteral("D2")).number, 1250.5);
    EXPECT_DOUBLE_EQ(seniors.cell(QStringLiteral("D3")).number, -2.5);
    EXPECT_EQ(book.style(seniors, QStringLiteral("D2")).numberFormat, MoneyFormat);
    EXPECT_EQ(seniors.text(QStringLiteral("E2")), QStringLiteral("01000"));

    // The frame over A1:E3, the header row, the data rows.
    for (int r = 1; r <= 3; ++r) {
        // Every cell of A1:E3 must have all four thin edges and the 8-point font. Bold, wrapping
        // and horizontal centring belong to the title row only, while vertical centring covers
        // every row.
        for (int c = 0; c < 5; ++c) {
            const QString ref = columnName(c) + QString::number(r);
            const auto &st = book.style(seniors, ref);
            EXPECT_TRUE(st.left.style == QLatin1String("thin") && st.right.style == QLatin1String("thin") &&
                        st.top.style == QLatin1String("thin") && st.bottom.style == QLatin1String("thin"))
                << ref.toStdString();
            EXPECT_DOUBLE_EQ(st.fontSize, 8) << ref.toStdString();
            EXPECT_EQ(st.bold, r == 1) << ref.toStdString();
            EXPECT_EQ(st.wrap, r == 1) << ref.toStdString();
            EXPECT_EQ(st.vAlign, QStringLiteral("center")) << ref.toStdString();
            EXPECT_EQ(st.hAlign, r == 1 ? QStringLiteral("center") : QString()) << ref.toStdString();
        }
    }
    // The frame stops at the lastColumn given in Formatting, so nothing is written in F.
    EXPECT_FALSE(seniors.has(QStringLiteral("F1")));
    // Row-height keys are zero-based, so keys 1 and 2 are the data rows 2 and 3. The title row
    // keeps its default height.
    EXPECT_EQ(seniors.rowHeights.keys(), (QList<int>{1, 2}));
    EXPECT_NEAR(seniors.rowHeights.value(2), 15, 0.01);

    // The page set-up.
    EXPECT_EQ(headerSections(seniors.header),
              (QStringList{QStringLiteral("Badminton Club && Co"), QStringLiteral("Catégorie Seniors"),
                           QStringLiteral("Saison: 2009-2010")}));
    // The left footer section keeps the italic code before the program text. The centre uses &P,
    // the page-number code. The right section carries today's date, so this check depends on the
    // day the test runs.
    EXPECT_EQ(headerSections(seniors.footer),
              (QStringList{QStringLiteral("&ICorvane 3.07"), QStringLiteral("Page &P"),
                           QStringLiteral("Edition du ") +
                               QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))}));
    // formatting() sets none of the margins, the centring, the landscape orientation or the 70
    // zoom, so all of them come from the export itself.
    EXPECT_DOUBLE_EQ(seniors.leftMargin, 0.3);
    EXPECT_DOUBLE_EQ(seniors.rightMargin, 0.3);
    EXPECT_DOUBLE_EQ(seniors.topMargin, 0.8);
    EXPECT_DOUBLE_EQ(seniors.bottomMargin, 0.8);
    EXPECT_TRUE(seniors.horizontalCentered);
    EXPECT_FALSE(seniors.verticalCentered);
    EXPECT_EQ(seniors.orientation, QStringLiteral("landscape"));
    EXPECT_EQ(seniors.scale, 70);
    EXPECT_EQ(seniors.activeCell, QStringLiteral("A1"));

    // A sheet without lines keeps its bare title row.
    const auto &bureau = book.sheet(QStringLiteral("Bureau"));
    // Bureau holds only its five title cells, with no bold, no border, no header and no footer.
    // Layout, frame and page set-up are therefore all skipped for a sheet without lines.
    EXPECT_EQ(bureau.cells.size(), Titles.size());
    EXPECT_FALSE(book.style(bureau, QStringLiteral("A1")).bold);
    EXPECT_TRUE(book.style(bureau, QStringLiteral("A1")).left.style.isEmpty());
    EXPECT_TRUE(bureau.header.isEmpty());
    EXPECT_TRUE(bureau.footer.isEmpty());
}

TEST_F(WorkbookProcedure, FieldsAreWrittenAsTheirTypesAsk)
{
    // Opens a scratch table with one full row. The second row comes from addPerson, which supplies
    // the "Rennes" seen in G3, and then has Actif cleared, so empty fields get checked too.
    test::TempSession session;
    auto t = session.open(QStringLiteral("Personnes"));
    t->append();
    t->setValue("Nom", QStringLiteral("MARTIN"));
    t->setValue("Prenom", QStringLiteral("Zoé"));
    t->setValue("Age", 34);
    t->setValue("Actif", true);
    t->setValue("Naissance", QDate(1975, 3, 2));
    t->setValue("Solde", 12.5);
    t->setValue("Ville", QStringLiteral("01000 Bourg"));
    t->post();
    test::TempSession::addPerson(*t, QStringLiteral("NOEL"), QStringLiteral("Léa"), 9, false);
    t->edit();
    t->clear("Actif");
    t->post();

    WorkbookExport ex(QStringLiteral("Personnes.xlsx"));
    ex.addSheet(QStringLiteral("Personnes"));
    for (t->first(); !t->eof(); t->next()) {
        Line line = ex.line(0);
        // Line::field picks the cell type from the table field's value. Each call moves one column
        // on, so seven fields leave the line at column 7.
        for (const char *field : {"Nom", "Prenom", "Age", "Actif", "Naissance", "Solde", "Ville"})
            line.field(*t, QString::fromLatin1(field));
        EXPECT_EQ(line.column(), 7);
    }
    // Only A1 and F1 are given titles. With no lastColumn, the frame ends at F, the last title.
    ex.sheet(0).setText(QStringLiteral("A1"), QStringLiteral("Nom"));
    ex.sheet(0).setText(QStringLiteral("F1"), QStringLiteral("Solde")); // the last title
    // An empty Formatting brings no layout and no headers, but the border checks below show that a
    // frame is still drawn.
    ASSERT_TRUE(ex.finish({}));

    const XlsxBook book = readXlsx(exported(QStringLiteral("Personnes.xlsx")));
    const auto &s = book.sheet(QStringLiteral("Personnes"));
    EXPECT_EQ(s.text(QStringLiteral("A2")), QStringLiteral("MARTIN"));
    EXPECT_EQ(s.text(QStringLiteral("B2")), QStringLiteral("Zoé"));
    // Age holds an integer and must arrive as a number, not as text.
    EXPECT_TRUE(s.cell(QStringLiteral("C2")).isNumber());
    EXPECT_DOUBLE_EQ(s.cell(QStringLiteral("C2")).number, 34);
    EXPECT_EQ(s.text(QStringLiteral("D2")), QStringLiteral("Oui"));
    EXPECT_EQ(XlsxBook::date(s.cell(QStringLiteral("E2"))), QDate(1975, 3, 2));
    EXPECT_DOUBLE_EQ(s.cell(QStringLiteral("F2")).number, 12.5);
    // A double field is written with the money format.
    EXPECT_EQ(book.style(s, QStringLiteral("F2")).numberFormat, MoneyFormat);
    EXPECT_EQ(s.text(QStringLiteral("G2")), QStringLiteral("01000 Bourg"));
    // Empty fields: an empty flag reads "Non", other empty fields stay empty.
    EXPECT_EQ(s.text(QStringLiteral("A3")), QStringLiteral("NOEL"));
    EXPECT_EQ(s.text(QStringLiteral("D3")), QStringLiteral("Non"));
    EXPECT_FALSE(s.cell(QStringLiteral("E3")).hasValue);
    EXPECT_FALSE(s.cell(QStringLiteral("F3")).hasValue);
    EXPECT_EQ(s.text(QStringLiteral("G3")), QStringLiteral("Rennes"));
    // Without a last column, the frame ends at the last title.
    EXPECT_EQ(book.style(s, QStringLiteral("F3")).right.style, QStringLiteral("thin"));
    EXPECT_TRUE(book.style(s, QStringLiteral("G3")).right.style.isEmpty());
}

// The constructor creates the export folder, shows the information box and sets the wait cursor.
// finish() must hide the box and pop the cursor, and while the layout runs the box's first line
// must show Formatting::text.
TEST_F(WorkbookProcedure, InformationBoxAndHourglassLastAsLongAsTheWork)
{
    // The temporary root starts without an export folder, so the check after construction shows
    // that the constructor creates it.
    EXPECT_FALSE(QDir(data::appFolders().fichiersExcel()).exists());
    QString lineWhileFormatting;
    {
        WorkbookExport ex(QStringLiteral("Joueurs.xlsx"));
        EXPECT_TRUE(QDir(data::appFolders().fichiersExcel()).exists()); // created when missing
        ui::TRenseignement &info = ex.information();
        EXPECT_TRUE(info.isVisible());
        EXPECT_EQ(info.windowTitle(), QStringLiteral("Génération du fichier Joueurs.xlsx"));
        EXPECT_EQ(info.firstLine(),
                  QStringLiteral("Le fichier est en cours de génération\nVeuillez patienter..."));
        EXPECT_EQ(info.secondLine(), QStringLiteral("Il sera placé dans le répertoire\n") +
                                         QDir::toNativeSeparators(data::appFolders().fichiersExcel()));
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

        addSheets(ex);
        ex.line(0).text(QStringLiteral("MARTIN"));
        WorkbookExport::Formatting f = formatting();
        f.text = QStringLiteral("Mise en forme des onglets en cours ...");
        // Records the box's first line at the moment the layout runs, which shows that finish()
        // puts f.text in place before laying out.
        f.layout = [&](Sheet &, int) { lineWhileFormatting = info.firstLine(); };
        ASSERT_TRUE(ex.finish(f));
        EXPECT_FALSE(info.isVisible());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(lineWhileFormatting, QStringLiteral("Mise en forme des onglets en cours ..."));
    // Checked again after the export object is gone, so its destruction leaves no cursor behind.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// An existing file of the same name holding stray bytes is replaced. The only message shown is
// writtenText passed through withLineBreaks. The folder ends up holding only the workbook, with
// hidden files counted too.
TEST_F(WorkbookProcedure, ReplacesAnExistingFile)
{
    ASSERT_TRUE(QDir().mkpath(data::appFolders().fichiersExcel()));
    {
        QFile old(exported());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("ancien classeur");
    }
    WorkbookExport ex(QStringLiteral("Joueurs.xlsx"));
    addSheets(ex);
    ex.line(1).text(QStringLiteral("BUREAU"));
    ASSERT_TRUE(ex.finish(formatting()));
    EXPECT_EQ(messages.texts(), QStringList{ui::withLineBreaks(ex.writtenText())});
    const XlsxBook book = readXlsx(exported());
    EXPECT_EQ(book.sheet(QStringLiteral("Bureau")).text(QStringLiteral("A2")), QStringLiteral("BUREAU"));
    EXPECT_EQ(QDir(data::appFolders().fichiersExcel()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Joueurs.xlsx")});
}

// The officer is told where the file went and may open its folder from there.
TEST_F(WorkbookProcedure, EndsWithAMessageNamingTheFileAndItsFolderThatCanOpenTheFolder)
{
    // The message names the folder with native separators, so the expected text is built the same
    // way.
    const QString folder = QDir::toNativeSeparators(data::appFolders().fichiersExcel());
    // Runs once for each answer. Every pass gets fresh dialogs and cleared messages, so the counts
    // start again from zero.
    for (const ui::Button answer : {ui::Button::Ok, ui::Button::OpenFolder}) {
        messages.clear();
        ui::ScriptedDialogs dialogs;
        messages.answer(answer);
        WorkbookExport ex(QStringLiteral("Joueurs.xlsx"));
        addSheets(ex);
        ex.line(0).text(QStringLiteral("MARTIN"));
        ASSERT_TRUE(ex.finish(formatting()));
        ASSERT_EQ(messages.shown().size(), 1u);
        const ui::Message &m = messages.shown().front();
        EXPECT_EQ(m.kind, ui::MessageKind::Information);
        EXPECT_EQ(m.text, QStringLiteral("Le fichier « Joueurs.xlsx » a été enregistré dans le dossier\n« ") +
                              folder + QStringLiteral(" »."));
        EXPECT_EQ(m.buttons, ui::Button::Ok | ui::Button::OpenFolder);
        EXPECT_EQ(m.defaultButton, ui::Button::Ok);
        // Answering Ok must ask for nothing. Answering OpenFolder must lead to exactly one
        // ShowFolder request on the export folder.
        if (answer == ui::Button::Ok) {
            EXPECT_TRUE(dialogs.asked().empty());
        } else {
            ASSERT_EQ(dialogs.asked().size(), 1u);
            EXPECT_EQ(dialogs.asked()[0].kind, ui::FileRequest::Kind::ShowFolder);
            EXPECT_EQ(dialogs.asked()[0].directory, data::appFolders().fichiersExcel());
        }
    }
}

// When the root is a regular file, the export folder beneath it cannot be created. finish() must
// then return false and show a single error naming both the file and the folder, and it must still
// hide the box and clear the cursor.
TEST_F(WorkbookProcedure, AFolderThatCannotBeCreatedGivesAnErrorNamingTheFile)
{
    // The data folder is a regular file: its export folder cannot exist.
    const QString blocker = root.filePath(QStringLiteral("donnees"));
    {
        QFile f(blocker);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The root is changed after SetUp, so exported() and fichiersExcel() in the expectations
    // follow the blocked path.
    data::appFolders().setRoot(blocker);
    WorkbookExport ex(QStringLiteral("Joueurs.xlsx"));
    addSheets(ex);
    ex.line(0).text(QStringLiteral("MARTIN"));
    EXPECT_FALSE(ex.finish(formatting()));

    ASSERT_EQ(messages.shown().size(), 1u);
    const ui::Message &m = messages.shown().front();
    EXPECT_EQ(m.kind, ui::MessageKind::Error);
    EXPECT_EQ(m.text, QStringLiteral(
                          "Le fichier %1 n'a pas pu être enregistré :\nle dossier %2 ne peut pas être créé.")
                          .arg(QDir::toNativeSeparators(exported()),
                               QDir::toNativeSeparators(data::appFolders().fichiersExcel())));
    EXPECT_FALSE(ex.information().isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A layout callback that throws makes finish() throw too. The bytes of the earlier file must be
// unchanged afterwards, and the cursor must be gone once ex is destroyed.
TEST_F(WorkbookProcedure, WorkThatFailsMidwayKeepsThePreviousFile)
{
    ASSERT_TRUE(QDir().mkpath(data::appFolders().fichiersExcel()));
    {
        QFile old(exported());
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("ancien classeur");
    }
    {
        WorkbookExport ex(QStringLiteral("Joueurs.xlsx"));
        addSheets(ex);
        ex.line(0).text(QStringLiteral("MARTIN"));
        WorkbookExport::Formatting f = formatting();
        f.layout = [](Sheet &, int) { throw std::runtime_error("table fermée"); };
        EXPECT_THROW(ex.finish(f), std::runtime_error);
    }
    // This check runs after the scope has closed, so the cursor is cleared on the exception path
    // as well.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    QFile old(exported());
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("ancien classeur"));
}

// The box has a title bar but no close, minimise, maximise or help button. It is not modal, shows
// a wait cursor and a default first line, and has a bold first label and a red second label.
TEST(TRenseignement, IsABoxWithoutButtonsBoldAndRedLinesAndAnHourglass)
{
    ui::TRenseignement box;
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags.testFlag(button));
    EXPECT_FALSE(box.isModal());
    EXPECT_EQ(box.cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(box.firstLine(), QStringLiteral("Génération du fichier Excel en cours"));
    EXPECT_TRUE(box.firstLabel()->font().bold());
    EXPECT_EQ(box.secondLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));

    // A carriage return in the text is turned into a line feed, so callers may pass either
    // separator.
    box.setSecondLine(QStringLiteral("Il sera placé dans le répertoire\r/tmp"));
    EXPECT_EQ(box.secondLine(), QStringLiteral("Il sera placé dans le répertoire\n/tmp"));
    box.showNow();
    ASSERT_TRUE(box.isVisible());
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // showNow centres the frame on the primary screen's available area. Two pixels of Manhattan
    // distance allow for rounding.
    EXPECT_LE((box.frameGeometry().center() - screenCentre).manhattanLength(), 2);

    // Escape must not close the box.
    QTest::keyClick(&box, Qt::Key_Escape); // the work closes it, not the user
    EXPECT_TRUE(box.isVisible());
}

} // namespace
