#pragma once

#include "Base/Files/StoreFile.h"
#include "Features/Clipboard/ClipboardEntry.h"
#include "Features/Clipboard/ClipboardImageStore.h"

#include <QList>
#include <QMutex>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class SerialQueue;
}

namespace Features::Clipboard {

// The history file "clipboard-history.json": read once at the service's
// creation, written whole after every change on the serial queue
// "com.tessary.clipboard-store", folding changes that arrive during a write
// into one more write of the newest list. Only a missing file reads as an
// empty history; a file that cannot be read or decoded, or is larger than
// `largestFile`, is moved aside as "clipboard-history.json.corrupt-<seconds>"
// (never over another file), and image pruning stops for the run so its
// images survive. If it cannot be moved, nothing is saved this run.
class ClipboardStore {
public:
    ClipboardStore(QString directory, ClipboardImageStore images);
    // In the application's support folder, with its default image folder.
    static std::unique_ptr<ClipboardStore> atDefaultLocation();
    ~ClipboardStore();
    ClipboardStore(const ClipboardStore&) = delete;
    ClipboardStore& operator=(const ClipboardStore&) = delete;

    const QString& filePath() const { return m_file.path(); }
    const ClipboardImageStore& images() const { return m_images; }

    QList<ClipboardEntry> load();
    // Returns at once; the list is written on the queue soon after.
    void scheduleSave(QList<ClipboardEntry> entries);
    // Writes whatever is pending and returns when the file holds it.
    void flush();

    bool isPruningSuspended() const;
    bool isSavingRefused() const;

    // Runs on the queue before each write, with the list about to be written.
    void setBeforeWrite(std::function<void(const QList<ClipboardEntry>&)> hook);
    // The clock for the name of a file moved aside.
    void setNow(std::function<QDateTime()> now) { m_file.setNow(std::move(now)); }

    static constexpr double orphanGraceSeconds = 60;
    // Dozens of texts at the largest size recorded; a history of ordinary
    // copies takes well under a megabyte.
    static constexpr qsizetype largestFile = 128 * 1024 * 1024;

private:
    void drain();
    void write(const QList<ClipboardEntry>& entries);
    void suspendPruning();

    Base::StoreFile m_file;
    ClipboardImageStore m_images;
    mutable QMutex m_mutex;
    std::optional<QList<ClipboardEntry>> m_pending;
    bool m_saveScheduled = false;
    bool m_pruningSuspended = false;
    std::function<void(const QList<ClipboardEntry>&)> m_beforeWrite;
    // Last, so it stops before the members its work uses go.
    std::unique_ptr<Base::SerialQueue> m_queue;
};

} // namespace Features::Clipboard
