#include "Features/Docker/DockerLogFile.h"

#include "Base/Files/FileDescriptor.h"
#include "Base/Files/PrivateFolder.h"

#include <QFile>
#include <QTextBoundaryFinder>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::Docker {

namespace {

QString dockerLogSystemError(const char* what)
{
    return QString::fromLatin1(what) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

bool keptInSafeName(char32_t first)
{
    return QChar::isLetter(first) || QChar::isDigit(first) || first == U'_' || first == U'.' || first == U'-';
}

} // namespace

QString DockerLogFile::folder()
{
    return Base::PrivateFolder::path(QStringLiteral("docker-logs"));
}

QString DockerLogFile::safeName(const QString& containerName)
{
    // Character by character as the person sees them, so an accent written
    // as a combining mark stays with its letter.
    QString safe;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, containerName);
    qsizetype start = 0;
    while (graphemes.toNextBoundary() != -1) {
        const qsizetype end = graphemes.position();
        const QStringView character = QStringView(containerName).mid(start, end - start);
        const char32_t first = character.toUcs4().value(0);
        if (keptInSafeName(first))
            safe += character;
        else
            safe += u'_';
        start = end;
    }
    return safe.isEmpty() ? QStringLiteral("container") : safe;
}

QString DockerLogFile::path(const QString& folder, const QString& containerName)
{
    return folder + u'/' + safeName(containerName) + QStringLiteral(".log");
}

Base::Result<QString> DockerLogFile::save(const QString& folder, const QString& containerName, const QString& text)
{
    // Everything below goes through this descriptor, so the folder checked
    // is the folder written, whatever is renamed meanwhile.
    const Base::FileDescriptor directory(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!directory.isValid())
        return Base::failure(dockerLogSystemError("The log folder cannot be opened"));
    struct stat status{};
    if (::fstat(directory.get(), &status) != 0 || status.st_uid != ::getuid() || (status.st_mode & 077) != 0)
        return Base::failure(QStringLiteral("The log folder is not private to this user"));

    const QByteArray name = QFile::encodeName(safeName(containerName) + QStringLiteral(".log"));
    const QByteArray temporary = "." + name + "." + QUuid::createUuid().toString(QUuid::Id128).left(12).toLatin1();
    Base::FileDescriptor file(
        ::openat(directory.get(), temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!file.isValid())
        return Base::failure(dockerLogSystemError("The log file cannot be created"));
    const bool written = Base::FileDescriptor::writeAll(file.get(), text.toUtf8()) && file.close();
    // rename replaces a link in the file's place; it never writes through it.
    if (!written || ::renameat(directory.get(), temporary.constData(), directory.get(), name.constData()) != 0) {
        const QString why = dockerLogSystemError("The log file cannot be written");
        ::unlinkat(directory.get(), temporary.constData(), 0);
        return Base::failure(why);
    }
    return path(folder, containerName);
}

} // namespace Features::Docker
