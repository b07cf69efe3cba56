#pragma once

#include "Base/Files/StoreFile.h"

#include <QList>
#include <QString>

#include <memory>

namespace Base {
class SerialQueue;
}

namespace Features::Scratchpad {

struct ScratchNote;

// The scratchpad file, "scratchpad.json": a compact JSON array of the notes
// in their order. Only a missing file reads as no notes; one that cannot be
// read or decoded is moved aside as "scratchpad.json.corrupt-<seconds>" and,
// if it cannot be, nothing is saved this run, so a quit never writes over the
// person's notes. Writes belong on `queue()`.
class ScratchpadStore {
public:
    // The folder is created owner-only when missing.
    explicit ScratchpadStore(QString directory);
    ~ScratchpadStore();
    // In the application's support folder.
    static std::unique_ptr<ScratchpadStore> atDefaultLocation();

    const QString& filePath() const { return m_file.path(); }
    Base::SerialQueue& queue() const { return *m_queue; }

    QList<ScratchNote> load();
    // Written atomically, owner-only from the start, on the calling thread; a
    // failure is logged.
    void save(const QList<ScratchNote>& notes);

    bool isSavingRefused() const { return m_file.isWritingRefused(); }
    // The clock for the name of a file moved aside.
    void setNow(std::function<QDateTime()> now) { m_file.setNow(std::move(now)); }

    // Notes typed by hand fit many times over.
    static constexpr qsizetype largestFile = 64 * 1024 * 1024;

private:
    Base::StoreFile m_file;
    std::unique_ptr<Base::SerialQueue> m_queue;
};

} // namespace Features::Scratchpad
