#pragma once

#include "Base/Result.h"
#include "Features/SettingsTransfer/SettingsArchive.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <functional>

namespace Platform {
class UserDefaults;
}

namespace Features::SettingsTransfer {

// An import never changes the running application: staging checks the
// archive, backs up the current settings and leaves the archive as the
// pending import, which the next launch applies before anything reads a
// setting or a list file.
class SettingsImport {
public:
    struct Staged {
        SettingsArchive::Contents contents;
        QString backup;
    };
    // Writes one file; tests make a write fail.
    using FileWriter = std::function<Base::Result<void>(const QString& path, const QByteArray& bytes)>;

    SettingsImport(Platform::UserDefaults& defaults, QString directory);

    Base::Result<Staged> stage(const QByteArray& bytes, const QDateTime& now);
    // True when a pending import was applied. A failed one is kept beside it
    // as ".failed" and changes nothing.
    bool applyStagedIfAny(const FileWriter& writer = {});
    // The person declined: the pending import goes, the backup stays.
    void discardStaged();

    QString pendingPath() const;
    QString backupFolder() const;

    // Every list file is written under a temporary name first and put in
    // place only when all are written; the settings follow last. On a
    // failure nothing has changed.
    static Base::Result<void> apply(const SettingsArchive::Contents& contents, Platform::UserDefaults& defaults,
                                    const QString& directory, const FileWriter& writer = {});
    static QString backupName(const QDateTime& now);
    // The confirmation's informative lines: the settings, the lists it
    // replaces, what it ignores and where the backup went.
    static QStringList confirmationLines(const Staged& staged);

private:
    Platform::UserDefaults& m_defaults;
    const QString m_directory;
};

} // namespace Features::SettingsTransfer
