#include "app/ProgramIcon.h"
#include "app/TQuarvelForm.h"
#include "data/AppFolders.h"
#include "tests/support/FreshData.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace corvane;

namespace {

// The main window shows, at each size, the very picture the package installs
// in the desktop's icon theme: the menu entry and the window look alike.
TEST(ProgramIcon, theMainWindowShowsTheInstalledPictureAtEachSize)
{
    test::FreshData d;
    data::appFolders().setRoot(d.dir());
    app::TQuarvelForm main(d.md());
    const QIcon icon = main.windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (int size : app::programIconSizes()) {
        const QImage installed =
            QImage(QStringLiteral(CORVANE_SOURCE_DIR "/packaging/icons/corvane-%1.png").arg(size))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(installed.size(), QSize(size, size));
        EXPECT_EQ(
            icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
            installed)
            << size;
    }
}

} // namespace
