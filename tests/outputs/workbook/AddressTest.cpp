/*
 * Checks the workbook helpers that parse and print cell references and areas, map the default
 * palette indices to RGB values, turn French-locale number formats into the file syntax, and
 * escape header text. Cell cases run parseCell and then cellName on each spelling. The other tests
 * probe limits and edge cases one function at a time.
 */
#include "outputs/workbook/Address.h"
#include "outputs/workbook/Palette.h"
#include "outputs/workbook/Workbook.h"

#include "tests/support/Printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

using namespace corvane::core::workbook;

namespace {

// Each case pairs the text of a reference with its expected zero-based row and column.
struct CellCase {
    const char *text;
    int row;
    int column;
};

void PrintTo(const CellCase &c, std::ostream *os)
{
    *os << c.text;
}

class CellAddress : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellAddress, ParsesAndPrintsBack)
{
    const CellCase c = GetParam();
    const auto ref = parseCell(QString::fromLatin1(c.text));
    ASSERT_TRUE(ref.has_value()) << c.text;
    EXPECT_EQ(ref->row, c.row);
    EXPECT_EQ(ref->column, c.column);
    // Lower case and $ anchors are accepted on input, but cellName prints plain upper case, so
    // $C$3 comes back as C3.
    EXPECT_EQ(cellName(*ref), QString::fromLatin1(c.text).remove(QLatin1Char('$')).toUpper());
}

// Columns count in base 26 from zero, so AX = (1 × 26 + 24) − 1 = 49. XFD1048576 is the last cell
// of a sheet, at column 16383 and row 1048575.
INSTANTIATE_TEST_SUITE_P(Addresses, CellAddress,
                         ::testing::Values(CellCase{"A1", 0, 0}, CellCase{"Z9", 8, 25},
                                           CellCase{"AA1", 0, 26}, CellCase{"AX3000", 2999, 49},
                                           CellCase{"az12", 11, 51}, CellCase{"$C$3", 2, 2},
                                           CellCase{"XFD1048576", 1048575, 16383}),
                         [](const ::testing::TestParamInfo<CellCase> &info) {
                             // A gtest name cannot hold $, so it becomes _ and $C$3 is named _C_3.
                             std::string name = info.param.text;
                             std::replace(name.begin(), name.end(), '$', '_');
                             return name;
                         });

TEST(CellAddress, RefusesMalformedOrOutsideTheSheet)
{
    // The helper refuses an empty text, a missing column or row, row 0, a leading zero, a trailing
    // letter, the column past XFD, the row past 1048576, a sign and a non-ASCII letter.
    for (const char *bad : {"", "A", "1", "A0", "A01", "1A", "A1B", "XFE1", "A1048577", "A-1", "ÀB1"})
        EXPECT_FALSE(parseCell(QString::fromUtf8(bad)).has_value()) << bad;
}

TEST(CellAddress, AreasAreNormalisedWhateverTheCornerOrder)
{
    // Corners given in either order normalise to top-left:bottom-right, so C5:A1 becomes A1:C5,
    // with 5 rows and 3 columns.
    const auto a = parseArea(QStringLiteral("C5:A1"));
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(areaName(*a), QStringLiteral("A1:C5"));
    EXPECT_EQ(a->rowCount(), 5);
    EXPECT_EQ(a->columnCount(), 3);
    // A single cell is an area named by that cell alone, and a colon with no second cell is
    // refused.
    EXPECT_EQ(areaName(*parseArea(QStringLiteral("B2"))), QStringLiteral("B2"));
    EXPECT_FALSE(parseArea(QStringLiteral("A1:")).has_value());
    EXPECT_EQ(columnName(49), QStringLiteral("AX"));
    EXPECT_EQ(columnIndex(u"ax"), 49);
}

TEST(Palette, MapsTheDefaultFiftySixColours)
{
    // Indices 1 to 56 map to colours, while 0, 57 and the automatic and none markers map to
    // nothing.
    EXPECT_EQ(paletteRgb(1), 0x000000u);
    EXPECT_EQ(paletteRgb(2), 0xFFFFFFu);
    EXPECT_EQ(paletteRgb(3), 0xFF0000u);
    EXPECT_EQ(paletteRgb(15), 0xC0C0C0u); // the grey of unpaid members
    EXPECT_EQ(paletteRgb(16), 0x808080u);
    EXPECT_EQ(paletteRgb(56), 0x333333u);
    EXPECT_FALSE(paletteRgb(0).has_value());
    EXPECT_FALSE(paletteRgb(57).has_value());
    EXPECT_FALSE(paletteRgb(ColourAutomatic).has_value());
    EXPECT_FALSE(paletteRgb(ColourNone).has_value());
}

TEST(NumberFormats, FrenchSeparatorsBecomeTheFileSyntaxAndNegativesKeepTheirSign)
{
    // Decimal commas become dots and the currency text is quoted, and a negative section with no
    // sign of its own gets a leading minus.
    EXPECT_EQ(numberFormatFromFrench(QStringLiteral("######0,00 €;######0,00 €;0,00 €;")),
              QStringLiteral("######0.00 \"€\";-######0.00 \"€\";0.00 \"€\";"));
    // A negative section writing its own sign keeps it as it is.
    EXPECT_EQ(numberFormatFromFrench(QStringLiteral("0,00;-0,00")), QStringLiteral("0.00;-0.00"));
    EXPECT_EQ(numberFormatFromFrench(QStringLiteral("0,00;(0,00)")), QStringLiteral("0.00;(0.00)"));
    // A comma inside a quoted literal is left as it is.
    EXPECT_EQ(numberFormatFromFrench(QStringLiteral("# ##0,0\"x,y\"")), QStringLiteral("# ##0.0\"x,y\""));
}

TEST(HeaderText, AmpersandsOfLiteralTextAreDoubled)
{
    // Each literal ampersand is doubled, including the one before C, so it is not read as a header
    // code.
    EXPECT_EQ(headerFooterText(QStringLiteral("Sport & Loisirs &C")), QStringLiteral("Sport && Loisirs &&C"));
}

} // namespace
