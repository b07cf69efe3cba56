// The whole application's palette opening on an Xfce desktop whose settings
// daemon (xfconfd itself, on a private session bus) answers, as the
// application logs it ("Palette opened: … actions in … ms": every row
// gathered, before the window shows), beside the 23 ms it took before the
// quick actions stopped asking xfconf at each opening. Needs an X server:
// run it under xvfb-run; without one, or without xfconfd (package xfconf),
// it reports an error and measures nothing.
#include "App/AppDelegate.h"
#include "App/Composition.h"
#include "Base/Log/Log.h"
#include "Base/Log/LogSink.h"
#include "Features/Palette/CommandPaletteController.h"
#include "Features/Palette/UI/PaletteFeature.h"
#include "Support/OnScreen.h"
#include "Support/PairedRuns.h"
#include "Support/PaletteAlone.h"
#include "Support/PrivateBus.h"
#include "Support/PrivateXfconfd.h"

#include <QCoreApplication>
#include <QMutex>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

namespace {

constexpr double beforeMs = 23;
constexpr int openings = 30;

// The session bus is read once, when anything first connects: the private
// one is named before main makes the application.
PrivateBus& sessionBus()
{
    static PrivateBus bus;
    return bus;
}

const bool pointedAtTheBus = [] {
    qputenv("DBUS_SESSION_BUS_ADDRESS", sessionBus().address().toUtf8());
    qputenv("XDG_CURRENT_DESKTOP", "XFCE");
    return true;
}();

// The figures of "Palette opened" lines, as the application logs them.
class OpeningTimes : public Base::LogSink {
public:
    void write(const Base::LogEntry& entry) override
    {
        static const QRegularExpression opened(QStringLiteral("^Palette opened: (\\d+) actions in (\\d+) ms$"));
        const QRegularExpressionMatch match = opened.match(entry.message);
        if (!match.hasMatch())
            return;
        const QMutexLocker locked(&m_mutex);
        m_rows = match.captured(1).toInt();
        m_milliseconds.push_back(match.captured(2).toDouble());
    }
    QList<Base::LogEntry> entriesSince(const QDateTime&, qsizetype) override { return {}; }
    std::vector<double> taken()
    {
        const QMutexLocker locked(&m_mutex);
        return std::exchange(m_milliseconds, {});
    }
    int rows() const { return m_rows; }

private:
    QMutex m_mutex;
    std::vector<double> m_milliseconds;
    std::atomic<int> m_rows = 0;
};

void PaletteOpeningOnXfce(benchmark::State& state)
{
    if (!onX11Display()) {
        state.SkipWithError("needs an X server (run under xvfb-run)");
        return;
    }
    if (!pointedAtTheBus || !sessionBus().isRunning()) {
        state.SkipWithError(qPrintable(sessionBus().problem()));
        Bench::addLine("MEASURE Palette opening on Xfce, xfconfd answering | no bus | MISSED");
        return;
    }
    PrivateXfconfd xfconfd(sessionBus().address());
    if (!xfconfd.isRunning()) {
        state.SkipWithError(qPrintable(xfconfd.problem()));
        Bench::addLine("MEASURE Palette opening on Xfce, xfconfd answering | " + xfconfd.problem().toStdString()
                       + " | MISSED");
        return;
    }
    xfconfd.set(QStringLiteral("xsettings"), QStringLiteral("/Net/ThemeName"), QStringLiteral("string"),
                QStringLiteral("Adwaita"));
    // Kept to the end: the log has no way back to the sink it had.
    static OpeningTimes times;
    Base::Log::install(&times);
    std::vector<double> figures;
    {
        MemorySettingsBackends backends{Platform::Backends::current()};
        App::Composition composition(backends);
        App::AppDelegate delegate(composition.environment());
        delegate.applicationDidFinishLaunching();
        QCoreApplication::processEvents();
        auto& palette = composition.feature<Features::Palette::PaletteFeature>()->controller();
        // The first opening makes the window and warms what it reads.
        palette.show();
        palette.close();
        QCoreApplication::processEvents();
        times.taken();
        for (auto _ : state) {
            for (int i = 0; i < openings; ++i) {
                palette.show();
                QCoreApplication::processEvents();
                palette.close();
                QCoreApplication::processEvents();
            }
        }
        figures = times.taken();
        delegate.applicationWillTerminate();
    }
    if (figures.empty()) {
        Bench::addLine("MEASURE Palette opening on Xfce, xfconfd answering | no opening was logged | MISSED");
        return;
    }
    std::sort(figures.begin(), figures.end());
    const double median = figures[figures.size() / 2];
    state.counters["median_ms"] = median;
    Bench::addLine(QString::asprintf("MEASURE Palette opening on Xfce, xfconfd answering, as logged | ours %.0f ms "
                                     "(min %.0f, max %.0f, %zu openings of %d rows) | before %.0f ms | goal at most before | %s",
                                     median, figures.front(), figures.back(), figures.size(), times.rows(), beforeMs,
                                     median <= beforeMs ? "HELD" : "MISSED")
                       .toStdString());
}
BENCHMARK(PaletteOpeningOnXfce)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
