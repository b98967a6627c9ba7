/*
 * Lays address labels out on sheets of across × down labels and checks their positions, page
 * counts and printing. addresses() builds numbered sample addresses, and nth() finds the n-th item
 * with a given name on a page, counting only matching items. The default LabelSheet is used first,
 * then its fields are changed per case.
 */
#include "outputs/labels/LabelSheet.h"
#include "outputs/report/PrintSink.h"

#include <gtest/gtest.h>

using namespace corvane;
using core::labels::LabelAddress;
using core::labels::LabelSheet;
using core::labels::layoutLabels;

namespace {

std::vector<LabelAddress> addresses(int n)
{
    std::vector<LabelAddress> v;
    for (int i = 1; i <= n; ++i)
        v.push_back({QStringLiteral("DUPONT  Jean %1").arg(i), QStringLiteral("%1 rue des Lilas").arg(i),
                     QStringLiteral("Bâtiment B"), QStringLiteral("75001"), QStringLiteral("PARIS")});
    return v;
}

const core::report::PageItem *nth(const core::report::Page &page, const QString &name, int n)
{
    for (const auto &item : page.items)
        if (item.name == name && n-- == 0)
            return &item;
    return nullptr;
}

} // namespace

TEST(LabelSheet, FourteenLabelsFillOneSheetOfTwoBySeven)
{
    const LabelSheet sheet; // the common 2 × 7 sheet
    const auto doc = layoutLabels(addresses(14), sheet);
    ASSERT_EQ(doc.pageCount(), 1);
    const auto &page = doc.pages[0];
    EXPECT_EQ(page.texts().count(QStringLiteral("PARIS")), 14);
    // With top and bottom margins of 15 mm and no vertical spacing, each label is (297 − 30) / 7 ≈
    // 38.14 mm high. With 5 mm side margins and 3 mm between columns, each is (210 − 10 − 3) / 2 =
    // 98.5 mm wide.
    EXPECT_NEAR(sheet.labelHeight(), (297.0 - 30) / 7, 1e-9);
    EXPECT_NEAR(sheet.labelWidth(), (210.0 - 10 - 3) / 2, 1e-9);

    // Across then down: the second label beside the first, the third under it.
    const QRectF first = nth(page, QStringLiteral("Nom"), 0)->rect;
    const QRectF second = nth(page, QStringLiteral("Nom"), 1)->rect;
    const QRectF third = nth(page, QStringLiteral("Nom"), 2)->rect;
    EXPECT_EQ(nth(page, QStringLiteral("Nom"), 1)->text, QStringLiteral("DUPONT  Jean 2"));
    EXPECT_NEAR(second.left() - first.left(), sheet.labelWidth() + 3, 1e-6);
    EXPECT_NEAR(second.top(), first.top(), 1e-6);
    EXPECT_NEAR(third.top() - first.top(), sheet.labelHeight(), 1e-6);
    // The first name line is offset 15 and 20 units times 25.4/96 from the left and top margins.
    EXPECT_NEAR(first.left(), 5 + 15 * 25.4 / 96, 1e-6);
    EXPECT_NEAR(first.top(), 15 + 20 * 25.4 / 96, 1e-6);
    // Every label's lines stay inside the last row of labels, within the page.
    const QRectF lastTown = nth(page, QStringLiteral("Ville"), 13)->rect;
    EXPECT_LE(lastTown.bottom(), 297 - 15 + 1e-6);
    EXPECT_LE(lastTown.right(), 210 - 5 + 1e-6);
    // The postal code and the town side by side under the address lines.
    const QRectF code = nth(page, QStringLiteral("Code"), 0)->rect;
    EXPECT_NEAR(code.top(), nth(page, QStringLiteral("Ville"), 0)->rect.top(), 1e-6);
    EXPECT_GT(code.top(), nth(page, QStringLiteral("Ligne2"), 0)->rect.top());
    EXPECT_TRUE(nth(page, QStringLiteral("Nom"), 0)->style->font.bold());
    EXPECT_FALSE(nth(page, QStringLiteral("Ligne1"), 0)->style->font.bold());
}

TEST(LabelSheet, SheetsOfOtherShapes)
{
    const struct {
        int across, down, count, pages;
        double margin, vSpacing;
    } cases[] = {{2, 7, 15, 2, 15, 0}, {3, 7, 21, 1, 15, 0}, {3, 5, 16, 2, 10, 4}, {2, 7, 0, 0, 15, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 x %2, %3 labels").arg(c.across).arg(c.down).arg(c.count).toStdString());
        LabelSheet sheet;
        sheet.across = c.across;
        sheet.down = c.down;
        sheet.topBottom = c.margin;
        sheet.vSpacing = c.vSpacing;
        const auto doc = layoutLabels(addresses(c.count), sheet);
        EXPECT_EQ(doc.pageCount(), c.pages);
        EXPECT_NEAR(sheet.labelHeight(), (297 - 2 * c.margin - (c.down - 1) * c.vSpacing) / c.down, 1e-9);
        if (c.count == 0)
            continue;
        // The narrower positions with three labels across: nothing reaches the next label.
        const auto &page = doc.pages[0];
        // For two across, 355 × 25.4 / 96 ≈ 93.9 mm is below 98.5 − 15 × 25.4 / 96 ≈ 94.5 mm, so
        // the name keeps its own width.
        const double nameWidth = c.across == 3 ? 225 : 355;
        EXPECT_NEAR(
            nth(page, QStringLiteral("Nom"), 0)->rect.width(),
            std::min(nameWidth * 25.4 / 96, sheet.labelWidth() - (c.across == 3 ? 8 : 15) * 25.4 / 96), 1e-6);
        const auto *lastOnRow = nth(page, QStringLiteral("Ville"), c.across - 1);
        EXPECT_LE(lastOnRow->rect.right(), 210 - sheet.leftRight + 1e-6);
        // The page setup keeps margins in tenths of a millimetre: a 15 mm margin gives 150.
        EXPECT_EQ(doc.setup.top, int(c.margin * 10));
    }
}

TEST(LabelSheet, PrintedAsOneJobPerCopyWithoutPreview)
{
    data::Parametres p;
    p.previsualisation = false;
    // Two copies without preview are expected to give two print jobs.
    p.nombre = 2;
    core::report::RecordedPrints prints;
    core::labels::printLabels(layoutLabels(addresses(3), LabelSheet()), p);
    ASSERT_EQ(prints.jobs(), 2);
    EXPECT_EQ(prints.documents()[0].pages[0].text(QStringLiteral("Ligne1")),
              QStringLiteral("1 rue des Lilas"));
    core::labels::printLabels(layoutLabels({}, LabelSheet()), p);
    EXPECT_EQ(prints.jobs(), 2); // nothing to print, no empty job
}
