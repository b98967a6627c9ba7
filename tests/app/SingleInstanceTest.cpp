#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>

#include <gtest/gtest.h>

#include <memory>

using namespace corvane;
using Other = app::SingleInstance::Other;

namespace {

TEST(SingleInstance, aSecondCopyWakesTheFirstAndTheNameIsFreedWithIt)
{
    QTemporaryDir club;
    const QString key = QStringLiteral("Corvane test ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto first = std::make_unique<app::SingleInstance>(key, club.path());
    EXPECT_FALSE(first->otherIsRunning());
    QSignalSpy woken(first.get(), &app::SingleInstance::activationRequested);

    // The same folder, written another way: the first comes to the front.
    app::SingleInstance second(key, club.path() + QStringLiteral("/."));
    EXPECT_EQ(second.other(), Other::SameFolder);
    const QDeadlineTimer deadline(5000);
    while (woken.isEmpty() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(woken.size(), 1);
    EXPECT_FALSE(woken.at(0).at(0).toBool());

    // Nothing is left behind once the first copy is gone, even killed: the
    // next start is the first again.
    first.reset();
    app::SingleInstance next(key, club.path());
    EXPECT_FALSE(next.otherIsRunning());
}

// A start on another data folder learns which folder the running copy has
// open; the running copy is told it was asked for another one.
TEST(SingleInstance, aStartOnAnotherFolderLearnsWhichFolderIsOpen)
{
    QTemporaryDir club;
    QTemporaryDir otherClub;
    const QString key = QStringLiteral("Corvane test ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    app::SingleInstance first(key, club.path());
    QSignalSpy woken(&first, &app::SingleInstance::activationRequested);

    app::SingleInstance second(key, otherClub.filePath(QStringLiteral("absent")));
    EXPECT_TRUE(second.otherIsRunning());
    EXPECT_EQ(second.other(), Other::OtherFolder);
    EXPECT_EQ(second.otherFolder(), club.path());
    ASSERT_EQ(woken.size(), 1);
    EXPECT_TRUE(woken.at(0).at(0).toBool());
    EXPECT_EQ(app::SingleInstance::alreadyOpenText(club.path()),
              QStringLiteral("Corvane est déjà ouvert sur le dossier « ") + club.path() +
                  QStringLiteral(" »."));
}

} // namespace
