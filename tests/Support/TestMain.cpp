#include "Base/Log/Log.h"
#include "Features/Compress/Photo/VipsLibrary.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Input/Tap/X11InputTime.h"
#include "Support/MachineIsolation.h"
#include "Support/ProcessState.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <cstdio>
#include <optional>

// What ctest reads as skipped (tests/CMakeLists.txt): the status and the
// last line of a run in which every test skipped.
constexpr int skippedRunStatus = 77;
constexpr const char* skippedRunLine = "Every test of this run skipped.";

namespace {

// Each test of a run that holds several starts as it does alone: on fresh
// fakes, with no X input time kept from another test's X server, and with
// what the test before changed in the process put back (its signal
// dispositions, environment, limits, ...). What one test left is not the
// next one's to find.
class FreshFakesForEachTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override
    {
        m_found.emplace();
        if (m_started++ == 0)
            return;
        auto fakes = std::make_unique<Platform::Fake::FakeBackends>();
        Base::Log::install(&fakes->fakeLogSink());
        Platform::Backends::install(std::move(fakes));
        Platform::X11InputTime::forget();
    }

    void OnTestEnd(const ::testing::TestInfo&) override
    {
        if (m_found)
            m_found->putBack();
    }

private:
    int m_started = 0;
    std::optional<ProcessState> m_found;
};

} // namespace

// Every test program: a machine of its own, fakes for every platform
// facility, an offscreen GUI.
int main(int argc, char** argv)
{
    const MachineIsolation machine;
    Features::Compress::VipsLibrary::setHomeBeforeThreads();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Platform::Backends::install(std::make_unique<Platform::Fake::FakeBackends>());
    Base::Log::install(&Platform::Fake::FakeBackends::installed().fakeLogSink());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleMock(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshFakesForEachTest);
    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (result != 0 || run.successful_test_count() > 0 || run.skipped_test_count() == 0)
        return result;
    // Only a run whose every test skipped says so, by its status and its last
    // line: a test that fails while printing a child's skip still failed.
    std::printf("%s\n", skippedRunLine);
    return skippedRunStatus;
}
