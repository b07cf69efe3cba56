#include "Platform/Clipboard/LinuxPasteboard.h"

#include "Base/Log/Log.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSemaphore>
#include <QThread>

#include <memory>

namespace Platform::Linux {

namespace {

const QString plainText = QStringLiteral("text/plain");
const QString plainTextUtf8 = QStringLiteral("text/plain;charset=utf-8");

} // namespace

LinuxPasteboard::LinuxPasteboard(int deadlineMs, Source source)
    : m_deadlineMs(deadlineMs)
    , m_source(source)
{
}

template <typename T> T LinuxPasteboard::onGuiThread(std::function<T(const QMimeData&)> read) const
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return T{};
    const QClipboard::Mode mode = m_source == Source::primarySelection ? QClipboard::Selection : QClipboard::Clipboard;
    auto readNow = [read = std::move(read), mode]() -> T {
        // Where the desktop has no PRIMARY selection Qt answers nothing.
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData(mode);
        return mime ? read(*mime) : T{};
    };
    if (QThread::currentThread() == application->thread())
        return readNow();

    // Shared, so that a read finishing after our deadline writes into memory
    // that still exists.
    struct Handoff {
        QSemaphore done;
        T result{};
    };
    auto handoff = std::make_shared<Handoff>();
    QMetaObject::invokeMethod(
        application,
        [handoff, readNow] {
            handoff->result = readNow();
            handoff->done.release();
        },
        Qt::QueuedConnection);
    if (!handoff->done.tryAcquire(1, m_deadlineMs)) {
        Base::Log::clipboard().notice("The clipboard was not read within {} ms", Base::pub(m_deadlineMs));
        return T{};
    }
    return std::move(handoff->result);
}

QList<QUrl> LinuxPasteboard::urls() const
{
    return onGuiThread<QList<QUrl>>([](const QMimeData& mime) { return mime.hasUrls() ? mime.urls() : QList<QUrl>(); });
}

QByteArray LinuxPasteboard::data(const QString& mimeType) const
{
    return onGuiThread<QByteArray>([mimeType](const QMimeData& mime) { return mime.data(mimeType); });
}

std::optional<QString> LinuxPasteboard::text() const
{
    // QMimeData::hasText also answers true for a list of URLs; only real
    // plain text counts here.
    return onGuiThread<std::optional<QString>>([](const QMimeData& mime) -> std::optional<QString> {
        if (!mime.hasFormat(plainText) && !mime.hasFormat(plainTextUtf8))
            return std::nullopt;
        return mime.text();
    });
}

} // namespace Platform::Linux
