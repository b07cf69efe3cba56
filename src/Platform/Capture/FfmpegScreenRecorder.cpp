#include "Platform/Capture/FfmpegScreenRecorder.h"

#include "Base/Process/ChildProcess.h"
#include "Platform/Capture/RecordingStopControl.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <poll.h>
#include <unistd.h>

namespace Platform::Linux {

namespace {

// Waits up to `limit` for the child to exit or, with `stop`, for it to be
// set; true once the child has exited.
bool ffmpegRecorderAwait(const Base::ChildProcess& child, std::chrono::milliseconds limit,
                         const std::atomic<bool>* stop = nullptr)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!child.hasExited()) {
        if (stop && stop->load())
            return false;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        pollfd exit{child.exitDescriptor(), POLLIN, 0};
        if (exit.fd >= 0)
            ::poll(&exit, 1, 100);
        else
            ::usleep(100 * 1000);
    }
    return true;
}

} // namespace

FfmpegScreenRecorder::FfmpegScreenRecorder(QByteArray displayName, std::function<QString()> ffmpegPath)
    : m_displayName(std::move(displayName))
    , m_ffmpegPath(std::move(ffmpegPath))
{
}

QStringList FfmpegScreenRecorder::arguments(const QByteArray& displayName, const QRect& area, const QString& path)
{
    // H.264 in 4:2:0 wants even sides.
    const int width = std::max(2, area.width() & ~1);
    const int height = std::max(2, area.height() & ~1);
    return {QStringLiteral("-hide_banner"), QStringLiteral("-nostats"), QStringLiteral("-loglevel"),
            QStringLiteral("error"), QStringLiteral("-f"), QStringLiteral("x11grab"), QStringLiteral("-framerate"),
            QStringLiteral("30"), QStringLiteral("-video_size"), QStringLiteral("%1x%2").arg(width).arg(height),
            QStringLiteral("-i"),
            QStringLiteral("%1+%2,%3").arg(QString::fromLocal8Bit(displayName)).arg(area.x()).arg(area.y()),
            QStringLiteral("-c:v"), QStringLiteral("libx264"), QStringLiteral("-pix_fmt"), QStringLiteral("yuv420p"),
            QStringLiteral("-n"), path};
}

Base::Result<int> FfmpegScreenRecorder::record(const QRect& area, const QString& path)
{
    Base::ChildProcess::Launch launch;
    launch.executable = m_ffmpegPath();
    launch.arguments = arguments(m_displayName, area, path);
    launch.input = Base::ChildProcess::Stream::pipe;
    std::unique_ptr<Base::ChildProcess> child = Base::ChildProcess::start(launch);
    if (!child)
        return Base::failure(QStringLiteral("The screen capture tool could not be run."));

    auto stop = std::make_shared<std::atomic<bool>>(false);
    QPointer<QObject> control;
    // The control is a widget: only where the application shows widgets.
    QCoreApplication* application = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (application) {
        QMetaObject::invokeMethod(application, [&control, stop, area] {
            control = RecordingStopControl::show(area, [stop] { stop->store(true); });
        }, Qt::BlockingQueuedConnection);
    }
    ffmpegRecorderAwait(*child, std::chrono::hours(24 * 365), stop.get());
    if (!child->hasExited()) {
        // ffmpeg's own way to finish: "q" on its input writes the trailer.
        if (::write(child->inputDescriptor(), "q", 1) != 1)
            child->signalGroup(SIGINT);
        child->closeInput();
        if (!ffmpegRecorderAwait(*child, std::chrono::seconds(5))) {
            child->signalGroup(SIGINT);
            if (!ffmpegRecorderAwait(*child, std::chrono::seconds(2)))
                child->signalGroup(SIGKILL);
        }
    }
    child->reap();
    if (application) {
        QMetaObject::invokeMethod(application, [control] {
            if (auto* window = qobject_cast<QWidget*>(control.data()))
                window->close();
        });
    }
    return child->status().value_or(1);
}

} // namespace Platform::Linux
