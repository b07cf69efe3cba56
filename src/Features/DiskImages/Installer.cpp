#include "Features/DiskImages/Installer.h"

#include "Base/Files/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::DiskImages {

namespace {

QString installerErrno()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Copies `from` into the new file `to`, which must not exist yet, and writes
// it to disk; the file is runnable by its owner.
Base::Result<void> installerCopy(const QString& from, const QString& to, const Installer::Stopped& stopped)
{
    const Base::FileDescriptor source(::open(QFile::encodeName(from).constData(), O_RDONLY | O_CLOEXEC));
    if (!source.isValid())
        return Base::failure(installerErrno());
    const Base::FileDescriptor target(
        ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!target.isValid())
        return Base::failure(installerErrno());
    char buffer[1 << 16];
    for (;;) {
        const std::ptrdiff_t read = Base::FileDescriptor::readAll(source.get(), buffer);
        if (read < 0 || (read > 0 && !Base::FileDescriptor::writeAll(target.get(), {buffer, std::size_t(read)})))
            return Base::failure(installerErrno());
        if (stopped && stopped())
            return Base::failure(QStringLiteral("the install was stopped"));
        if (read == 0)
            break;
    }
    if (::fchmod(target.get(), S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH) != 0 || ::fsync(target.get()) != 0)
        return Base::failure(installerErrno());
    return {};
}

bool installerRename(const QString& from, const QString& to, unsigned int flags)
{
    return ::renameat2(AT_FDCWD, QFile::encodeName(from).constData(), AT_FDCWD, QFile::encodeName(to).constData(), flags) == 0;
}

void installerSyncFolder(const QString& folder)
{
    const Base::FileDescriptor directory(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.isValid())
        ::fsync(directory.get());
}

} // namespace

QString Installer::temporaryPath(const QString& destination, const QString& uniquePart)
{
    const QFileInfo place(destination);
    return place.absolutePath() + QStringLiteral("/.") + place.fileName() + QStringLiteral(".tessary-") + uniquePart.left(8);
}

std::variant<QString, InstallError> Installer::install(const QString& app, const InstallPlan& plan, const TrashItem& trash,
                                                       const CheckCopy& check, const Stopped& stopped)
{
    const QString temporary = temporaryPath(plan.destination, QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    if (const auto copied = installerCopy(app, temporary, stopped); !copied) {
        QFile::remove(temporary);
        return InstallError::copyFailed(copied.error());
    }
    // The bytes that will run are the ones checked, not the source's, which
    // may change after it was looked at or while it is copied.
    if (const std::optional<InstallError> refusal = check ? check(temporary) : std::nullopt) {
        QFile::remove(temporary);
        return *refusal;
    }
    if (stopped && stopped()) {
        QFile::remove(temporary);
        return InstallError::copyFailed(QStringLiteral("the install was stopped"));
    }
    if (!plan.replaces) {
        // Never over something that came meanwhile.
        if (!installerRename(temporary, plan.destination, RENAME_NOREPLACE)) {
            const QString reason = installerErrno();
            QFile::remove(temporary);
            return InstallError::copyFailed(reason);
        }
        installerSyncFolder(QFileInfo(plan.destination).absolutePath());
        return plan.destination;
    }
    if (!trash) {
        QFile::remove(temporary);
        return InstallError::copyFailed(QStringLiteral("the installed copy could not be moved to the Trash"));
    }
    // One step: the new copy takes the name and the old one the hidden name,
    // so there is never a moment without the app.
    if (!installerRename(temporary, plan.destination, RENAME_EXCHANGE)) {
        const QString reason = installerErrno();
        QFile::remove(temporary);
        return InstallError::copyFailed(reason);
    }
    if (const auto trashed = trash(temporary); !trashed) {
        // The old copy comes back and the new one goes.
        installerRename(temporary, plan.destination, RENAME_EXCHANGE);
        QFile::remove(temporary);
        return InstallError::copyFailed(QStringLiteral("the installed copy could not be moved to the Trash: ") + trashed.error());
    }
    installerSyncFolder(QFileInfo(plan.destination).absolutePath());
    return plan.destination;
}

int Installer::sweepTemporaries(const QString& folder)
{
    // ".<name>.tessary-" and the eight upper-case hexadecimal digits temporaryPath takes.
    static const QRegularExpression ours(QStringLiteral("^\\..+\\.tessary-[0-9A-F]{8}$"));
    int removed = 0;
    const QFileInfoList hidden = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : hidden) {
        if (!entry.isSymLink() && ours.match(entry.fileName()).hasMatch() && QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

bool Installer::canTrash(const QString& path, const QString& home)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return clean.endsWith(QStringLiteral(".AppImage"), Qt::CaseInsensitive) && clean.startsWith(QDir::cleanPath(home) + QLatin1Char('/'))
        && QFileInfo(clean).isFile();
}

} // namespace Features::DiskImages
