#pragma once

#include "Platform/Clipboard/Pasteboard.h"

#include <QHash>
#include <QMutex>

#include <functional>

namespace Platform::Fake {

// A pasteboard whose contents a test sets. Every change, a test's setter
// included, grows the change count as a real copy would.
class FakePasteboard : public Pasteboard {
public:
    QList<QUrl> urls() const override
    {
        beforeRead();
        QMutexLocker locker(&m_mutex);
        return m_urls;
    }
    QByteArray data(const QString& mimeType) const override
    {
        beforeRead();
        QMutexLocker locker(&m_mutex);
        return m_data.value(mimeType);
    }
    std::optional<QString> text() const override
    {
        beforeRead();
        QMutexLocker locker(&m_mutex);
        return m_text;
    }
    qint64 changeCount() const override
    {
        QMutexLocker locker(&m_mutex);
        return m_changeCount;
    }
    QStringList types() const override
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
        if (concealed)
            setData(QStringLiteral("x-kde-passwordManagerHint"), "secret");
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
    std::function<void()> m_beforeRead;
};

} // namespace Platform::Fake
