#pragma once

#include "Shell/Services/FileOpener.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Base {
class QueuedWork;
}

namespace Platform {
class FileOpeners;
}

namespace Features::Palette {

// Opens the files that palette rows stand for, on the queue
// "com.tessary.palette.fileActions", so that a file on a slow disk never
// holds up the GUI thread. A file goes to its type's default application;
// a program, script, shared library or launcher is never opened, since its
// default handler would run it. Answers come back on the GUI thread. Other
// features open their files through it as Shell::FileOpener.
class FileOpening final : public Shell::FileOpener {
public:
    struct Application {
        QString id;   // the desktop-file id
        QString name; // as shown

        bool operator==(const Application&) const = default;
    };
    using Refused = std::function<void(const QString& sentence)>;
    using Applications = std::function<void(const QList<Application>&)>;

    FileOpening(Platform::FileOpeners& openers, Refused refused);
    ~FileOpening() override;
    FileOpening(const FileOpening&) = delete;
    FileOpening& operator=(const FileOpening&) = delete;

    void open(const QString& path) override;
    // The applications registered for the file's type, the default first.
    void applications(const QString& path, Applications deliver);
    // The file goes to the application as one file argument, never through a shell.
    void openWith(const QString& path, const QString& applicationId);

private:
    Platform::FileOpeners& m_openers;
    Refused m_refused;
    // Declared last, so it is stopped before what its work refers to goes.
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Features::Palette
