#pragma once

#include "Features/Alerts/Startup/StartupItem.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace Base {
class RunStop;
}

namespace Features::Alerts {

// Lists what starts on its own: autostart entries (the person's folder
// overriding the computer's of the same name) and the systemd services the
// user and system managers report enabled or disabled. Files are read with
// a size cap and nothing they name is run; systemctl is asked with a fixed
// argument list and a deadline. Blocking: call it off the GUI thread.
class StartupItemReader {
public:
    struct Places {
        QString userAutostart;
        QStringList systemAutostart;
        QStringList userUnits;       // the person's own unit folders
        QStringList systemUserUnits; // user units installed for everyone
        QStringList systemUnits;     // the system manager's
        QString systemctl;
        QStringList searchPath; // where bare program names are looked up
    };

    // The folders of this session's environment.
    static Places standard(const QString& systemctl);

    // Every item, sorted by name ignoring case. Once `stop` came, no
    // manager is asked and the one being asked is not waited for.
    static QList<StartupItem> all(const Places& places, Base::RunStop* stop = nullptr);

    // Autostart entries of the folders, the person's winning by file name.
    static QList<StartupItem> autostartItems(const Places& places);
    // Services of one manager's listing; `user` picks the folders.
    static QList<StartupItem> unitItems(const Places& places, const QHash<QString, StartupItem::Status>& states,
                                        bool user);
    // "name.service state preset" lines: enabled and disabled units only.
    static QHash<QString, StartupItem::Status> unitStates(const QString& listing);
    // The listing of one manager; nothing when it did not answer.
    static std::optional<QString> listUnitFiles(const QString& systemctl, bool user, Base::RunStop* stop = nullptr);

    // "com.example.sync.agent" gives "sync agent"; "example.Tool" gives "Tool".
    static QString displayName(const QString& label);
    // The program of an ExecStart= value, its prefixes dropped.
    static std::optional<QString> execStartProgram(const QString& value);
    // A bare name is looked up in the absolute entries of `searchPath`;
    // left as it is when not found.
    static QString resolvedProgram(const QString& program, const QStringList& searchPath);
    // The keys of one [group] of a key file; nothing for a file that is
    // missing, too large or without that group.
    static std::optional<QHash<QString, QString>> readGroup(const QString& path, const QString& group);
    // The same of a key file's bytes; the first value of a key counts.
    static std::optional<QHash<QString, QString>> parseGroup(const QByteArray& bytes, const QString& group);

    // The drop-ins of `unit` in its manager's `folders`, most important
    // first: "<unit>.d/*.conf" and, for an instance "a@b.service", its
    // template's "a@.service.d"; a file name of an earlier folder hides the
    // same name in later ones; in file-name order, as systemd applies them.
    static QStringList dropIns(const QStringList& folders, const QString& unit);
    // The ExecStart= values once one more file's [Service] group is read over
    // `values`: an empty value clears those before it, as in an override.
    static QStringList execStarts(QStringList values, const QByteArray& bytes);

    static constexpr qint64 largestFile = 64 * 1024;
};

} // namespace Features::Alerts
