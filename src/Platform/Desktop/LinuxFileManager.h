#pragma once

#include "Platform/Desktop/FileManager.h"

namespace Platform::Linux {

// No common interface of Linux file managers gives their selection or front
// folder to other applications, so both are unavailable. Revealing items
// and their properties windows go through org.freedesktop.FileManager1
// where a file manager serves it; else a reveal opens the first item's folder.
class LinuxFileManager : public FileManager {
public:
    // The session bus when no address is given.
    explicit LinuxFileManager(QString busAddress = {});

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
    QString m_busAddress;
};

} // namespace Platform::Linux
