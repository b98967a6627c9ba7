/*
 * Maps a spreadsheet colour index to its 0xRRGGBB value by looking it up in a fixed table of the
 * 56 default palette colours, which are stored in index order.
 */
#include "outputs/workbook/Palette.h"

#include <array>

namespace corvane::core::workbook {

namespace {

// The default colour palette of the spreadsheet programs (indexes 1..56).
constexpr std::array<quint32, PaletteSize> DefaultPalette = {
    0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0xFF00FF, 0x00FFFF, // 1-8
    0x800000, 0x008000, 0x000080, 0x808000, 0x800080, 0x008080, 0xC0C0C0, 0x808080, // 9-16
    0x9999FF, 0x993366, 0xFFFFCC, 0xCCFFFF, 0x660066, 0xFF8080, 0x0066CC, 0xCCCCFF, // 17-24
    0x000080, 0xFF00FF, 0xFFFF00, 0x00FFFF, 0x800080, 0x800000, 0x008080, 0x0000FF, // 25-32
    0x00CCFF, 0xCCFFFF, 0xCCFFCC, 0xFFFF99, 0x99CCFF, 0xFF99CC, 0xCC99FF, 0xFFCC99, // 33-40
    0x3366FF, 0x33CCCC, 0x99CC00, 0xFFCC00, 0xFF9900, 0xFF6600, 0x666699, 0x969696, // 41-48
    0x003366, 0x339966, 0x003300, 0x333300, 0x993300, 0x993366, 0x333399, 0x333333, // 49-56
};

} // namespace

// Returns nullopt for the two special colour values and for any other index outside the palette.
std::optional<quint32> paletteRgb(int colourIndex)
{
    // Automatic (-4105), none (-4142), zero and anything past 56 all fail this test.
    if (colourIndex < 1 || colourIndex > PaletteSize)
        return std::nullopt;
    // The table starts at index 1, so index 3 reads element 2, which is 0xFF0000.
    return DefaultPalette[colourIndex - 1];
}

} // namespace corvane::core::workbook
