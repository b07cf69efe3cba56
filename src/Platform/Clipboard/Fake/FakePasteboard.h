#pragma once

#include "Platform/Clipboard/Pasteboard.h"

#include <QHash>
#include <QMutex>

#include <functional>

namespace Platform::Fake {

// A pasteboard whose contents a test sets. Every change, a test's setter
// included, grows the change count as a real copy would; none is told as
// `changed` unless the test emits it, as on a desktop that tells nothing.
class FakePasteboard : public Pasteboard {
public:
    PasteboardReading read(const std::function<bool(const QStringList& types)>& contentsWanted) const override
    {
        beforeRead();
        PasteboardReading reading{types(), std::nullopt};
        if (!contentsWanted(reading.types))
            return reading;
        {
            QMutexLocker locker(&m_mutex);
            ++m_contentReads;
        }
        reading.contents = PasteboardContents::firstOf([this] { return urls(); },
                                                       [this](const QString& mimeType) { return data(mimeType); },
                                                       [this] { return takeText(); });
        return reading;
    }
    std::optional<QString> text() const override
    {
        beforeRead();
        return takeText();
    }
    // Known at once, as after a change whose text the platform has already
    // read, and keeps where it keeps a text.
    PasteboardOffer offer() const override
    {
        PasteboardOffer offered{types(), {}, std::nullopt};
        for (const QUrl& url : urls()) {
            if (url.isLocalFile())
                offered.files.append(url.toLocalFile());
        }
        QMutexLocker locker(&m_mutex);
        if (m_text && PasteboardOffer::keepsText(offered.types, *m_text))
            offered.text = m_text;
        return offered;
    }
    std::optional<PasteboardHolder> holder() const override
    {
        QMutexLocker locker(&m_mutex);
        return m_holder;
    }
    // Who holds the contents, as a desktop that tells would say.
    void setHolder(const std::optional<PasteboardHolder>& holder)
    {
        QMutexLocker locker(&m_mutex);
        m_holder = holder;
    }
    qint64 changeCount() const override
    {
        QMutexLocker locker(&m_mutex);
        return m_changeCount;
    }
    // Says it tells every change; the test still emits `changed` itself.
    bool announcesChanges() const override { return m_announces; }
    void setAnnouncesChanges(bool announces) { m_announces = announces; }
    // How many reads went past the types to the contents.
    int contentReads() const
    {
        QMutexLocker locker(&m_mutex);
        return m_contentReads;
    }

    QList<QUrl> urls() const
    {
        QMutexLocker locker(&m_mutex);
        return m_urls;
    }
    QByteArray data(const QString& mimeType) const override
    {
        QMutexLocker locker(&m_mutex);
        if (mimeType == QLatin1String("text/uri-list") && !m_urls.isEmpty())
            return uriList();
        return m_data.value(mimeType);
    }
    QStringList types() const
    {
        QMutexLocker locker(&m_mutex);
        QStringList types = m_data.keys();
        if (m_text)
            types.append(QStringLiteral("text/plain"));
        if (!m_urls.isEmpty())
            types.append(QStringLiteral("text/uri-list"));
        return types;
    }

    void writeText(const QString& text, bool concealed = false) override
    {
        clear();
        setText(text);
        if (concealed) {
            setData(QStringLiteral("org.nspasteboard.ConcealedType"), {});
            setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
        }
    }
    void writeImage(const QByteArray& png) override
    {
        clear();
        setData(QStringLiteral("image/png"), png);
    }
    bool writeFiles(const QStringList& paths) override
    {
        clear();
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        setUrls(urls);
        return true;
    }
    void clear() override
    {
        QMutexLocker locker(&m_mutex);
        m_urls.clear();
        m_data.clear();
        m_text.reset();
        ++m_changeCount;
    }

    void restore(const PasteboardSnapshot& snapshot) override
    {
        clear();
        for (const auto& [type, bytes] : snapshot.items) {
            if (type == QLatin1String("text/plain")) {
                setText(QString::fromUtf8(bytes));
            } else if (type == QLatin1String("text/uri-list")) {
                QList<QUrl> urls;
                for (const QByteArray& line : bytes.split('\n'))
                    if (!line.trimmed().isEmpty())
                        urls.append(QUrl::fromEncoded(line.trimmed()));
                setUrls(urls);
            } else {
                setData(type, bytes);
            }
        }
        ++m_restores;
    }
    // How often `restore` ran.
    int restores() const { return m_restores; }

    void setUrls(QList<QUrl> urls)
    {
        QMutexLocker locker(&m_mutex);
        m_urls = std::move(urls);
        ++m_changeCount;
    }
    void setData(const QString& mimeType, QByteArray data)
    {
        QMutexLocker locker(&m_mutex);
        m_data.insert(mimeType, std::move(data));
        ++m_changeCount;
    }
    void setText(std::optional<QString> text)
    {
        QMutexLocker locker(&m_mutex);
        m_text = std::move(text);
        ++m_changeCount;
    }
    // Runs before every read of the contents, on the reading thread: a test
    // holds a read there to play an owner that never answers.
    void setBeforeRead(std::function<void()> hook)
    {
        QMutexLocker locker(&m_mutex);
        m_beforeRead = std::move(hook);
    }

private:
    // The copied addresses as a uri-list offers them; the mutex is held.
    QByteArray uriList() const
    {
        QByteArray list;
        for (const QUrl& url : m_urls)
            list += url.toEncoded() + "\r\n";
        return list;
    }
    std::optional<QString> takeText() const
    {
        QMutexLocker locker(&m_mutex);
        return m_text;
    }
    void beforeRead() const
    {
        std::function<void()> hook;
        {
            QMutexLocker locker(&m_mutex);
            hook = m_beforeRead;
        }
        if (hook)
            hook();
    }

    mutable QMutex m_mutex;
    QList<QUrl> m_urls;
    QHash<QString, QByteArray> m_data;
    std::optional<QString> m_text;
    qint64 m_changeCount = 0;
    bool m_announces = false;
    std::optional<PasteboardHolder> m_holder;
    std::function<void()> m_beforeRead;
    int m_restores = 0;
    mutable int m_contentReads = 0;
};

} // namespace Platform::Fake
