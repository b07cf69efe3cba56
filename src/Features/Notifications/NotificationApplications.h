#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace Platform {
class ApplicationCatalogue;
}

namespace Features::Notifications {

// The installed application a banner's app name stands for, looked up by
// the exact Name of the desktop entries in the XDG application folders:
// the name never becomes part of a path or a command. Reads files; call it
// off the GUI thread.
class NotificationApplications {
public:
    // The entry file whose Name is exactly `name`; nothing for an empty name
    // or one holding "/".
    static std::optional<QString> entryNamed(Platform::ApplicationCatalogue& catalogue, const QString& name);
    // The entry file of a desktop-file id ("org.example.Mail"), from the
    // folders in their order; nothing for an id that is not a plain name.
    static std::optional<QString> entryWithId(Platform::ApplicationCatalogue& catalogue, const QString& id);
    // The Icon= of an entry file's [Desktop Entry] group.
    static std::optional<QString> iconName(const QString& entryFile);
    // The same of an entry's bytes.
    static std::optional<QString> iconNameIn(const QByteArray& entry);
};

} // namespace Features::Notifications
