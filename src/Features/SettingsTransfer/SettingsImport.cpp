#include "Features/SettingsTransfer/SettingsImport.h"

#include "Base/Files/ApplicationSupport.h"
#include "Base/Files/AtomicFile.h"
#include "Base/Log/Log.h"
#include "Platform/Settings/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>
#include <cstdio>

namespace Features::SettingsTransfer {

namespace {

const QString settingsImportPendingName = QStringLiteral("pending-import.tessarysettings");

Base::Result<void> settingsImportWrite(const QString& path, const QByteArray& bytes)
{
    return Base::AtomicFile::write(path, bytes, Base::ApplicationSupport::ownerReadWrite);
}

} // namespace

SettingsImport::SettingsImport(Platform::UserDefaults& defaults, QString directory)
    : m_defaults(defaults)
    , m_directory(std::move(directory))
{
}

QString SettingsImport::pendingPath() const
{
    return m_directory + QLatin1Char('/') + settingsImportPendingName;
}

QString SettingsImport::backupFolder() const
{
    return m_directory + QStringLiteral("/Settings Backups");
}

QString SettingsImport::backupName(const QDateTime& now)
{
    return QStringLiteral("Before import ")
           + QLocale::c().toString(now.toLocalTime(), QStringLiteral("yyyy-MM-dd 'at' HH.mm.ss"))
           + QStringLiteral(".tessarysettings");
}

Base::Result<SettingsImport::Staged> SettingsImport::stage(const QByteArray& bytes, const QDateTime& now)
{
    Base::Result<SettingsArchive::Contents> contents = SettingsArchive::read(bytes);
    if (!contents)
        return Base::failure(contents.error());
    const QList<SettingsArchive::Part> parts = SettingsArchive::allParts();
    const QSet<SettingsArchive::Part> everything(parts.cbegin(), parts.cend());
    const Base::Result<QByteArray> backup = SettingsArchive::make(m_defaults, m_directory, everything, now);
    if (!backup)
        return Base::failure(backup.error());
    // Backups carry server lists and are kept for ever: only the owner may look in.
    Base::ApplicationSupport::createPrivateFolder(backupFolder());
    Base::ApplicationSupport::restrictPermissions(backupFolder(), Base::ApplicationSupport::ownerReadWriteExecute);
    const QString backupPath = backupFolder() + QLatin1Char('/') + backupName(now);
    if (const Base::Result<void> written = settingsImportWrite(backupPath, *backup); !written)
        return Base::failure(written.error());
    if (const Base::Result<void> written = settingsImportWrite(pendingPath(), bytes); !written)
        return Base::failure(written.error());
    return Staged{std::move(contents).value(), backupPath};
}

QStringList SettingsImport::confirmationLines(const Staged& staged)
{
    QStringList lines{QString::number(staged.contents.settings.size()) + QStringLiteral(" settings")};
    QStringList replaced;
    for (SettingsArchive::Part part : SettingsArchive::allParts()) {
        const QStringList names = SettingsArchive::files(part);
        if (std::any_of(names.cbegin(), names.cend(), [&staged](const QString& name) { return staged.contents.files.contains(name); }))
            replaced.append(SettingsArchive::title(part));
    }
    if (!replaced.isEmpty()) {
        lines.append(QStringLiteral("Replaces: ") + replaced.join(QStringLiteral(", ")));
        lines.append(QStringLiteral("Imported tunnels and automation rules arrive switched off."));
    }
    if (!staged.contents.ignored.isEmpty())
        lines.append(QStringLiteral("Ignored: ") + staged.contents.ignored.join(QStringLiteral(", ")));
    lines.append(QStringLiteral("Your current settings were saved to ") + QFileInfo(staged.backup).fileName()
                 + QStringLiteral(" first."));
    return lines;
}

void SettingsImport::discardStaged()
{
    QFile::remove(pendingPath());
}

Base::Result<void> SettingsImport::apply(const SettingsArchive::Contents& contents, Platform::UserDefaults& defaults,
                                         const QString& directory, const FileWriter& writer)
{
    const FileWriter write = writer ? writer : FileWriter(settingsImportWrite);
    QStringList written;
    Base::Result<void> outcome;
    for (auto file = contents.files.cbegin(); file != contents.files.cend(); ++file) {
        const QString temporary = directory + QLatin1Char('/') + file.key() + QStringLiteral(".importing");
        outcome = write(temporary, file.value());
        if (!outcome)
            break;
        written.append(file.key());
    }
    if (!outcome) {
        for (const QString& name : written)
            QFile::remove(directory + QLatin1Char('/') + name + QStringLiteral(".importing"));
        return outcome;
    }
    for (const QString& name : written) {
        const QString target = directory + QLatin1Char('/') + name;
        // rename(2) replaces the old list in one step.
        if (std::rename(QFile::encodeName(target + QStringLiteral(".importing")).constData(),
                        QFile::encodeName(target).constData()) != 0)
            return Base::failure(QStringLiteral("The list ") + name + QStringLiteral(" could not be put in place."));
    }
    for (const QString& key : SettingsArchive::exportableKeys()) {
        const auto value = contents.settings.constFind(key);
        if (value != contents.settings.cend())
            defaults.setObject(key, *value);
        else
            defaults.removeObject(key);
    }
    return {};
}

bool SettingsImport::applyStagedIfAny(const FileWriter& writer)
{
    QFile pending(pendingPath());
    if (!pending.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = pending.read(SettingsArchive::largestArchive + 1);
    pending.close();
    Base::Result<SettingsArchive::Contents> contents = SettingsArchive::read(bytes);
    Base::Result<void> applied = contents ? apply(*contents, m_defaults, m_directory, writer)
                                          : Base::Result<void>(Base::failure(contents.error()));
    if (applied) {
        m_defaults.flush();
        Base::Log::app().notice("Imported settings: {} settings, {} lists", Base::pub(contents->settings.size()),
                                Base::pub(contents->files.size()));
        QFile::remove(pendingPath());
        return true;
    }
    Base::Log::app().error("Staged settings import failed: {}", Base::pub(applied.error()));
    QFile::rename(pendingPath(), pendingPath() + QStringLiteral(".failed"));
    QFile::remove(pendingPath());
    return false;
}

} // namespace Features::SettingsTransfer
