#include "Base/Files/AtomicFile.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/SystemError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Base {

namespace {

void syncFolder(const QByteArray& folder)
{
    const FileDescriptor descriptor(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (descriptor.isValid())
        ::fsync(descriptor.get());
}

Failure fileFailure(int error)
{
    return failure(systemErrorText(error));
}

bool renameWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    return ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0;
}

// Where a store's bytes really live: a settings file kept by a dotfile
// manager is often a link, which must stay one and keep getting the changes.
// The target need not exist yet; a loop of links resolves to its last step
// and fails there.
QString followLinks(const QString& path)
{
    constexpr int mostLinks = 40;
    QString current = path;
    for (int step = 0; step < mostLinks; ++step) {
        std::array<char, 4096> target{};
        const ssize_t length = ::readlink(QFile::encodeName(current).constData(), target.data(), target.size());
        if (length <= 0 || size_t(length) >= target.size())
            return current;
        const QString next = QFile::decodeName(QByteArray(target.data(), qsizetype(length)));
        current = QDir::isAbsolutePath(next) ? next : QFileInfo(current).absolutePath() + u'/' + next;
    }
    return current;
}

bool isOurRegularFile(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode)
        && status.st_uid == ::geteuid();
}

} // namespace

Result<void> AtomicFile::write(const QString& linkOrPath, const QByteArray& data, int permissions)
{
    const QString path = followLinks(linkOrPath);
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    // mkstemp creates the file with mode 0600 before a byte is written.
    FileDescriptor descriptor(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!descriptor.isValid())
        return fileFailure(errno);
    // The first error is the reason; cleaning up must not overwrite it.
    int error = 0;
    if (::fchmod(descriptor.get(), mode_t(permissions)) != 0 || !FileDescriptor::writeAll(descriptor.get(), data)
        || ::fsync(descriptor.get()) != 0)
        error = errno;
    if (!descriptor.close() && error == 0)
        error = errno;
    if (error == 0 && ::rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.constData());
        return fileFailure(error);
    }
    syncFolder(QFile::encodeName(QFileInfo(path).absolutePath()));
    return {};
}

void AtomicFile::removeStaleTemporaries(const QString& linkOrPath)
{
    const QFileInfo file(followLinks(linkOrPath));
    // mkstemp's six characters, after the store's own name.
    const QRegularExpression temporary(QStringLiteral("^") + QRegularExpression::escape(file.fileName())
                                       + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QDir folder = file.absoluteDir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString candidate = folder.filePath(name);
        if (temporary.match(name).hasMatch() && isOurRegularFile(candidate))
            ::unlink(QFile::encodeName(candidate).constData());
    }
}

Result<QString> AtomicFile::moveAside(const QString& linkOrPath)
{
    // The link stays, so the next write through it makes the target anew.
    const QString path = followLinks(linkOrPath);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QByteArray from = QFile::encodeName(path);
    for (int attempt = 1; attempt < 1000; ++attempt) {
        QString aside = path + QStringLiteral(".unreadable-") + stamp;
        if (attempt > 1)
            aside += u'-' + QString::number(attempt);
        if (renameWithoutReplacing(from, QFile::encodeName(aside)))
            return aside;
        if (errno != EEXIST)
            return fileFailure(errno);
    }
    return fileFailure(EEXIST);
}

} // namespace Base
