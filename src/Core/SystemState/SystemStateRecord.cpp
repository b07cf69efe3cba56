#include "Core/SystemState/SystemStateRecord.h"

#include "Base/Log/Log.h"

#include <QJsonDocument>

#include <mutex>

namespace Core {

namespace {

constexpr qsizetype largestStateRecord = 4 * 1024 * 1024;

std::mutex& systemStateLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

SystemStateRecord::SystemStateRecord(QString path)
    : m_file(std::move(path), largestStateRecord, Base::Log::system(), "System state record unreadable: {}")
{
}

QJsonObject SystemStateRecord::load()
{
    const std::optional<QByteArray> bytes = m_file.read();
    if (!bytes || bytes->isEmpty())
        return {};
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(*bytes, &error);
    if (!document.isObject()) {
        m_file.keepAside(error.errorString());
        return {};
    }
    return document.object();
}

QJsonObject SystemStateRecord::read(const QString& area)
{
    const std::lock_guard lock(systemStateLock());
    return load().value(area).toObject();
}

bool SystemStateRecord::write(const QString& area, const QJsonObject& record)
{
    const std::lock_guard lock(systemStateLock());
    QJsonObject whole = load();
    if (m_file.isWritingRefused())
        return false;
    if (record.isEmpty() && !whole.contains(area))
        return true;
    if (record.isEmpty())
        whole.remove(area);
    else
        whole.insert(area, record);
    const Base::Result<void> written = m_file.write(QJsonDocument(whole).toJson(QJsonDocument::Compact));
    if (!written) {
        Base::Log::system().error("System state record not saved: {}", Base::pub(written.error()));
        return false;
    }
    return true;
}

} // namespace Core
