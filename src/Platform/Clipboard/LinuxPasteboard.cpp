#include "Platform/Clipboard/LinuxPasteboard.h"

#include "Base/Log/Log.h"
#include "Base/Threads/SerialQueue.h"
#include "Platform/Clipboard/XSelectionReader.h"

#include <QClipboard>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QSemaphore>
#include <QThread>

#include <limits>
#include <memory>
#include <utility>

#include <unistd.h>

namespace Platform::Linux {

namespace {

const QString plainText = QStringLiteral("text/plain");
const QString plainTextUtf8 = QStringLiteral("text/plain;charset=utf-8");

QClipboard::Mode clipboardMode(LinuxPasteboard::Source source)
{
    return source == LinuxPasteboard::Source::primarySelection ? QClipboard::Selection : QClipboard::Clipboard;
}

// The MIME types a selection's targets stand for, as Qt names them: the
// text targets are "text/plain", the selection's own protocol targets none.
QStringList mimeTypesOfTargets(const QList<QByteArray>& targets)
{
    static const QList<QByteArray> protocol{"TARGETS", "MULTIPLE", "TIMESTAMP", "SAVE_TARGETS", "DELETE", "INCR"};
    static const QList<QByteArray> plainTargets{"UTF8_STRING", "STRING", "TEXT", "COMPOUND_TEXT"};
    QStringList types;
    for (const QByteArray& target : targets) {
        if (protocol.contains(target))
            continue;
        const QString type = plainTargets.contains(target) ? plainText : QString::fromUtf8(target);
        if (!types.contains(type))
            types.append(type);
    }
    return types;
}

// The longest file list an offer takes, in bytes.
constexpr qint64 longestListedFiles = 64 * 1024;

QList<QUrl> urlsOfUriList(const QByteArray& list)
{
    QList<QUrl> urls;
    for (const QByteArray& line : list.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (!trimmed.isEmpty() && !trimmed.startsWith('#'))
            urls.append(QUrl::fromEncoded(trimmed));
    }
    return urls;
}

using Fetch = std::function<std::optional<QByteArray>(const QByteArray& target)>;

// The text the owner offers, in the order of the targets that say the most.
std::optional<QString> textOverX(const Fetch& fetched)
{
    for (const char* target : {"UTF8_STRING", "text/plain;charset=utf-8", "text/plain"})
        if (const std::optional<QByteArray> bytes = fetched(target))
            return QString::fromUtf8(*bytes);
    if (const std::optional<QByteArray> bytes = fetched(QByteArrayLiteral("STRING")))
        return QString::fromLatin1(*bytes);
    return std::nullopt;
}

// One read over a connection of our own, in the payload's order. The first
// value over its limit ends the read: nothing after it is fetched.
PasteboardReading readingOverX(XSelectionReader& reader, qint64 textBytes, qint64 imageBytes,
                               const std::function<bool(const QStringList& types)>& contentsWanted)
{
    const QList<QByteArray> targets = reader.targets();
    PasteboardReading reading{mimeTypesOfTargets(targets), std::nullopt};
    if (targets.isEmpty() || !contentsWanted(reading.types))
        return reading;
    const auto fetched = [&](const QByteArray& target, qint64 limit) -> std::optional<QByteArray> {
        if (reading.tooLarge || !targets.contains(target))
            return std::nullopt;
        XSelectionReader::Transfer transfer = reader.fetch(target, limit);
        reading.tooLarge = transfer.outcome == XSelectionReader::Transfer::Outcome::tooLarge;
        if (transfer.outcome != XSelectionReader::Transfer::Outcome::received)
            return std::nullopt;
        return std::move(transfer.bytes);
    };
    reading.contents = PasteboardContents::firstOf(
        [&] {
            const std::optional<QByteArray> list = fetched(QByteArrayLiteral("text/uri-list"), textBytes);
            return list ? urlsOfUriList(*list) : QList<QUrl>();
        },
        [&](const QString& mimeType) { return fetched(mimeType.toUtf8(), imageBytes).value_or(QByteArray()); },
        [&] { return textOverX([&](const QByteArray& target) { return fetched(target, textBytes); }); });
    if (reading.tooLarge)
        reading.contents.reset();
    return reading;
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

LinuxPasteboard::LinuxPasteboard(int deadlineMs, Source source, QByteArray xDisplay)
    : m_deadlineMs(deadlineMs)
    , m_source(source)
    , m_xDisplay(std::move(xDisplay))
    , m_offerQueue(std::make_unique<Base::SerialQueue>(QStringLiteral("com.tessary.clipboard-offer")))
{
    countChanges();
}

LinuxPasteboard::~LinuxPasteboard()
{
    // An owner that does not answer must not hold the queue's end.
    m_readsStopped->store(true);
}

void LinuxPasteboard::countChanges()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return;
    // Made on whichever thread asked first; counted and told on the GUI thread.
    moveToThread(application->thread());
    m_announces = true;
    auto connectNow = [this, counted = clipboardMode(m_source)] {
        connect(QGuiApplication::clipboard(), &QClipboard::changed, this, [this, counted](QClipboard::Mode mode) {
            if (mode != counted)
                return;
            // Before the count: a reader that sees the change sees who made it.
            QClipboard* clipboard = QGuiApplication::clipboard();
            m_ours = mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
            learnOffer(m_ours);
            ++m_changes;
            emit changed();
        });
        // What another program copied before we started.
        learnOffer(false);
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
    // In slices, so that a quit does not wait out the deadline.
    QElapsedTimer waited;
    waited.start();
    while (!handoff->done.tryAcquire(1, 50)) {
        if (m_readsStopped->load())
            return T{};
        if (waited.hasExpired(m_deadlineMs)) {
            Base::Log::clipboard().notice("The clipboard was not read within {} ms", Base::pub(m_deadlineMs));
            return T{};
        }
    }
    return std::move(handoff->result);
}

void LinuxPasteboard::stopReads()
{
    m_readsStopped->store(true);
}

void LinuxPasteboard::limitReads(qsizetype longestText, qint64 largestImage)
{
    m_longestText = longestText;
    m_largestImage = largestImage;
}

PasteboardReading LinuxPasteboard::read(const std::function<bool(const QStringList& types)>& contentsWanted) const
{
    const quint64 generation = m_offerGeneration;
    if (std::optional<PasteboardReading> reading = readOverOwnConnection(contentsWanted)) {
        if (reading->contents && reading->contents->textValue())
            keepReadText(generation, reading->types, *reading->contents->textValue());
        return std::move(*reading);
    }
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

std::unique_ptr<XSelectionReader> LinuxPasteboard::ownConnectionReader() const
{
    auto* application = QCoreApplication::instance();
    if (m_xDisplay.isEmpty()
        && (!application || QThread::currentThread() == application->thread()
            || QGuiApplication::platformName() != QLatin1String("xcb")))
        return nullptr;
    const QByteArray selection = m_source == Source::clipboard ? QByteArrayLiteral("CLIPBOARD") : QByteArrayLiteral("PRIMARY");
    return XSelectionReader::open(m_xDisplay, selection, m_deadlineMs, m_readsStopped);
}

std::optional<PasteboardReading> LinuxPasteboard::readOverOwnConnection(
    const std::function<bool(const QStringList& types)>& contentsWanted) const
{
    std::unique_ptr<XSelectionReader> reader = ownConnectionReader();
    if (!reader)
        return std::nullopt;
    constexpr qint64 unbounded = std::numeric_limits<qint64>::max();
    const qint64 longestText = m_longestText;
    const qint64 largestImage = m_largestImage;
    // Each UTF-16 code unit takes at most three bytes of UTF-8.
    return readingOverX(*reader, longestText > 0 ? 3 * longestText : unbounded,
                        largestImage > 0 ? largestImage : unbounded, contentsWanted);
}

PasteboardOffer LinuxPasteboard::offer() const
{
    // The first ask of PRIMARY starts the learning, on the GUI thread.
    if (!m_offerAsked.exchange(true) && m_source == Source::primarySelection)
        QMetaObject::invokeMethod(const_cast<LinuxPasteboard*>(this), [this] { learnOffer(m_ours); }, Qt::QueuedConnection);
    QMutexLocker lock(&m_offerMutex);
    PasteboardOffer offered = m_offer;
    if (!offered.text && m_readText && m_readText->first == m_offerGeneration)
        offered.text = m_readText->second;
    return offered;
}

void LinuxPasteboard::setOffer(PasteboardOffer offer) const
{
    QMutexLocker lock(&m_offerMutex);
    m_offer = std::move(offer);
}

void LinuxPasteboard::keepReadText(quint64 generation, const QStringList& types, const QString& text) const
{
    if (!PasteboardOffer::keepsText(types, text))
        return;
    QMutexLocker lock(&m_offerMutex);
    // Read for a change since told of is no text of the offer now.
    if (generation == m_offerGeneration)
        m_readText = {generation, text};
}

void LinuxPasteboard::learnOffer(bool ours) const
{
    const quint64 generation = ++m_offerGeneration;
    if (m_source == Source::primarySelection && !m_offerAsked)
        return;
    if (ours) {
        setOffer(m_ownOffer);
        return;
    }
    // Unknown until the owner says: nothing is taken for offered meanwhile.
    setOffer({});
    m_offerQueue->async([this, generation] {
        // A later change asks afresh.
        if (generation != m_offerGeneration)
            return;
        std::unique_ptr<XSelectionReader> reader = ownConnectionReader();
        if (!reader)
            return;
        // The types and a copied file list only: the text is kept from the
        // first read of this change that takes it (the history's, mostly), so
        // a copy is handed over once.
        const QList<QByteArray> targets = reader->targets();
        PasteboardOffer offered{mimeTypesOfTargets(targets), {}, std::nullopt};
        if (targets.contains(QByteArrayLiteral("text/uri-list"))) {
            XSelectionReader::Transfer list = reader->fetch(QByteArrayLiteral("text/uri-list"), longestListedFiles);
            if (list.outcome == XSelectionReader::Transfer::Outcome::received) {
                for (const QUrl& url : urlsOfUriList(list.bytes)) {
                    if (url.isLocalFile())
                        offered.files.append(url.toLocalFile());
                }
            }
        }
        QMetaObject::invokeMethod(const_cast<LinuxPasteboard*>(this), [this, generation, offered = std::move(offered)]() mutable {
            if (generation == m_offerGeneration)
                setOffer(std::move(offered));
        }, Qt::QueuedConnection);
    });
}

void LinuxPasteboard::replaceWith(QMimeData* mime, int mode)
{
    PasteboardOffer written{mime->formats(), {}, std::nullopt};
    if (const std::optional<QString> text = plainTextOf(*mime); text && PasteboardOffer::keepsText(written.types, *text))
        written.text = text;
    for (const QUrl& url : mime->urls()) {
        if (url.isLocalFile())
            written.files.append(url.toLocalFile());
    }
    m_ownOffer = std::move(written);
    QGuiApplication::clipboard()->setMimeData(mime, QClipboard::Mode(mode));
}

std::optional<PasteboardHolder> LinuxPasteboard::holder() const
{
    if (m_ours)
        return PasteboardHolder{true, std::nullopt};
    std::unique_ptr<XSelectionReader> reader = ownConnectionReader();
    const std::optional<XSelectionReader::Owner> owner = reader ? reader->owner() : std::nullopt;
    if (!owner)
        return std::nullopt;
    if (owner->pid && *owner->pid == qint32(::getpid()))
        return PasteboardHolder{true, std::nullopt};
    AppIdentity::Owner named{owner->instance, owner->windowClass, {}};
    if (owner->pid)
        named.executable = QFileInfo(QStringLiteral("/proc/%1/exe").arg(*owner->pid)).symLinkTarget().section(u'/', -1);
    const QString key = named.instance + u'\n' + named.windowClass + u'\n' + named.executable;
    QMutexLocker lock(&m_identitiesMutex);
    auto known = m_identities.constFind(key);
    if (known == m_identities.cend())
        known = m_identities.insert(key, AppIdentity::of(named, AppIdentity::applicationFolders()));
    return PasteboardHolder{false, *known};
}

QByteArray LinuxPasteboard::data(const QString& mimeType) const
{
    if (std::unique_ptr<XSelectionReader> reader = ownConnectionReader()) {
        const qint64 largestImage = m_largestImage;
        XSelectionReader::Transfer transfer
            = reader->fetch(mimeType.toUtf8(), largestImage > 0 ? largestImage : std::numeric_limits<qint64>::max());
        return transfer.outcome == XSelectionReader::Transfer::Outcome::received ? std::move(transfer.bytes) : QByteArray();
    }
    return onGuiThread<QByteArray>([mimeType](const QMimeData& mime) { return mime.data(mimeType); });
}

std::optional<QString> LinuxPasteboard::text() const
{
    // Off the GUI thread the owner is asked directly, as for read(). On it,
    // Qt answers: the owner may be this very thread, which cannot answer
    // while it waits.
    auto* application = QCoreApplication::instance();
    const bool isGuiThread = application && QThread::currentThread() == application->thread();
    if (std::unique_ptr<XSelectionReader> reader = isGuiThread ? nullptr : ownConnectionReader()) {
        const quint64 generation = m_offerGeneration;
        const QList<QByteArray> targets = reader->targets();
        const qint64 longestText = m_longestText;
        const qint64 limit = longestText > 0 ? 3 * longestText : std::numeric_limits<qint64>::max();
        std::optional<QString> text = textOverX([&](const QByteArray& target) -> std::optional<QByteArray> {
            if (!targets.contains(target))
                return std::nullopt;
            XSelectionReader::Transfer transfer = reader->fetch(target, limit);
            if (transfer.outcome != XSelectionReader::Transfer::Outcome::received)
                return std::nullopt;
            return std::move(transfer.bytes);
        });
        if (text)
            keepReadText(generation, mimeTypesOfTargets(targets), *text);
        return text;
    }
    return onGuiThread<std::optional<QString>>(plainTextOf);
}

qint64 LinuxPasteboard::changeCount() const
{
    return m_changes.load();
}

void LinuxPasteboard::writeText(const QString& text, bool concealed)
{
    runOnGuiThread([this, text, concealed, mode = clipboardMode(m_source)] {
        auto* mime = new QMimeData;
        mime->setText(text);
        if (concealed) {
            mime->setData(QStringLiteral("org.nspasteboard.ConcealedType"), QByteArray());
            mime->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
        }
        replaceWith(mime, int(mode));
    });
}

void LinuxPasteboard::writeImage(const QByteArray& png)
{
    runOnGuiThread([this, png, mode = clipboardMode(m_source)] {
        auto* mime = new QMimeData;
        mime->setImageData(QImage::fromData(png, "PNG"));
        mime->setData(QStringLiteral("image/png"), png);
        replaceWith(mime, int(mode));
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
    runOnGuiThread([this, written, urls, copiedFiles, mode = clipboardMode(m_source)] {
        auto* mime = new QMimeData;
        mime->setUrls(urls);
        mime->setData(QStringLiteral("x-special/gnome-copied-files"), copiedFiles);
        replaceWith(mime, int(mode));
        *written = true;
    });
    return *written;
}

void LinuxPasteboard::restore(const PasteboardSnapshot& snapshot)
{
    if (snapshot.isEmpty()) {
        clear();
        return;
    }
    runOnGuiThread([this, snapshot, mode = clipboardMode(m_source)] {
        auto* mime = new QMimeData;
        for (const auto& [format, bytes] : snapshot.items)
            mime->setData(format, bytes);
        replaceWith(mime, int(mode));
    });
}

void LinuxPasteboard::clear()
{
    runOnGuiThread([this, mode = clipboardMode(m_source)] {
        m_ownOffer = {};
        QGuiApplication::clipboard()->clear(mode);
    });
}

} // namespace Platform::Linux
