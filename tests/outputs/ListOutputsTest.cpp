/*
 * Checks that a table's printed list and its workbook export both follow one column set over a
 * two-row table. SetUp points the application folders at a temporary root so the workbook lands
 * there, then fills the table; TearDown restores the root. The print test lays the report out and
 * reads its bands. The workbook test exports, then reads the file back with the test's xlsx
 * reader.
 */
#include "data/AppFolders.h"
#include "data/Parametres.h"
#include "outputs/report/TableReport.h"
#include "outputs/workbook/Address.h"
#include "outputs/workbook/ExportTable.h"
#include "tests/support/TempDataFolder.h"
#include "tests/support/XlsxReader.h"
#include "ui/Messages.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace corvane;
using core::report::BandKind;

namespace {

// One column set for the printed list and the workbook of a small table.
class ListOutputs : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRoot = data::appFolders().root();
        data::appFolders().setRoot(root.path());
        // Martin and Durand differ in Actif and Solde, so both boolean texts and both a positive
        // and a negative amount appear.
        people = temp.open(QStringLiteral("Personnes"));
        const struct {
            const char *nom;
            bool actif;
            double solde;
        } rows[] = {{"Martin", true, 12.5}, {"Durand", false, -3}};
        for (const auto &r : rows) {
            people->append();
            people->setValue(QStringLiteral("Nom"), QString::fromUtf8(r.nom));
            people->setValue(QStringLiteral("Actif"), r.actif);
            people->setValue(QStringLiteral("Naissance"), QDate(1980, 5, 1));
            people->setValue(QStringLiteral("Solde"), r.solde);
            people->post();
        }
        people->first();
    }
    void TearDown() override
    {
        data::appFolders().setRoot(savedRoot);
        // Pops every override cursor still pushed, so a busy cursor left by an output does not
        // reach the next test.
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }

    // Nom is given 12 characters and Actif a title of its own. Prenom takes its field's label
    // "Prénom", and the last entry's true flag hides Age from both outputs.
    const data::ColumnSet columns{{QStringLiteral("Nom"), {}, 12},
                                  {QStringLiteral("Prenom")},
                                  {QStringLiteral("Actif"), QStringLiteral("Présent")},
                                  {QStringLiteral("Naissance")},
                                  {QStringLiteral("Solde")},
                                  {QStringLiteral("Age"), {}, 0, {}, true}};
    QTemporaryDir root;
    QString savedRoot;
    test::TempSession temp;
    std::unique_ptr<data::Table> people;
    ui::ScriptedMessages messages;
};

TEST_F(ListOutputs, ThePrintedListPutsEachFieldUnderItsTitle)
{
    auto report = core::report::makeTableReport(*people, columns, QStringLiteral("Liste des personnes"));
    const auto doc = report->layout();
    ASSERT_EQ(doc.pages.size(), 1u);
    const auto &page = doc.pages.front();
    EXPECT_EQ(page.texts(BandKind::ColumnHeader),
              (QStringList{QStringLiteral("Nom"), QStringLiteral("Prénom"), QStringLiteral("Présent"),
                           QStringLiteral("Naissance"), QStringLiteral("Solde")}))
        << "titles from the set or the field's label; the hidden column left out";
    const QStringList detail = page.texts(BandKind::Detail);
    // Booleans print as Oui and Non, dates as day/month/year, and amounts in the French money
    // format with a no-break space before the euro sign.
    for (const QString &value :
         {QStringLiteral("Martin"), QStringLiteral("Oui"), QStringLiteral("01/05/1980"),
          QStringLiteral("12,50\u00a0€"), QStringLiteral("Durand"), QStringLiteral("Non")})
        EXPECT_TRUE(detail.contains(value)) << value.toStdString();
    EXPECT_EQ(report->pageSetup().orientation, QPageLayout::Portrait);

    // A narrow column keeps its long title whole while the page has room.
    data::ColumnSet narrow = columns;
    // Column 2 (Actif) gets 2 characters but a long title. The title must come out as one item
    // whose width is at least its length in characters times MillimetresPerChar.
    narrow[2].chars = 2;
    narrow[2].title = QStringLiteral("Présent à la séance");
    const auto narrowDoc = core::report::makeTableReport(*people, narrow, QStringLiteral("Liste"))->layout();
    int titles = 0;
    for (const auto &item : narrowDoc.pages.front().items)
        if (item.text == narrow[2].title) {
            ++titles;
            EXPECT_GE(item.rect.width(), double(narrow[2].title.size()) * data::MillimetresPerChar);
        }
    EXPECT_EQ(titles, 1);

    // Too wide for a portrait page: landscape, and never wider than the page.
    data::ColumnSet wide = columns;
    // Six columns of 30 characters each overflow a portrait page; the check allows 0.01 mm for
    // rounding.
    for (auto &c : wide)
        c.chars = 30;
    auto landscape = core::report::makeTableReport(*people, wide, QStringLiteral("Liste"));
    EXPECT_EQ(landscape->pageSetup().orientation, QPageLayout::Landscape);
    const auto wideDoc = landscape->layout();
    for (const auto &item : wideDoc.pages.front().items)
        EXPECT_LE(item.rect.right(), landscape->pageSetup().paperMm().width() + 0.01);
}

TEST_F(ListOutputs, TheWorkbookWritesTheSameColumnsWithTheirTypesAndWidths)
{
    QString done;
    // Durand comes before Martin in the table's order (row 2 of the sheet is Durand). So last()
    // puts the cursor on Martin, and the check after the export shows it was put back there.
    people->last();
    ASSERT_TRUE(core::workbook::exportTable(*people, columns, QStringLiteral("Personnes.xlsx"),
                                            QStringLiteral("Personnes"),
                                            QStringLiteral("Liste des personnes"), nullptr, &done));
    EXPECT_EQ(people->asString(QStringLiteral("Nom")), QStringLiteral("Martin")) << "the cursor is back";
    EXPECT_FALSE(done.isEmpty());
    const auto book =
        test::readXlsx(QDir(data::appFolders().fichiersExcel()).filePath(QStringLiteral("Personnes.xlsx")));
    const auto &s = book.sheet(QStringLiteral("Personnes"));
    EXPECT_EQ(s.text(QStringLiteral("C1")), QStringLiteral("Présent"));
    // Five shown columns fill A to E, so F stays empty.
    EXPECT_FALSE(s.has(QStringLiteral("F1"))) << "the hidden column is not exported";
    EXPECT_EQ(s.text(QStringLiteral("A2")), QStringLiteral("Durand")) << "in the table's order";
    EXPECT_EQ(s.text(QStringLiteral("C2")), QStringLiteral("Non"));
    EXPECT_EQ(test::XlsxBook::date(s.cell(QStringLiteral("D2"))), QDate(1980, 5, 1));
    EXPECT_DOUBLE_EQ(s.cell(QStringLiteral("E2")).number, -3);
    // Nom's 12 characters give a width near 14, within 1.
    EXPECT_NEAR(s.columnWidths.value(0), 14, 1) << "the set's characters, with a margin";
}

} // namespace
