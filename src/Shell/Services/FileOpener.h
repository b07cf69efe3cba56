#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace Shell {

// Opening a file with its type's default application, never running it, or
// with one the person chose, off the GUI thread, as features open what they
// found or saved (a palette row's file, a container's log); the composition
// provides it. GUI thread.
class FileOpener {
public:
    struct Application {
        QString id;   // the desktop-file id
        QString name; // as shown

        bool operator==(const Application&) const = default;
    };
    using Applications = std::function<void(const QList<Application>&)>;

    virtual ~FileOpener() = default;

    virtual void open(const QString& path) = 0;
    // The applications registered for the file's type, the default first;
    // delivered on the GUI thread.
    virtual void applications(const QString& path, Applications deliver) = 0;
    // The file goes to the application as one file argument, never through a shell.
    virtual void openWith(const QString& path, const QString& applicationId) = 0;
};

} // namespace Shell
