// The one entry point of every benchmark program: with a Qt application, so
// code that needs an event loop or the application's name runs as it does
// in Tessary. With a display, it is a widgets application, so that windows
// can be measured on it.
#include <QApplication>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>

int main(int argc, char** argv)
{
    const std::unique_ptr<QCoreApplication> application =
        qEnvironmentVariableIsEmpty("DISPLAY") ? std::make_unique<QCoreApplication>(argc, argv)
                                               : std::make_unique<QApplication>(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
