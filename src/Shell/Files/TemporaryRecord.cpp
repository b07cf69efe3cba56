#include "Shell/Files/TemporaryRecord.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Files/StoreFile.h"
#include "Base/Log/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Shell {

namespace {

// Far above any list of folders the work in hand could record.
constexpr qsizetype largestRecord = 1 << 20;

// The recorded folder itself, never a link put in its place: what is
// removed is looked up relative to it, so no swap of the path meanwhile can
// send the sweep elsewhere.
Base::FileDescriptor openRecordedFolder(const QString& folder)
{
    return Base::FileDescriptor(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// The names in an open folder, read in full before anything goes.
QList<QByteArray> recordedFolderNames(int folder)
{
    QList<QByteArray> names;
    Base::FileDescriptor copy(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    DIR* stream = copy.isValid() ? ::fdopendir(copy.get()) : nullptr;
    if (!stream)
        return names;
    copy.release(); // the stream owns it now
    while (const dirent* entry = ::readdir(stream)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(stream);
    return names;
}

// Only a regular file of ours, looked at without following a link.
bool removeIfOurs(int folder, const QByteArray& name)
{
    struct stat status {};
    return ::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode)
        && ::unlinkat(folder, name.constData(), 0) == 0;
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
        // A path from the root only: Qt takes ":/…" for absolute too, the kernel
        // reads it against the working folder.
        if (value.isString() && value.toString().startsWith(u'/'))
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
        const Base::FileDescriptor opened = openRecordedFolder(folder);
        if (!opened.isValid())
            continue;
        for (const QByteArray& name : recordedFolderNames(opened.get())) {
            if (m_isOurs(QFile::decodeName(name)) && removeIfOurs(opened.get(), name))
                ++removed;
        }
    }
    if (!folders.isEmpty())
        writeFolders({});
    return removed;
}

} // namespace Shell
