#include "Features/ScreenText/CaptureFiles.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Files/PrivateFolder.h"
#include "Features/RecentFiles/ScreenCaptureMarker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace Features::ScreenText {

namespace {

bool captureFilesMakeOurs(const QString& folder)
{
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return Base::PrivateFolder::isOurs(folder);
}

QString captureFilesErrorSentence(int error)
{
    return QStringLiteral("The file could not be written: %1.").arg(QString::fromLocal8Bit(std::strerror(error)));
}

// Removes one entry of `parent` without following links; a folder goes with
// what it holds.
void captureFilesRemoveEntry(int parent, const char* name)
{
    struct stat status{};
    if (::fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return;
    if (!S_ISDIR(status.st_mode)) {
        ::unlinkat(parent, name, 0);
        return;
    }
    const int inner = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0)
        return;
    DIR* listing = ::fdopendir(inner);
    if (!listing) {
        ::close(inner);
        return;
    }
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        captureFilesRemoveEntry(::dirfd(listing), entry->d_name);
    }
    ::closedir(listing);
    ::unlinkat(parent, name, AT_REMOVEDIR);
}

} // namespace

QString CaptureFiles::temporaryDirectory()
{
    QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!cache.startsWith(u'/'))
        cache = QDir::homePath() + QStringLiteral("/.cache");
    return temporaryDirectory(cache);
}

QString CaptureFiles::temporaryDirectory(const QString& cacheRoot)
{
    QDir().mkpath(cacheRoot);
    const QString ours = cacheRoot + QStringLiteral("/Tessary");
    const QString folder = ours + QStringLiteral("/Tessary Captures");
    if (captureFilesMakeOurs(ours) && captureFilesMakeOurs(folder))
        return folder;
    return {};
}

QString CaptureFiles::temporaryPath(const QString& folder, const QString& extension, const QString& prefix)
{
    const QString uuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    return folder + u'/' + prefix + u'-' + uuid + u'.' + extension;
}

Base::Result<void> CaptureFiles::writeNew(const QString& path, const QByteArray& bytes)
{
    Base::FileDescriptor file(::open(QFile::encodeName(path).constData(),
                                     O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.isValid())
        return Base::failure(captureFilesErrorSentence(errno));
    if (!Base::FileDescriptor::writeAll(file.get(), bytes) || !file.close()) {
        const int error = errno;
        ::unlink(QFile::encodeName(path).constData());
        return Base::failure(captureFilesErrorSentence(error));
    }
    return {};
}

QString CaptureFiles::keptName(const QString& kind, const QDateTime& moment, const QString& extension, int number)
{
    const QString date = QLocale::c().toString(moment.toLocalTime(), QStringLiteral("yyyy-MM-dd 'at' HH.mm.ss"));
    QString name = QStringLiteral("Tessary ") + kind + u' ' + date;
    if (number > 1)
        name += u' ' + QString::number(number);
    return name + u'.' + extension;
}

QString CaptureFiles::keptSentence(const QString& kept, const QString& home)
{
    QString folder = QFileInfo(kept).absolutePath();
    const QString base = home.endsWith(u'/') ? home.chopped(1) : home;
    if (!base.isEmpty() && (folder == base || folder.startsWith(base + u'/')))
        folder = u'~' + folder.mid(base.size());
    return QStringLiteral("Saved to ") + folder;
}

Base::Result<QString> CaptureFiles::keep(const QString& source, const QString& kind, const QString& folder,
                                        const QDateTime& now)
{
    Base::FileDescriptor input(::open(QFile::encodeName(source).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (!input.isValid())
        return Base::failure(QStringLiteral("The capture could not be read: %1.")
                                 .arg(QString::fromLocal8Bit(std::strerror(errno))));
    const QString extension = QFileInfo(source).suffix();
    QString destination;
    Base::FileDescriptor output;
    for (int number = 1; !output.isValid(); ++number) {
        destination = folder + u'/' + keptName(kind, now, extension, number);
        output.reset(::open(QFile::encodeName(destination).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (!output.isValid() && errno != EEXIST)
            return Base::failure(captureFilesErrorSentence(errno));
    }
    char buffer[1 << 16];
    for (;;) {
        const std::ptrdiff_t got = Base::FileDescriptor::readAll(input.get(), buffer);
        if (got == 0)
            break;
        if (got < 0 || !Base::FileDescriptor::writeAll(output.get(), {buffer, std::size_t(got)})) {
            const int error = errno;
            ::unlink(QFile::encodeName(destination).constData());
            return Base::failure(captureFilesErrorSentence(error));
        }
    }
    const char* attribute = kind == QLatin1String("Recording")
        ? RecentFiles::ScreenCaptureMarker::screenRecordingAttribute
        : RecentFiles::ScreenCaptureMarker::screenshotAttribute;
    // File systems without user attributes still keep the copy.
    ::fsetxattr(output.get(), attribute, "1", 1, 0);
    if (!output.close()) {
        const int error = errno;
        ::unlink(QFile::encodeName(destination).constData());
        return Base::failure(captureFilesErrorSentence(error));
    }
    return destination;
}

int CaptureFiles::sweep(const QString& folder, qint64 ageSeconds, const QDateTime& now)
{
    if (folder.isEmpty() || !Base::PrivateFolder::isOurs(folder))
        return 0;
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return 0;
    DIR* listing = ::fdopendir(descriptor);
    if (!listing) {
        ::close(descriptor);
        return 0;
    }
    const qint64 nowMilliseconds = now.toMSecsSinceEpoch();
    QList<QByteArray> old;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        struct stat status{};
        if (::fstatat(::dirfd(listing), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const qint64 modified = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
        if (nowMilliseconds - modified > ageSeconds * 1000)
            old.append(QByteArray(entry->d_name));
    }
    for (const QByteArray& name : old)
        captureFilesRemoveEntry(::dirfd(listing), name.constData());
    ::closedir(listing);
    return int(old.size());
}

} // namespace Features::ScreenText
