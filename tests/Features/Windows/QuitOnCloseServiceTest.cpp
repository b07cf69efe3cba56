#include "Features/Windows/QuitOnCloseService.h"

#include "Platform/Applications/Fake/FakeAppQuit.h"
#include "Platform/Applications/Fake/FakeRunningApplications.h"

#include <gtest/gtest.h>

#include <QSet>

#include <functional>
#include <vector>

using namespace Features::Windows;

namespace {

Platform::RunningApplication editor(int windows)
{
    Platform::RunningApplication application;
    application.identifier = QStringLiteral("org.example.Editor");
    application.name = QStringLiteral("Editor");
    application.pid = 42;
    application.isRegular = true;
    for (int window = 0; window < windows; ++window)
        application.windows.append(quint64(100 + window));
    return application;
}

// The service on a clock the test moves: scheduled work runs only when the
// test lets the quiet time pass.
struct QuitOnCloseRig {
    Platform::Fake::FakeRunningApplications running;
    Platform::Fake::FakeAppQuit quitter;
    QuitOnClosePolicy policy{QuitOnClosePolicy::Mode::allExcept, {}};
    QSet<qint32> alive{42};
    std::vector<std::function<void()>> pending;
    QuitOnCloseService service{{running, quitter, [this] { return policy; }, QStringLiteral("tessary"),
                                [this](int milliseconds, std::function<void()> work) {
                                    EXPECT_EQ(milliseconds, QuitOnCloseService::quietMilliseconds);
                                    pending.push_back(std::move(work));
                                },
                                [this](qint32 pid) { return alive.contains(pid); }}};

    void quietTimePasses()
    {
        std::vector<std::function<void()>> due;
        due.swap(pending);
        for (auto& work : due)
            work();
    }
    // The window manager lists the app with `windows` windows, or drops it.
    void show(int windows)
    {
        running.setApplications(windows > 0 ? QList<Platform::RunningApplication>{editor(windows)}
                                            : QList<Platform::RunningApplication>{});
    }
};

} // namespace

TEST(QuitOnCloseService, QuitsOnlyAfterTheQuietTimeOnceTheLastWindowHasGone)
{
    QuitOnCloseRig rig;
    rig.show(2);
    rig.service.start();
    EXPECT_EQ(rig.service.watchedCount(), 1);
    rig.quietTimePasses(); // the first judgement only counts
    rig.show(1);
    rig.quietTimePasses();
    EXPECT_TRUE(rig.quitter.asked.isEmpty()) << "two windows to one";
    rig.show(0);
    EXPECT_TRUE(rig.quitter.asked.isEmpty()) << "not before the quiet time";
    rig.quietTimePasses();
    ASSERT_EQ(rig.quitter.asked.size(), 1);
    EXPECT_EQ(rig.quitter.asked.first().pid, 42);
    EXPECT_EQ(rig.service.lastQuit(), QStringLiteral("Editor"));
}

TEST(QuitOnCloseService, StaysWhenAWindowComesBackTheProcessEndsOrTheAppIsNoLongerCovered)
{
    const std::vector<std::pair<const char*, std::function<void(QuitOnCloseRig&)>>> cases{
        {"a new window within the quiet time", [](QuitOnCloseRig& rig) { rig.show(1); }},
        {"the process ended", [](QuitOnCloseRig& rig) { rig.alive.clear(); }},
        {"taken out of the policy",
         [](QuitOnCloseRig& rig) { rig.policy.apps.insert(QStringLiteral("org.example.Editor")); }},
        {"stopped and started again", [](QuitOnCloseRig& rig) {
             rig.service.stop();
             rig.service.start();
         }},
    };
    for (const auto& [what, meanwhile] : cases) {
        QuitOnCloseRig rig;
        rig.show(1);
        rig.service.start();
        rig.quietTimePasses();
        rig.show(0);
        meanwhile(rig);
        rig.quietTimePasses();
        rig.quietTimePasses();
        EXPECT_TRUE(rig.quitter.asked.isEmpty()) << what;
    }
}

TEST(QuitOnCloseService, AnAppFirstSeenWithoutWindowsIsNotQuit)
{
    QuitOnCloseRig rig;
    rig.service.start();
    rig.show(1);
    rig.show(0); // closed before the first count
    rig.quietTimePasses();
    rig.quietTimePasses();
    EXPECT_TRUE(rig.quitter.asked.isEmpty());
    EXPECT_EQ(rig.service.watchedCount(), 1) << "its process still runs";
}
