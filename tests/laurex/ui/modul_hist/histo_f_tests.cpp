/*
 * Exercises the history window against a program folder on disk and a scripted platform. Each test
 * builds the window over the launch state of the fixture, and most then call FormCreate, which
 * refreshes the labels from the stored record. What the window shows is the record in the file,
 * while the launch state in memory already holds the present start, so the two may differ by one
 * start.
 */
#include "laurex/model/modul_hist/launchhistory.h"
#include "laurex/ui/modul_hist/histo_f.h"
#include "shared/model/core/clockformat.h"
#include "shared/model/files/ioerror.h"
#include "tests/laurex/ui/historyfixture.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"

#include <QDir>
#include <QLabel>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class HistoryWindow : public FreshHistory {
protected:
    ScriptedPlatform platform;
};

int rightEdge(const QLabel* label) { return label->x() + label->width(); }

}  // namespace

TEST_F(HistoryWindow, ShowsTheStoredStartAsItIsStoredWithValuesRightAligned) {
    ProgramFolder folder;
    // The record has to be in the folder before load, which takes the stored counter 41 and makes
    // the present start 42 in memory.
    folder.write(QStringLiteral("Admini/historia.dat"),
                 historyRecord(QStringLiteral("01.02.2025"), QStringLiteral("08:00:00"), QStringLiteral("41")));
    load();

    Thisto_f window(platform, launches);
    window.FormCreate();

    EXPECT_EQ(window.Label4->text(), QStringLiteral("01.02.2025"));
    EXPECT_EQ(window.Label5->text(), QStringLiteral("08:00:00"));
    EXPECT_EQ(window.Label6->text(), QStringLiteral("41"));
    const QString here = QDir::currentPath();
    EXPECT_EQ(window.Label8->toolTip(), here);
    EXPECT_EQ(window.Label8->text(), launchhistory::shortLocation(here));
    // The texts differ in length, so a shared right edge at 303 shows that x is adjusted to the
    // width of each label.
    for (const QLabel* value : {window.Label4, window.Label5, window.Label6, window.Label8})
        EXPECT_EQ(rightEdge(value), 303) << value->text().toStdString();
    // The refresh shows the file; the present start stays as the load made it.
    EXPECT_EQ(launches.counterText, QStringLiteral("42"));
}

TEST_F(HistoryWindow, FirstStartShowsEmptyValuesNotTheDefaults) {
    ProgramFolder folder;
    Thisto_f window(platform, launches);
    window.FormCreate();

    // With no record written beforehand, the folder ends up with one of 79 zero bytes. Its fields
    // read back as empty strings, and these replace the default texts.
    EXPECT_EQ(folder.read(QStringLiteral("Admini/historia.dat")), QByteArray(79, '\0'));
    for (const QLabel* value : {window.Label4, window.Label5, window.Label6})
        EXPECT_EQ(value->text(), QString());
}

TEST_F(HistoryWindow, AFailedRefreshLeavesTheDefaults) {
    ProgramFolder good;
    Thisto_f window(platform, launches);
    window.FormCreate();
    {
        // This folder has no subfolders, so there is no Admini to read from or write to, and the
        // second FormCreate throws.
        ProgramFolder withoutAdmini{QStringList()};
        EXPECT_THROW(window.FormCreate(), IoError);
    }
    // The first FormCreate had emptied these labels, so finding the defaults here means that a
    // refresh puts them back before it reads the file.
    EXPECT_EQ(window.Label4->text(), QStringLiteral("nieznana"));
    EXPECT_EQ(window.Label5->text(), QStringLiteral("nieznany"));
    EXPECT_EQ(window.Label6->text(), QStringLiteral("0"));
    EXPECT_EQ(window.Label8->text(), QString());
    EXPECT_EQ(rightEdge(window.Label4), 303);
}

TEST_F(HistoryWindow, IsACaptionedWindowWithoutCloseButtonLeftThroughPowrot) {
    Thisto_f window(platform, launches);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Historia"));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(window.SpeedButton1->text(), QStringLiteral("Powrót"));
    EXPECT_EQ(window.SpeedButton1->cursor().shape(), Qt::PointingHandCursor);

    // The window is shown first, since a window never shown would pass the visibility check
    // without the button doing anything.
    window.show();
    window.SpeedButton1->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isEnabled());
}

TEST_F(HistoryWindow, ClockShowsThePresentTime) {
    Thisto_f window(platform, launches);
    EXPECT_EQ(window.Label13->text(), QStringLiteral("00:00:00"));
    EXPECT_EQ(window.Timer1->interval(), 100);
    EXPECT_TRUE(window.Timer1->isActive());
    // The slot is called directly, so the test neither waits 100 ms nor runs an event loop.
    window.Timer1Timer();
    EXPECT_EQ(window.Label13->text(), clockformat::longTime(platform.clock.time()));
}
