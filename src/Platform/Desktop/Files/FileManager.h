#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Platform {

// What the file manager reports as selected in its front window.
struct FileManagerSelection {
    enum class Kind { files, text, link, nothingSelected, needsPermission, failed };
    Kind kind = Kind::failed;
    QStringList paths; // for files: absolute paths, in the file manager's order
};

// Which folder the file manager's front window shows.
struct FileManagerFolder {
    enum class Kind { folder, needsPermission, failed };
    Kind kind = Kind::failed;
    QString path; // for folder: an absolute path
};

// The desktop's file manager as seen from outside it.
class FileManager {
public:
    virtual ~FileManager() = default;

    // One sentence when this desktop's file manager cannot tell other
    // applications its selection or front folder; nothing when it can.
    virtual std::optional<QString> unavailableReason() const = 0;
    // GUI thread.
    virtual bool isInFront() const = 0;
    // Both block (up to 30 s); call them from a worker thread.
    virtual FileManagerSelection selection() = 0;
    virtual FileManagerFolder frontFolder() = 0;
    // Shows the item selected in a file manager window. GUI thread; returns at once.
    virtual void reveal(const QString& path) = 0;
    // Opens the Trash in a file manager window; nothing is emptied. GUI
    // thread; returns at once.
    virtual void showTrash() = 0;
    // Shows all the items selected in one window where the file manager can. GUI thread; returns at once.
    virtual void revealItems(const QStringList& paths) = 0;
    // Opens the file manager's properties window for each item; false when
    // no file manager took the request. Blocks: call from a worker thread.
    virtual bool showItemProperties(const QStringList& paths) = 0;

    // Who is told, in one sentence, that a reveal or the Trash did not show
    // (the HUD, set at launch); those requests return before they know.
    void setFailureSink(std::function<void(const QString& sentence)> sink) { m_failureSink = std::move(sink); }

protected:
    const std::function<void(const QString&)>& failureSink() const { return m_failureSink; }

private:
    std::function<void(const QString&)> m_failureSink;
};

} // namespace Platform
