#pragma once

#include "Platform/Clipboard/Pasteboard.h"

#include <QHash>
#include <QMutex>

namespace Platform::Fake {

// A pasteboard whose contents a test sets.
class FakePasteboard : public Pasteboard {
public:
    QList<QUrl> urls() const override
    {
        QMutexLocker locker(&m_mutex);
        return m_urls;
    }
    QByteArray data(const QString& mimeType) const override
    {
        QMutexLocker locker(&m_mutex);
        return m_data.value(mimeType);
    }
    std::optional<QString> text() const override
    {
        QMutexLocker locker(&m_mutex);
        return m_text;
    }

    void clear()
    {
        QMutexLocker locker(&m_mutex);
        m_urls.clear();
        m_data.clear();
        m_text.reset();
    }
    void setUrls(QList<QUrl> urls)
    {
        QMutexLocker locker(&m_mutex);
        m_urls = std::move(urls);
    }
    void setData(const QString& mimeType, QByteArray data)
    {
        QMutexLocker locker(&m_mutex);
        m_data.insert(mimeType, std::move(data));
    }
    void setText(std::optional<QString> text)
    {
        QMutexLocker locker(&m_mutex);
        m_text = std::move(text);
    }

private:
    mutable QMutex m_mutex;
    QList<QUrl> m_urls;
    QHash<QString, QByteArray> m_data;
    std::optional<QString> m_text;
};

} // namespace Platform::Fake
