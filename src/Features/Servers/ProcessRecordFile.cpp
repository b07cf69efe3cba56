#include "Features/Servers/ProcessRecordFile.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/StoreFile.h"
#include "Base/Log/Log.h"
#include "Core/Settings/JsonRecords.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace Features::Servers {

namespace {
constexpr qsizetype largestProcessRecordFile = 1024 * 1024;
} // namespace

ProcessRecordFile::ProcessRecordFile(QString directory, const QString& name, const char* unreadable)
    : m_directory(std::move(directory))
    , m_file(std::make_unique<Base::StoreFile>(m_directory + u'/' + name, largestProcessRecordFile,
                                               Base::Log::servers(), unreadable))
{
}

ProcessRecordFile::~ProcessRecordFile() = default;

QString ProcessRecordFile::path() const
{
    return m_file->path();
}

void ProcessRecordFile::setNow(std::function<QDateTime()> now)
{
    m_file->setNow(std::move(now));
}

void ProcessRecordFile::write(const QList<RecordedProcess>& records)
{
    if (records.isEmpty()) {
        remove();
        return;
    }
    QJsonArray array;
    for (const RecordedProcess& record : records)
        array.append(record.toJson());
    Base::ApplicationSupport::createPrivateFolder(m_directory);
    (void)m_file->write(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

void ProcessRecordFile::sweep(const std::function<bool(const RecordedProcess&)>& end, const char* stopped)
{
    if (const std::optional<QByteArray> bytes = m_file->read()) {
        const Base::Result<QList<RecordedProcess>> records = Core::JsonRecords::decodeList<RecordedProcess>(*bytes);
        for (const RecordedProcess& record : records ? *records : QList<RecordedProcess>()) {
            if (end(record))
                Base::Log::servers().notice(stopped);
        }
    }
    remove();
}

void ProcessRecordFile::remove()
{
    QFile::remove(path());
}

} // namespace Features::Servers
