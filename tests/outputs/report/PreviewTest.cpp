/*
 * Drives the print step and the TFichePreview window through its toolbar actions and spin boxes.
 * RecordedPrints counts the jobs and keeps their documents, while scripted dialogs and message
 * boxes supply the user's answers. PrintStep tests go through printReport and the shared
 * TFichePreview::instance(), closing it after each test. Preview tests use a window of their own,
 * and the window keeps its Document after the caller drops the Report. SavePdf roots the
 * application folders in a temporary directory, so the export folder is created and checked there.
 */
#include "data/AppFolders.h"
#include "outputs/report/PagePainter.h"
#include "outputs/report/PrintSink.h"
#include "outputs/report/PrintStep.h"
#include "outputs/report/TFichePreview.h"
#include "tests/outputs/report/ReportFixture.h"
#include "ui/Dialogs.h"
#include "ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace corvane;
using namespace corvane::core::report;
using corvane::test::ReportFixture;
using Action = TFichePreview::Action;

namespace {

// Pages of a PDF file: its page objects, not the page tree ("/Type /Pages").
int pdfPageCount(const QByteArray &pdf)
{
    // A page object holds "/Type /Page", and the page tree's "/Type /Pages" also contains that
    // text, so tree nodes are subtracted: one page and one tree node give 2 − 1 = 1.
    return int(pdf.count("/Type /Page") - pdf.count("/Type /Pages"));
}

} // namespace

class PrintStep : public ReportFixture {
protected:
    void TearDown() override
    {
        // The preview is one shared instance, so it is closed after each test to keep one test's
        // window from carrying into the next.
        TFichePreview::instance().close();
        ReportFixture::TearDown();
    }
    // The recorder lives for the whole test, so every job the step sends can be read back through
    // jobs() and documents().
    RecordedPrints printer;
};

TEST_F(PrintStep, withoutThePreviewEachCopyIsAPrintJobOfItsOwn)
{
    // 120 rows are enough to need more than one page, which the test then requires.
    fill(120);
    params.previsualisation = false;
    params.nombre = 3;
    auto report = listReport();
    printReport(*report, params);

    // Without the preview, params.nombre = 3 gives three separate jobs, each one the whole
    // document.
    ASSERT_EQ(printer.jobs(), 3);
    const int pages = printer.documents()[0].pageCount();
    EXPECT_GT(pages, 1);
    for (const Document &job : printer.documents()) {
        EXPECT_EQ(job.pageCount(), pages);
        EXPECT_EQ(job.title, QStringLiteral("Liste des personnes"));
        EXPECT_EQ(job.pages[0].text(SaisonLabel),
                  QStringLiteral("Volant Club de Rennes  -  Saison: 2009-2010"));
    }
    EXPECT_FALSE(TFichePreview::instance().isVisible());
}

TEST_F(PrintStep, withThePreviewNothingIsPrintedUntilImprimerThenAsManyAsTheCopiesBox)
{
    fill(30);
    params.previsualisation = true;
    params.nombre = 3;
    auto report = listReport();
    printReport(*report, params);
    report.reset(); // the caller destroys its report; the preview keeps its pages

    TFichePreview &preview = TFichePreview::instance();
    EXPECT_TRUE(preview.isVisible());
    EXPECT_EQ(printer.jobs(), 0);
    EXPECT_EQ(preview.copiesBox()->value(), 3);

    // The copies box starts from params.nombre but wins at print time, so 2 jobs go out, not 3.
    preview.copiesBox()->setValue(2);
    preview.action(Action::Print)->trigger();
    EXPECT_EQ(printer.jobs(), 2);
    // Print stays enabled after printing, so the same preview can print again.
    EXPECT_TRUE(preview.action(Action::Print)->isEnabled());
    EXPECT_EQ(printer.documents()[0].pages[0].text(TitreLabel), QStringLiteral("Liste des personnes"));
}

TEST_F(PrintStep, theCopiesBoxStartsAtTheSettingsEachTimeThePreviewIsShown)
{
    fill(5);
    params.previsualisation = true;
    params.nombre = 2;
    auto report = listReport();
    printReport(*report, params);
    TFichePreview &preview = TFichePreview::instance();
    // A value typed into the box must not survive closing, because showing the preview again
    // reloads params.nombre.
    preview.copiesBox()->setValue(7);
    preview.action(Action::Close)->trigger();
    EXPECT_FALSE(preview.isVisible());

    printReport(*report, params);
    EXPECT_EQ(preview.copiesBox()->value(), 2);
}

class Preview : public ReportFixture {
protected:
    void TearDown() override
    {
        window.close();
        ReportFixture::TearDown();
    }
    // A window of its own, instead of the shared instance, lets each test start from a fresh
    // preview.
    TFichePreview window;
};

TEST_F(Preview, theCaptionGivesTheTitleThePageCountAndTheState)
{
    fill(3);
    auto report = listReport(QStringLiteral("Liste des équipes du club"));
    ASSERT_TRUE(window.preview(*report, 1));
    // The caption joins the title, the page count with "page" in the singular for one page, and
    // the state word.
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Liste des équipes du club - 1 page terminé"));

    fill(200);
    auto longer = listReport(QStringLiteral("Liste des joueurs"));
    ASSERT_TRUE(window.preview(*longer, 1));
    // The page count depends on layout, so the expected caption is built from the window's own
    // count.
    const int n = window.document().pageCount();
    EXPECT_GT(n, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Liste des joueurs - %1 pages terminé").arg(n));
}

TEST_F(Preview, theFirstShowingStartsOnPageOneAtPageWidth)
{
    fill(200);
    auto report = listReport();
    // The window is sized before the preview so the page-width zoom starts from a known window
    // size.
    window.resize(1200, 900);
    ASSERT_TRUE(window.preview(*report, 1));
    const int n = window.document().pageCount();

    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_EQ(window.pageBox()->minimum(), 1);
    EXPECT_EQ(window.pageBox()->maximum(), n);
    EXPECT_EQ(window.pageBox()->value(), 1);
    EXPECT_EQ(window.zoomMode(), TFichePreview::ZoomMode::Width);
    EXPECT_TRUE(window.action(Action::ZoomWidth)->isChecked());
    // The zoom box shows the zoom as a rounded percentage, so a factor of 0.873 shows 87.
    EXPECT_EQ(window.zoomBox()->value(), qRound(window.zoom() * 100));

    // A fixed zoom unchecks the width mode, and typing a value below unchecks Zoom100.
    window.action(Action::Zoom100)->trigger();
    EXPECT_DOUBLE_EQ(window.zoom(), 1.0);
    EXPECT_EQ(window.zoomBox()->value(), 100);
    EXPECT_FALSE(window.action(Action::ZoomWidth)->isChecked());
    window.zoomBox()->setValue(150);
    EXPECT_DOUBLE_EQ(window.zoom(), 1.5);
    EXPECT_FALSE(window.action(Action::Zoom100)->isChecked());
    window.action(Action::ZoomFit)->trigger();
    // Fitting the whole page into a 1200 × 900 window comes out below 150%.
    EXPECT_LT(window.zoom(), 1.5);
}

TEST_F(Preview, thePageButtonsAndThePageBoxMoveWithinTheDocument)
{
    fill(200);
    auto report = listReport();
    ASSERT_TRUE(window.preview(*report, 1));
    const int n = window.document().pageCount();
    // At least three pages are needed for pageBox->setValue(3) further down.
    ASSERT_GE(n, 3);

    // Previous on page 1 stays on page 1 rather than wrapping round.
    window.action(Action::Previous)->trigger();
    EXPECT_EQ(window.currentPage(), 1);
    window.action(Action::Next)->trigger();
    EXPECT_EQ(window.currentPage(), 2);
    EXPECT_EQ(window.pageBox()->value(), 2);
    window.action(Action::Last)->trigger();
    EXPECT_EQ(window.currentPage(), n);
    // Next is disabled on the last page, and triggering it anyway leaves the page unchanged.
    EXPECT_FALSE(window.action(Action::Next)->isEnabled());
    window.action(Action::Next)->trigger();
    EXPECT_EQ(window.currentPage(), n);
    window.action(Action::First)->trigger();
    EXPECT_EQ(window.currentPage(), 1);
    window.pageBox()->setValue(3);
    EXPECT_EQ(window.currentPage(), 3);
}

TEST_F(Preview, theToolBarCarriesTheHintsTheOfficerKnows)
{
    const std::vector<std::pair<Action, const char *>> hints = {
        {Action::First, "Aller à la première page"},
        {Action::Previous, "Page précédente"},
        {Action::Next, "Page suivante"},
        {Action::Last, "Aller à la dernière page"},
        {Action::ZoomFit, "Zoom tenant dans l'écran"},
        {Action::Zoom100, "Zoom grandeur réelle"},
        {Action::ZoomWidth, "Zoom tenant sur la largeur de l'écran"},
        {Action::Print, "Imprimer"},
        {Action::SavePdf, "Enregistrer le document au format PDF"},
        {Action::Close, "Quitte la prévisualisation d'impression"},
    };
    for (const auto &[a, hint] : hints)
        EXPECT_EQ(window.action(a)->toolTip(), QString::fromUtf8(hint));
    // In Qt action texts the ampersand marks the mnemonic, so "F&ermer" makes E its shortcut
    // letter.
    EXPECT_EQ(window.action(Action::Close)->text(), QStringLiteral("F&ermer"));
    EXPECT_EQ(window.action(Action::SavePdf)->text(), QStringLiteral("Enregistrer en PDF"));
    EXPECT_EQ(window.pageBox()->toolTip(), QString::fromUtf8("Va à la page spécifiée"));
    EXPECT_EQ(window.zoomBox()->toolTip(), QString::fromUtf8("Zoom au taux spécifié"));
    EXPECT_EQ(window.copiesBox()->toolTip(), QString::fromUtf8("Choisi le nombre de copie à imprimer"));
    EXPECT_EQ(window.copiesLabel()->text().trimmed(), QStringLiteral("&Copies"));
    // The buddy link makes the C mnemonic of the label move focus to the copies box.
    EXPECT_EQ(window.copiesLabel()->buddy(), window.copiesBox());
    // Before any preview is shown, the caption is the generic window title, not a report title.
    EXPECT_EQ(window.windowTitle(), QString::fromUtf8("Prévisualisation avant impression"));
}

TEST_F(Preview, escapeClosesThePreviewAndDetachesTheReport)
{
    fill(3);
    auto report = listReport();
    ASSERT_TRUE(window.preview(*report, 1));
    ASSERT_TRUE(window.isAttached());
    window.activateWindow();
    // Escape must close the window, detach the report and empty the document.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isAttached());
    EXPECT_EQ(window.document().pageCount(), 0);
}

TEST_F(Preview, closingWhileBusyAsksAndStopsOnlyOnYes)
{
    // 600 rows let the computed field interrupt the layout well before its end, at record 250.
    fill(600);
    // The cursor is moved to record 5 so the test can check it is put back after a cancelled
    // preview.
    people->setRecNo(5);
    const QString current = people->asString("Nom");
    ui::ScriptedMessages messages;
    auto report = listReport();
    int records = 0;
    QString captionWhileBusy;
    QString captionAtStart;
    // A computed field runs once for each record laid out, which lets the test read the caption
    // and press Close from inside the layout loop.
    report->detail().computed(
        [&] {
            if (++records == 1)
                captionAtStart = window.windowTitle();
            if (records == 250) {
                captionWhileBusy = window.windowTitle();
                window.action(Action::Close)->trigger();
            }
            return QString();
        },
        QRectF(150, 0, 5, 5));

    // Answering No to the cancel question lets the layout go on through all 600 records and
    // finish.
    messages.answer(ui::Button::No);
    EXPECT_TRUE(window.preview(*report, 1));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Annuler cette impression ?")});
    EXPECT_EQ(captionAtStart,
              QString::fromUtf8("Génération de la visualisation, patientez s'il vous plait..."));
    EXPECT_TRUE(captionWhileBusy.endsWith(QString::fromUtf8(" occupé"))) << captionWhileBusy.toStdString();
    EXPECT_TRUE(window.windowTitle().endsWith(QString::fromUtf8(" terminé")));
    EXPECT_EQ(records, 600);

    records = 0;
    messages.clear();
    messages.answer(ui::Button::Yes);
    // Answering Yes stops the layout, so preview returns false after fewer than 600 records, and
    // the window hides and detaches. The table also gets its controls and its cursor back.
    EXPECT_FALSE(window.preview(*report, 1));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Annuler cette impression ?")});
    EXPECT_LT(records, 600);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isAttached());
    EXPECT_FALSE(people->controlsDisabled());
    EXPECT_EQ(people->asString("Nom"), current);
}

class SavePdf : public Preview {
protected:
    void SetUp() override
    {
        Preview::SetUp();
        // The application folders are rooted in the temporary directory, so exports() resolves
        // inside it and is removed with it.
        data::appFolders().setRoot(folder.path());
    }
    void TearDown() override
    {
        // The root is reset so later tests do not resolve paths into the removed temporary
        // directory.
        data::appFolders().setRoot(QString());
        Preview::TearDown();
    }
    QTemporaryDir folder;
    ui::ScriptedDialogs dialogs;
    ui::ScriptedMessages messages;
};

TEST_F(SavePdf, writesAReadablePdfWithEveryPage)
{
    fill(200);
    auto report = listReport(QStringLiteral("Liste des joueurs"));
    ASSERT_TRUE(window.preview(*report, 1));
    // The chosen path has no extension, and the file is expected at path + ".pdf", so saving adds
    // it.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("liste"));
    dialogs.answer(path);
    window.action(Action::SavePdf)->trigger();

    ASSERT_EQ(dialogs.asked().size(), 1u);
    // The suggested file is the report title plus ".pdf" inside the exports folder.
    EXPECT_EQ(dialogs.asked()[0].directory,
              QDir(data::appFolders().exports()).filePath("Liste des joueurs.pdf"));
    EXPECT_TRUE(QDir(data::appFolders().exports()).exists());
    QFile file(path + QStringLiteral(".pdf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    // The saved file must hold as many pages as the preview's document.
    EXPECT_EQ(pdfPageCount(pdf), window.document().pageCount());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST_F(SavePdf, aFileThatCannotBeWrittenGivesAnErrorNamingItAndNoSuccess)
{
    fill(3);
    auto report = listReport();
    ASSERT_TRUE(window.preview(*report, 1));
    // A folder under a plain file cannot exist, whoever runs the test.
    QFile blocker(QDir(folder.path()).filePath(QStringLiteral("fichier")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The target's parent is a plain file, so creating the PDF there must fail.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("fichier/liste.pdf"));
    dialogs.answer(path);
    window.action(Action::SavePdf)->trigger();

    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].kind, ui::MessageKind::Error);
    EXPECT_TRUE(messages.texts()[0].contains(path)) << messages.texts()[0].toStdString();
    EXPECT_TRUE(messages.texts()[0].contains(QStringLiteral("n'a pas pu être écrit")));
    // After the failure, no success message may be left in the status bar.
    EXPECT_TRUE(window.statusBar()->currentMessage().isEmpty());
}

TEST_F(SavePdf, cancellingTheFileChooserWritesNothing)
{
    fill(3);
    auto report = listReport();
    ASSERT_TRUE(window.preview(*report, 1));
    window.action(Action::SavePdf)->trigger(); // no answer: "Annuler"
    EXPECT_TRUE(QDir(data::appFolders().exports()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(messages.texts().isEmpty());
}

TEST(PdfOutput, writingLeavesTheFinishedFileAndNothingBesideIt)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("doc.pdf"));
    Report r(QStringLiteral("Doc"));
    r.detail(10).label(QStringLiteral("Bonjour"), QRectF(0, 0, 40, 5));
    const Document doc = r.layout();
    ASSERT_TRUE(writePdf(doc, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(pdfPageCount(f.readAll()), 1);
    // Only the finished file may remain, so anything written on the way during the save must be
    // gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.pdf")});
}

TEST_F(Preview, staysUsableBesideTheModalWindowItWasOpenedFrom)
{
    QDialog list;
    // An application-modal dialog blocks input to other windows, and the preview must still take a
    // mouse click beside it.
    list.setWindowModality(Qt::ApplicationModal);
    list.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &list);
    fill(200);
    auto report = listReport();
    ASSERT_TRUE(window.preview(*report, 1));

    auto *next = window.findChild<QToolBar *>()->widgetForAction(window.action(Action::Next));
    ASSERT_NE(next, nullptr);
    // The click goes through the window handle at the button's centre, mapped into window
    // coordinates, so it takes the same input path as a user's click.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, next->mapTo(&window, next->rect().center()));
    EXPECT_EQ(window.currentPage(), 2);
    list.close();
}
