#include "Features/FileOperations/FileOperations.h"

#include "Base/Files/FreeName.h"
#include "Base/SystemError.h"
#include "Features/FileOperations/FileSystem.h"
#include "Features/FileOperations/ZipWriter.h"
#include "Shell/Files/TemporaryRecord.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <cerrno>

#include <unistd.h>

namespace Features::FileOperations {

namespace {

QString operationFileName(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString operationFolderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Cleaned and absolute; then every link resolved when the path exists.
QString operationResolved(const FileSystem& fileSystem, const QString& path)
{
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    return fileSystem.resolved(clean).value_or(clean);
}

bool operationWithin(const QString& inner, const QString& outer)
{
    return inner == outer || inner.startsWith(outer == u"/" ? outer : outer + u'/');
}

// The entries of one zip, each under its own free name.
class ZipEntries {
public:
    ZipEntries(FileSystem& fileSystem, ZipWriter& zip) : m_fileSystem(fileSystem), m_zip(zip) {}

    void add(const QString& path, const QString& entry)
    {
        switch (m_fileSystem.kind(path)) {
        case FileSystem::Kind::file:
            m_zip.addFile(entry, path);
            break;
        case FileSystem::Kind::directory: {
            m_zip.addFolder(entry + u'/', path);
            QStringList names = m_fileSystem.entries(path).value_or(QStringList{});
            std::sort(names.begin(), names.end());
            for (const QString& name : names)
                add(path + u'/' + name, entry + u'/' + name);
            break;
        }
        case FileSystem::Kind::symbolicLink:
            if (const std::optional<QString> target = m_fileSystem.linkTarget(path))
                m_zip.addLink(entry, path, *target);
            break;
        case FileSystem::Kind::missing:
            m_zip.addFile(entry, path); // says what went wrong
            break;
        case FileSystem::Kind::other:
            ++skipped;
            break;
        }
    }

    int skipped = 0;

private:
    FileSystem& m_fileSystem;
    ZipWriter& m_zip;
};

} // namespace

const QString FileOperations::insideItself = QStringLiteral("A folder cannot go inside itself");
const QString FileOperations::alreadyThere = QStringLiteral("Already in that folder");
const QString FileOperations::noFreeName = QStringLiteral("No free name in that folder");
const QString FileOperations::nothingToCompress = QStringLiteral("Nothing to compress");

FileOperations::FileOperations(FileSystem& fileSystem) : m_fileSystem(fileSystem) {}

bool FileOperations::keepsExtension(const QString& path) const
{
    return m_fileSystem.kind(path) != FileSystem::Kind::directory;
}

std::optional<QString> FileOperations::problem(bool moving, const QString& item, const QString& folder) const
{
    const QString destination = operationResolved(m_fileSystem, folder);
    if (operationWithin(destination, operationResolved(m_fileSystem, item)))
        return insideItself;
    // The folder the item is listed in: the link itself moves, not what it points to.
    if (moving && operationResolved(m_fileSystem, operationFolderOf(QDir::cleanPath(item))) == destination)
        return alreadyThere;
    return std::nullopt;
}

FileOperations::Transfer FileOperations::transfer(const QStringList& items, const QString& folder, bool moving)
{
    Transfer result;
    for (const QString& item : items) {
        const QString name = operationFileName(QDir::cleanPath(item));
        if (const std::optional<QString> refusal = problem(moving, item, folder)) {
            result.refused.append({name, *refusal});
            continue;
        }
        const Placed placed = placeItem(item, folder, moving, result.skipped);
        if (placed.error == 0)
            result.done.append(placed.path);
        else
            result.refused.append({name, placed.error == EEXIST ? noFreeName : Base::systemErrorText(placed.error)});
    }
    return result;
}

FileOperations::Placed FileOperations::placeItem(const QString& item, const QString& folder, bool moving, int& skipped)
{
    const QString source = QDir::cleanPath(item);
    const QString name = operationFileName(source);
    const bool keeps = keepsExtension(source);
    for (int attempt = 1; attempt <= Base::FreeName::attempts; ++attempt) {
        const QString target = folder + u'/' + Base::FreeName::numberedName(name, attempt, keeps);
        if (m_fileSystem.kind(target) != FileSystem::Kind::missing)
            continue;
        int error = moving ? m_fileSystem.renameNoReplace(source, target) : copyTree(source, target, skipped);
        if (moving && error == EXDEV)
            error = moveAcross(source, target, skipped);
        if (error == EEXIST)
            continue; // taken since the look
        return {error, error == 0 ? target : QString()};
    }
    return {EEXIST, {}};
}

// Another file system: a whole copy first, and the original goes only once
// the copy is complete.
int FileOperations::moveAcross(const QString& item, const QString& target, int& skipped)
{
    int left = 0;
    if (const int error = copyTree(item, target, left); error != 0)
        return error;
    skipped += left;
    // What a copy cannot carry (sockets, devices) stays where it was, and so does its folder.
    if (left == 0)
        m_fileSystem.removeTree(item);
    return 0;
}

int FileOperations::copyTree(const QString& from, const QString& to, int& skipped)
{
    int left = 0;
    if (m_fileSystem.kind(from) == FileSystem::Kind::directory) {
        // A failure before the folder is made leaves nothing of ours to remove.
        if (const int error = m_fileSystem.makeDirectory(to, 0700); error != 0)
            return error;
        if (const int error = fillFolder(from, to, left); error != 0) {
            m_fileSystem.removeTree(to);
            return error;
        }
    } else if (const int error = copyInside(from, to, left); error != 0) {
        return error; // a file copy removes its own partial file
    }
    skipped += left;
    return 0;
}

int FileOperations::fillFolder(const QString& from, const QString& to, int& skipped)
{
    const std::optional<QStringList> names = m_fileSystem.entries(from);
    if (!names)
        return EACCES;
    for (const QString& name : *names) {
        // Inside a folder of our own, a clash is a failure, not a reason to renumber.
        if (const int error = copyInside(from + u'/' + name, to + u'/' + name, skipped); error != 0)
            return error == EEXIST ? EIO : error;
    }
    return m_fileSystem.copyFolderAttributes(from, to);
}

int FileOperations::copyInside(const QString& from, const QString& to, int& skipped)
{
    switch (m_fileSystem.kind(from)) {
    case FileSystem::Kind::file:
        return m_fileSystem.copyFile(from, to);
    case FileSystem::Kind::symbolicLink: {
        const std::optional<QString> target = m_fileSystem.linkTarget(from);
        return target ? m_fileSystem.makeSymbolicLink(*target, to) : EIO;
    }
    case FileSystem::Kind::directory:
        if (const int error = m_fileSystem.makeDirectory(to, 0700); error != 0)
            return error;
        return fillFolder(from, to, skipped);
    case FileSystem::Kind::missing:
        return ENOENT;
    case FileSystem::Kind::other:
        ++skipped;
        return 0;
    }
    return EIO;
}

bool FileOperations::isTemporaryName(const QString& fileName)
{
    // ".tessary-", a lower-case UUID as QUuid writes it, ".zip".
    static const QRegularExpression ours(
        QStringLiteral("^\\.tessary-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.zip$"));
    return ours.match(fileName).hasMatch();
}

Base::Result<FileOperations::Compressed> FileOperations::compress(const QStringList& items, const std::function<bool()>& stopped,
                                                                  Shell::TemporaryRecord* record)
{
    if (items.isEmpty())
        return Base::failure(nothingToCompress);
    const QString folder = operationFolderOf(QDir::cleanPath(items.first()));
    if (record)
        record->enter(folder);
    Base::Result<Compressed> result = compressInto(folder, items, stopped);
    if (record)
        record->leave(folder);
    return result;
}

Base::Result<FileOperations::Compressed> FileOperations::compressInto(const QString& folder, const QStringList& items,
                                                                      const std::function<bool()>& stopped)
{
    const QString first = QDir::cleanPath(items.first());
    const bool single = items.size() == 1;
    const QString archiveName = single ? operationFileName(first) + QStringLiteral(".zip") : QStringLiteral("Archive.zip");

    // Written under a hidden name of its own, then given its real name with
    // link(2), which never replaces: no half-written archive ever carries it.
    const QString hidden =
        folder + QStringLiteral("/.tessary-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".zip");
    int descriptor = -1;
    if (const int error = m_fileSystem.createFile(hidden, descriptor); error != 0)
        return Base::failure(Base::systemErrorText(error));
    int skipped = 0;
    std::optional<QString> failure;
    {
        const std::unique_ptr<ZipWriter> zip = ZipWriter::open(descriptor, stopped);
        if (!zip) {
            failure = QStringLiteral("libarchive could not be loaded");
        } else {
            ZipEntries entries(m_fileSystem, *zip);
            if (single) {
                entries.add(first, operationFileName(first));
            } else {
                zip->addFolder(QStringLiteral("Archive/"), folder);
                QSet<QString> taken;
                for (const QString& item : items) {
                    const QString path = QDir::cleanPath(item);
                    const QString name = operationFileName(path);
                    const bool keeps = keepsExtension(path);
                    int attempt = 1;
                    while (attempt <= Base::FreeName::attempts && taken.contains(Base::FreeName::numberedName(name, attempt, keeps)))
                        ++attempt;
                    if (attempt > Base::FreeName::attempts) {
                        failure = noFreeName;
                        break;
                    }
                    taken.insert(Base::FreeName::numberedName(name, attempt, keeps));
                    entries.add(path, QStringLiteral("Archive/") + Base::FreeName::numberedName(name, attempt, keeps));
                }
            }
            if (!zip->finish() && !failure)
                failure = zip->error();
            skipped = entries.skipped;
        }
    }
    if (::close(descriptor) != 0 && !failure)
        failure = Base::systemErrorText(errno);
    if (failure) {
        m_fileSystem.removeTree(hidden);
        return Base::failure(*failure);
    }
    for (int attempt = 1; attempt <= Base::FreeName::attempts; ++attempt) {
        const QString target = folder + u'/' + Base::FreeName::numberedName(archiveName, attempt, true);
        if (m_fileSystem.kind(target) != FileSystem::Kind::missing)
            continue;
        const int error = m_fileSystem.link(hidden, target);
        if (error == EEXIST)
            continue;
        m_fileSystem.removeTree(hidden);
        if (error != 0)
            return Base::failure(Base::systemErrorText(error));
        return Compressed{target, skipped};
    }
    m_fileSystem.removeTree(hidden);
    return Base::failure(noFreeName);
}

} // namespace Features::FileOperations
