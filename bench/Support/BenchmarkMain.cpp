// The one entry point of every benchmark program: with a Qt application, so
// code that needs an event loop or the application's name runs as it does
// in Tessary. With a display, it is a widgets application, so that windows
// can be measured on it. The Linux backends are installed as the application
// installs them, and the allocator keeps the heaps the application keeps.
// The measures' one-line figures close the output.
#include "App/Composition.h"
#include "Platform/LinuxBackends.h"
#include "Support/PairedRuns.h"

#include <QApplication>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

int main(int argc, char** argv)
{
    Platform::Backends::install(std::make_unique<Platform::Linux::LinuxBackends>());
    App::Composition::setUpHeapsBeforeThreads(Platform::Backends::current());
    const std::unique_ptr<QCoreApplication> application =
        qEnvironmentVariableIsEmpty("DISPLAY") ? std::make_unique<QCoreApplication>(argc, argv)
                                               : std::make_unique<QApplication>(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    Bench::printMeasureLines();
    benchmark::Shutdown();
    return 0;
}
