#pragma once

#include "Base/Result.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <atomic>
#include <functional>
#include <optional>

namespace Base {

class Logger;

// A store's file that is never written over data the store could not read.
// Only a missing file reads as "nothing stored yet": a file that exists but
// cannot be read, is no regular file (a FIFO, a device), is larger than the
// store can hold, or whose bytes the store cannot decode, is moved aside as
// "<name>.corrupt-<seconds since 1970>" (then "-2", "-3" ... when taken,
// never over another file). If it cannot be moved, nothing is written for
// the rest of the run. A link (a dotfile manager's) is followed while its
// target reads as the store; otherwise the link itself is moved aside, its
// target left as it is, and a fresh file is written in its place. The first
// read removes the temporaries of writes killed midway. Reading and the
// first write come from one thread; later writes may come from another.
class StoreFile {
public:
    // `largest` bounds the file, well above what the store can legitimately
    // hold; `unreadable` is the store's log line for a file it cannot use,
    // with one "{}" for the reason.
    StoreFile(QString path, qsizetype largest, const Logger& log, const char* unreadable);
    // For a store handed on by value before it is used from another thread.
    StoreFile(const StoreFile& other);
    StoreFile& operator=(const StoreFile&) = delete;

    const QString& path() const { return m_path; }
    // The clock for the name of a file moved aside.
    void setNow(std::function<QDateTime()> now) { m_now = std::move(now); }

    // The file's bytes; nothing when there is no file yet, or when it could
    // not be read (it has then been set aside).
    std::optional<QByteArray> read();
    // For bytes that do not decode: logs why and sets the file aside.
    void keepAside(const QString& why);

    // Atomically, owner-only from the start. Does nothing once writing is
    // refused.
    Result<void> write(const QByteArray& bytes);
    bool isWritingRefused() const { return m_writingRefused.load(); }
    // Where the unreadable file went, once it was moved aside.
    const std::optional<QString>& keptAsidePath() const { return m_keptAside; }
    // Whether a file was moved aside, or was to be, this run.
    bool hasSetAside() const { return m_setAside; }

private:
    QString m_path;
    qsizetype m_largest;
    const Logger& m_log;
    const char* m_unreadable;
    std::function<QDateTime()> m_now;
    std::atomic<bool> m_writingRefused = false;
    std::optional<QString> m_keptAside;
    bool m_swept = false;
    bool m_setAside = false;
};

} // namespace Base
