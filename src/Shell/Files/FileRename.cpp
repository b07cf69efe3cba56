#include "Shell/Files/FileRename.h"

#include "Base/Log/Log.h"
#include "Base/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Shell {

namespace {

constexpr qsizetype longestFileNameBytes = 255;

// The last extension, without its dot: none for a name whose only dot leads
// it (".profile") or ends it.
QString extensionOf(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot <= 0 || dot == fileName.size() - 1)
        return {};
    return fileName.mid(dot + 1);
}

bool endsInKnownExtension(const QString& name)
{
    static const QMimeDatabase types;
    return !types.suffixForFileName(name).isEmpty();
}

bool isUsableName(const QString& name)
{
    return !name.contains(u'/') && !name.contains(u':') && !name.startsWith(u'.') && !name.contains(QChar(0))
        && QFile::encodeName(name).size() <= longestFileNameBytes;
}

bool differsOnlyInCase(const QString& a, const QString& b)
{
    return a != b && a.compare(b, Qt::CaseInsensitive) == 0;
}

std::optional<struct stat> linkStatus(const QByteArray& path)
{
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0)
        return std::nullopt;
    return status;
}

bool isSameItem(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}


} // namespace

bool FileRename::keepsExtension(const QString& path)
{
    const auto status = linkStatus(QFile::encodeName(path));
    return !status || !S_ISDIR(status->st_mode);
}

QString FileRename::namePart(const QString& fileName, bool keepsExtension)
{
    const QString extension = keepsExtension ? extensionOf(fileName) : QString();
    return extension.isEmpty() ? fileName : fileName.left(fileName.size() - extension.size() - 1);
}

QString FileRename::finalName(const QString& currentName, const QString& typed, bool keepsExtension)
{
    const QString name = typed.trimmed();
    if (name.isEmpty() || !isUsableName(name))
        return {};
    const QString extension = keepsExtension ? extensionOf(currentName) : QString();
    if (extension.isEmpty() || endsInKnownExtension(name))
        return name;
    const QString withExtension = name + u'.' + extension;
    return isUsableName(withExtension) ? withExtension : QString();
}

FileRename::Outcome FileRename::perform(const QString& path, const QString& typed, bool keepsExtension)
{
    if (typed.trimmed().isEmpty())
        return Problem::empty;
    const QFileInfo item(path);
    const QString currentName = item.fileName();
    const QString name = finalName(currentName, typed, keepsExtension);
    if (name.isEmpty())
        return Problem::invalid;
    if (name == currentName)
        return Problem::unchanged;

    const QString target = item.absolutePath() + u'/' + name;
    const QByteArray from = QFile::encodeName(item.absoluteFilePath());
    const QByteArray to = QFile::encodeName(target);
    const auto source = linkStatus(from);
    if (!source)
        return Problem::taken;
    // A case-insensitive file system finds the item itself under its new
    // spelling: only then may the plain rename run, as nothing is replaced.
    if (const auto existing = linkStatus(to)) {
        if (!differsOnlyInCase(currentName, name) || !isSameItem(*source, *existing))
            return Problem::taken;
        if (::rename(from.constData(), to.constData()) != 0) {
            Base::Log::files().error("Could not change the case of a name: {}", Base::pub(Base::systemErrorText(errno)));
            return Problem::taken;
        }
        return target;
    }
    if (const int error = moveWithoutReplacing(from, to); error != 0) {
        if (error != EEXIST)
            Base::Log::files().error("Could not rename an item: {}", Base::pub(Base::systemErrorText(error)));
        return Problem::taken;
    }
    return target;
}

std::optional<QString> FileRename::sentence(Problem problem)
{
    switch (problem) {
    case Problem::empty: return QStringLiteral("A name is needed.");
    case Problem::invalid: return QStringLiteral("That name cannot be used.");
    case Problem::taken: return QStringLiteral("Something is already called that.");
    case Problem::unchanged: break;
    }
    return std::nullopt;
}

// Moves without ever replacing: EEXIST when the target is there. File systems
// without the no-replace flag get a hard link and an unlink, which refuses
// just the same (folders cannot take that way and stay where they are).
int FileRename::moveWithoutReplacing(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    if (::link(from.constData(), to.constData()) != 0)
        return errno;
    if (::unlink(from.constData()) != 0) {
        const int error = errno;
        ::unlink(to.constData());
        return error;
    }
    return 0;
}

} // namespace Shell
