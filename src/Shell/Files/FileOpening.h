#pragma once

#include "Shell/Services/FileOpener.h"

#include <QString>

#include <functional>
#include <memory>

namespace Base {
class QueuedWork;
}

namespace Platform {
class FileOpeners;
}

namespace Shell {

// Opens the files features ask for, on the queue "com.tessary.fileOpening",
// so that a file on a slow disk never holds up the GUI thread. A file goes to
// its type's default application; a program, script, shared library or
// launcher is never opened, since its default handler would run it. Answers
// come back on the GUI thread.
class FileOpening final : public FileOpener {
public:
    using Refused = std::function<void(const QString& sentence)>;

    FileOpening(Platform::FileOpeners& openers, Refused refused);
    ~FileOpening() override;
    FileOpening(const FileOpening&) = delete;
    FileOpening& operator=(const FileOpening&) = delete;

    void open(const QString& path) override;
    void applications(const QString& path, Applications deliver) override;
    void openWith(const QString& path, const QString& applicationId) override;

private:
    Platform::FileOpeners& m_openers;
    Refused m_refused;
    // Declared last, so it is stopped before what its work refers to goes.
    std::unique_ptr<Base::QueuedWork> m_work;
};

} // namespace Shell
