#include "Features/Palette/Rows/Apps/AppHiding.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"
#include "Platform/Desktop/Windows/X11WindowSystem.h"
#include "Support/Eventually.h"
#include "Support/WindowManagedDisplay.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

bool hidingMinimised(Platform::WindowSystem& windows, xcb_window_t window)
{
    for (const Platform::DesktopWindow& listed : windows.windows({qint32(::getpid())}).value(::getpid()))
        if (listed.id == window)
            return listed.isMinimised;
    return false;
}

void hidingSettles(const Features::Palette::AppHiding& hiding)
{
    eventually([&hiding] {
        QCoreApplication::processEvents();
        return !hiding.isBusy();
    }, 5000);
}

} // namespace

// Hiding iconifies every window of the app through openbox; showing maps back
// only those, and a window the person had minimised stays minimised.
TEST(AppHiding, OnADesktopHidesAndShowsOnlyWhatItHid)
{
    WindowManagedDisplay desktop;
    if (!desktop.problem().isEmpty())
        GTEST_SKIP() << desktop.problem().toStdString();
    const xcb_window_t first = desktop.addWindow("First", 0xff0000);
    const xcb_window_t second = desktop.addWindow("Second", 0x00ff00);
    const xcb_window_t theirs = desktop.addWindow("Theirs", 0x0000ff);
    Platform::Linux::X11WindowSystem windows(desktop.name());
    ASSERT_TRUE(windows.isAvailable());
    windows.minimise(theirs);
    ASSERT_TRUE(eventually([&] { return hidingMinimised(windows, theirs); }));

    Platform::Fake::FakeRunningApplications running;
    running.setApplications({{QStringLiteral("fixture"), QStringLiteral("Fixture"), qint32(::getpid()), std::nullopt,
                              {first, second, theirs}, true}});
    Features::Palette::AppHiding hiding(windows, running, 1);
    hiding.hideApp(::getpid());
    hidingSettles(hiding);
    EXPECT_TRUE(eventually([&] { return hidingMinimised(windows, first) && hidingMinimised(windows, second); }));
    EXPECT_EQ(hiding.hidden().size(), 2);

    hiding.showAll();
    hidingSettles(hiding);
    EXPECT_TRUE(eventually([&] { return !hidingMinimised(windows, first) && !hidingMinimised(windows, second); }));
    EXPECT_TRUE(hidingMinimised(windows, theirs));
}
