/*
 * Sets a temporary file's modification time to local noon on a known day and checks that
 * FileModificationDate reports that local date, and nothing for a missing file. It then checks
 * that CenterOnMonitor0 centres a window on the first monitor and that MonitorSize is invalid for
 * a monitor that does not exist.
 */
#include <gtest/gtest.h>
#include <utime.h>

#include <QTemporaryFile>
#include <QWidget>
#include <ctime>

#include "platform/core/FileDate.h"
#include "platform/widgets/Monitors.h"

using namespace platform;

TEST(FileDate, IsTheLocalDateOfTheLastModification) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    std::tm noon{};
    noon.tm_year = 2024 - 1900;
    // tm_mon counts from 0, so 2 is March, which is reported as Month 3.
    noon.tm_mon = 2;
    noon.tm_mday = 5;
    noon.tm_hour = 12;
    // -1 lets mktime work out daylight saving for that date, so noon stays noon in local time.
    noon.tm_isdst = -1;
    const utimbuf times{std::mktime(&noon), std::mktime(&noon)};
    ASSERT_EQ(::utime(file.fileName().toLocal8Bit().constData(), &times), 0);
    const auto date = FileModificationDate(file.fileName().toStdString());
    ASSERT_TRUE(date);
    EXPECT_EQ(date->Year, 2024);
    EXPECT_EQ(date->Month, 3);
    EXPECT_EQ(date->Day, 5);
    EXPECT_FALSE(FileModificationDate("/no/such/file"));
}

TEST(Screen, CentresOnMonitorZeroRoundingTowardZero) {
    QWidget window;
    window.resize(301, 201);
    CenterOnMonitor0(&window);
    const QSize monitor = MonitorSize(0);
    ASSERT_TRUE(monitor.isValid());
    // Integer division drops the half pixel: a 1920-pixel-wide monitor gives (1920 - 301) / 2 =
    // 809.
    EXPECT_EQ(window.x(), (monitor.width() - 301) / 2);
    EXPECT_EQ(window.y(), (monitor.height() - 201) / 2);
    EXPECT_FALSE(MonitorSize(7).isValid());
}
