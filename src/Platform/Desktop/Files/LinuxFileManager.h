#pragma once

#include "Platform/Desktop/Accessibility/AccessibilityBus.h"
#include "Platform/Desktop/DesktopOpen.h"
#include "Platform/Desktop/Files/FileManager.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <functional>

namespace Platform {
class FrontmostApplication;
}

namespace Platform::Linux {

// The file manager over org.freedesktop.FileManager1: revealing items and
// their properties windows where a file manager serves it (else a reveal
// opens the first item's folder); where it also publishes
// OpenWindowsWithLocations, the folder its front window shows, and the
// items selected in its focused view, asked over AT-SPI2 (the view's
// selected children, else its rows in the selected state, as GTK 4 serves
// them) and resolved in that folder. It is in front when the window in front belongs to the
// process that owns the bus name. Where no file manager reveals, the folder
// is opened with the desktop's program for folders, which says when none
// opened it.
class LinuxFileManager : public FileManager {
public:
    using Opener = std::function<void(const QUrl& folder, DesktopOpen::Failed failed)>;

    // The session bus and the accessibility bus it names when no address
    // is given; `front` tells the window in front (none: never in front);
    // folders are opened through xdg-open unless tests give their own opener.
    explicit LinuxFileManager(QString busAddress = {}, const FrontmostApplication* front = nullptr,
                              QString accessibilityAddress = {},
                              std::chrono::milliseconds timeout = std::chrono::milliseconds(1000),
                              Opener open = &DesktopOpen::open);
    ~LinuxFileManager() override;

    // Asks again, without waiting, whether the file manager publishes its
    // windows; answers from what it last heard. Any thread: the asking is
    // done on the GUI thread.
    std::optional<QString> unavailableReason() const override;
    bool isInFront() const override;
    FileManagerSelection selection() override;
    FileManagerFolder frontFolder() override;
    void reveal(const QString& path) override;
    // The file manager's own Trash view, else the Trash's files folder.
    void showTrash() override;
    void revealItems(const QStringList& paths) override;
    bool showItemProperties(const QStringList& paths) override;

    // The name in `folder` of a selected item, as a path; none for a name
    // that could step out of it or is not there.
    static std::optional<QString> itemIn(const QString& folder, const QString& name);

private:
    void check() const;
    void openFolder(const QString& folder) const;
    std::optional<QString> frontFolderPath(qint64 owner);

    QString m_busAddress;
    const FrontmostApplication* m_front;
    std::chrono::milliseconds m_timeout;
    AccessibilityBus m_accessibility;
    // Heard on the GUI thread, read on workers.
    mutable std::atomic<bool> m_publishes{false};
    mutable std::atomic<qint64> m_owner{0};
    // GUI thread only.
    mutable bool m_checking = false;
    std::unique_ptr<QObject> m_context;
    Opener m_open;
};

} // namespace Platform::Linux
