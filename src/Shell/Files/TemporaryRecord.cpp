#include "Shell/Files/TemporaryRecord.h"

#include "Base/Files/StoreFile.h"
#include "Base/Log/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Shell {

namespace {

// Far above any list of folders the work in hand could record.
constexpr qsizetype largestRecord = 1 << 20;

// Only a regular file of ours, looked at without following a link.
bool removeIfOurs(const QString& folder, const QString& name)
{
    const QByteArray path = QFile::encodeName(folder + QLatin1Char('/') + name);
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) && ::unlink(path.constData()) == 0;
}

} // namespace

TemporaryRecord::TemporaryRecord(const QString& path, IsOurs isOurs)
    : m_store(std::make_unique<Base::StoreFile>(path, largestRecord, Base::Log::files(),
                                                "Record of temporaries unreadable: {}"))
    , m_isOurs(std::move(isOurs))
{
}

TemporaryRecord::~TemporaryRecord() = default;

QStringList TemporaryRecord::readFolders()
{
    const std::optional<QByteArray> bytes = m_store->read();
    if (!bytes)
        return {};
    std::optional<QStringList> folders = foldersIn(*bytes);
    if (!folders) {
        m_store->keepAside(QStringLiteral("it is not a list of folders"));
        return {};
    }
    return *std::move(folders);
}

std::optional<QStringList> TemporaryRecord::foldersIn(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return std::nullopt;
    QStringList folders;
    for (const QJsonValue& value : document.array()) {
        if (value.isString() && QDir::isAbsolutePath(value.toString()))
            folders.append(value.toString());
    }
    return folders;
}

void TemporaryRecord::writeFolders(const QStringList& folders)
{
    if (const auto written = m_store->write(QJsonDocument(QJsonArray::fromStringList(folders)).toJson(QJsonDocument::Compact));
        !written)
        Base::Log::files().error("The record of temporaries could not be written: {}", Base::pub(written.error()));
}

void TemporaryRecord::enter(const QString& folder)
{
    const std::lock_guard guard(m_lock);
    QStringList folders = readFolders();
    folders.append(folder);
    writeFolders(folders);
}

void TemporaryRecord::leave(const QString& folder)
{
    const std::lock_guard guard(m_lock);
    QStringList folders = readFolders();
    folders.removeOne(folder);
    writeFolders(folders);
}

int TemporaryRecord::sweep()
{
    const std::lock_guard guard(m_lock);
    const QStringList folders = readFolders();
    int removed = 0;
    for (const QString& folder : folders) {
        const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& name : names) {
            if (m_isOurs(name) && removeIfOurs(folder, name))
                ++removed;
        }
    }
    if (!folders.isEmpty())
        writeFolders({});
    return removed;
}

} // namespace Shell
