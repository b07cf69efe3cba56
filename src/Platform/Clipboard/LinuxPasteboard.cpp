#include "Platform/Clipboard/LinuxPasteboard.h"

#include "Base/Log/Log.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSemaphore>
#include <QThread>
#include <QVariant>

#include <memory>
#include <utility>

namespace Platform::Linux {

namespace {

const QString plainText = QStringLiteral("text/plain");
const QString plainTextUtf8 = QStringLiteral("text/plain;charset=utf-8");

QClipboard::Mode clipboardMode(LinuxPasteboard::Source source)
{
    return source == LinuxPasteboard::Source::primarySelection ? QClipboard::Selection : QClipboard::Clipboard;
}

// QMimeData::hasText also answers true for a list of URLs; only real plain
// text counts here.
std::optional<QString> plainTextOf(const QMimeData& mime)
{
    if (!mime.hasFormat(plainText) && !mime.hasFormat(plainTextUtf8))
        return std::nullopt;
    return mime.text();
}

} // namespace

LinuxPasteboard::LinuxPasteboard(int deadlineMs, Source source)
    : m_deadlineMs(deadlineMs)
    , m_source(source)
{
    countChanges();
}

void LinuxPasteboard::countChanges()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    // Made on whichever thread asked first; counted and told on the GUI thread.
    moveToThread(application->thread());
    auto connectNow = [this, counted = clipboardMode(m_source)] {
        connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this, counted](QClipboard::Mode mode) {
            if (mode != counted)
                return;
            ++m_changes;
            emit changed();
        });
    };
    if (QThread::currentThread() == application->thread())
        connectNow();
    else
        QMetaObject::invokeMethod(this, connectNow, Qt::QueuedConnection);
}

void LinuxPasteboard::runOnGuiThread(std::function<void()> work) const
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    if (QThread::currentThread() == application->thread()) {
        work();
        return;
    }
    auto done = std::make_shared<QSemaphore>();
    QMetaObject::invokeMethod(
        application,
        [done, work = std::move(work)] {
            work();
            done->release();
        },
        Qt::QueuedConnection);
    if (!done->tryAcquire(1, m_deadlineMs))
        Base::Log::clipboard().notice("The clipboard was not written within {} ms", Base::pub(m_deadlineMs));
}

template <typename T> T LinuxPasteboard::onGuiThread(std::function<T(const QMimeData&)> read) const
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return T{};
    const QClipboard::Mode mode = clipboardMode(m_source);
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

PasteboardReading LinuxPasteboard::read(const std::function<bool(const QStringList& types)>& contentsWanted) const
{
    return onGuiThread<PasteboardReading>([contentsWanted](const QMimeData& mime) {
        PasteboardReading reading{mime.formats(), std::nullopt};
        if (!contentsWanted(reading.types))
            return reading;
        reading.contents = PasteboardContents::firstOf(
            [&mime] { return mime.hasUrls() ? mime.urls() : QList<QUrl>(); },
            [&mime](const QString& mimeType) { return mime.data(mimeType); }, [&mime] { return plainTextOf(mime); });
        return reading;
    });
}

QByteArray LinuxPasteboard::data(const QString& mimeType) const
{
    return onGuiThread<QByteArray>([mimeType](const QMimeData& mime) { return mime.data(mimeType); });
}

std::optional<QString> LinuxPasteboard::text() const
{
    return onGuiThread<std::optional<QString>>(plainTextOf);
}

} // namespace Platform::Linux

namespace Platform::Linux {

namespace {

void replaceClipboardWith(QMimeData* mime, QClipboard::Mode mode)
{
    QGuiApplication::clipboard()->setMimeData(mime, mode);
}

// Qt's own in-process form of an image, made again from image/png on a read.
const QString qtImageFormat = QStringLiteral("application/x-qt-image");

// Contents that tell, once, when a reader first takes their text. The news
// is queued: the clipboard may be replaced only after the reader's request
// has been answered.
class FetchWatchingMimeData : public QMimeData {
public:
    explicit FetchWatchingMimeData(std::function<void()> fetched) : m_fetched(std::move(fetched)) {}

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override
    {
        if (m_fetched && mimeType.startsWith(QLatin1String("text/plain")))
            QMetaObject::invokeMethod(QCoreApplication::instance(), std::exchange(m_fetched, {}), Qt::QueuedConnection);
        return QMimeData::retrieveData(mimeType, type);
    }

private:
    mutable std::function<void()> m_fetched;
};

} // namespace

qint64 LinuxPasteboard::changeCount() const
{
    return m_changes.load();
}

void LinuxPasteboard::writeText(const QString& text, bool concealed)
{
    runOnGuiThread([text, concealed, mode = clipboardMode(m_source)] {
        auto* mime = new QMimeData;
        mime->setText(text);
        if (concealed) {
            mime->setData(QStringLiteral("org.nspasteboard.ConcealedType"), QByteArray());
            mime->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
        }
        replaceClipboardWith(mime, mode);
    });
}

void LinuxPasteboard::writeImage(const QByteArray& png)
{
    runOnGuiThread([png, mode = clipboardMode(m_source)] {
        auto* mime = new QMimeData;
        mime->setImageData(QImage::fromData(png, "PNG"));
        mime->setData(QStringLiteral("image/png"), png);
        replaceClipboardWith(mime, mode);
    });
}

bool LinuxPasteboard::writeFiles(const QStringList& paths)
{
    if (paths.isEmpty())
        return false;
    QList<QUrl> urls;
    QByteArray copiedFiles = QByteArrayLiteral("copy");
    for (const QString& path : paths) {
        const QUrl url = QUrl::fromLocalFile(path);
        urls.append(url);
        copiedFiles += '\n' + url.toEncoded();
    }
    auto written = std::make_shared<std::atomic<bool>>(false);
    runOnGuiThread([written, urls, copiedFiles, mode = clipboardMode(m_source)] {
        auto* mime = new QMimeData;
        mime->setUrls(urls);
        mime->setData(QStringLiteral("x-special/gnome-copied-files"), copiedFiles);
        replaceClipboardWith(mime, mode);
        *written = true;
    });
    return *written;
}

PasteboardSnapshot LinuxPasteboard::snapshot() const
{
    return onGuiThread<PasteboardSnapshot>([](const QMimeData& mime) {
        PasteboardSnapshot snapshot;
        for (const QString& format : mime.formats())
            if (format != qtImageFormat)
                snapshot.items.append({format, mime.data(format)});
        return snapshot;
    });
}

void LinuxPasteboard::restore(const PasteboardSnapshot& snapshot)
{
    if (snapshot.isEmpty()) {
        clear();
        return;
    }
    runOnGuiThread([snapshot, mode = clipboardMode(m_source)] {
        auto* mime = new QMimeData;
        for (const auto& [format, bytes] : snapshot.items)
            mime->setData(format, bytes);
        replaceClipboardWith(mime, mode);
    });
}

void LinuxPasteboard::writeTransientText(const QString& text, std::function<void()> fetched)
{
    runOnGuiThread([text, fetched = std::move(fetched), mode = clipboardMode(m_source)] {
        auto* mime = new FetchWatchingMimeData(fetched);
        mime->setText(text);
        mime->setData(QStringLiteral("org.nspasteboard.TransientType"), QByteArray());
        mime->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
        replaceClipboardWith(mime, mode);
    });
}

void LinuxPasteboard::clear()
{
    runOnGuiThread([mode = clipboardMode(m_source)] { QGuiApplication::clipboard()->clear(mode); });
}

} // namespace Platform::Linux
