#pragma once

#include "Platform/Desktop/DesktopOpen.h"
#include "Platform/Desktop/FileManager.h"

namespace Platform::Linux {

// No common interface of Linux file managers gives their selection or front
// folder to other applications, so both are unavailable. Revealing items
// and their properties windows go through org.freedesktop.FileManager1
// where a file manager serves it; else a reveal opens the first item's folder
// with the desktop's program for folders, and says when none opened it.
class LinuxFileManager : public FileManager {
public:
    using Opener = std::function<void(const QUrl& folder, DesktopOpen::Failed failed)>;

    // The session bus when no address is given; folders are opened through
    // xdg-open unless tests give their own opener.
    explicit LinuxFileManager(QString busAddress = {}, Opener open = &DesktopOpen::open);

    std::optional<QString> unavailableReason() const override;
    bool isInFront() const override { return false; }
    FileManagerSelection selection() override { return {}; }
    FileManagerFolder frontFolder() override { return {}; }
    void reveal(const QString& path) override;
    // The file manager's own Trash view, else the Trash's files folder.
    void showTrash() override;
    void revealItems(const QStringList& paths) override;
    bool showItemProperties(const QStringList& paths) override;

private:
    void openFolder(const QString& folder) const;

    QString m_busAddress;
    Opener m_open;
};

} // namespace Platform::Linux
