#include "Base/Log/Log.h"
#include "Platform/Fake/FakeBackends.h"
#include "Support/MachineIsolation.h"

#include <QApplication>

#include <gmock/gmock.h>

// Every test program: a machine of its own, fakes for every platform
// facility, an offscreen GUI.
int main(int argc, char** argv)
{
    const MachineIsolation machine;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Platform::Backends::install(std::make_unique<Platform::Fake::FakeBackends>());
    Base::Log::install(&Platform::Fake::FakeBackends::installed().fakeLogSink());
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
