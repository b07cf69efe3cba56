#include "Base/Log/Log.h"
#include "Features/Compress/Photo/VipsLibrary.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/MachineIsolation.h"

#include <QApplication>

#include <gmock/gmock.h>

#include <cstdio>

// What ctest reads as skipped (tests/CMakeLists.txt): the status and the
// last line of a run in which every test skipped.
constexpr int skippedRunStatus = 77;
constexpr const char* skippedRunLine = "Every test of this run skipped.";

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
    const int result = RUN_ALL_TESTS();
    const ::testing::UnitTest& run = *::testing::UnitTest::GetInstance();
    if (result != 0 || run.successful_test_count() > 0 || run.skipped_test_count() == 0)
        return result;
    // Only a run whose every test skipped says so, by its status and its last
    // line: a test that fails while printing a child's skip still failed.
    std::printf("%s\n", skippedRunLine);
    return skippedRunStatus;
}
