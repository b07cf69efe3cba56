#pragma once

#include "Features/Scratchpad/ScratchNote.h"

#include <QList>
#include <QObject>
#include <QUuid>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace Core {
class GatheringClock;
}

namespace Features::Scratchpad {

class ScratchpadStore;

// The scratchpad's notes and which one is shown. Every change is saved 0.8 s
// after the last of a burst, on the store's queue, with the notes as they
// were at that change; `flush()` writes at once and waits. There is always at
// least one note. GUI thread.
class ScratchpadService : public QObject {
    Q_OBJECT
public:
    static constexpr double saveDelay = 0.8;

    // `timers` runs the debounced save; `now` dates the notes.
    ScratchpadService(std::unique_ptr<ScratchpadStore> store, Core::GatheringClock& timers,
                      std::function<QDateTime()> now = {}, QObject* parent = nullptr);
    ~ScratchpadService() override;

    const QList<ScratchNote>& notes() const { return m_notes; }
    std::optional<QUuid> selectedID() const { return m_selectedID; }
    void setSelectedID(std::optional<QUuid> id);
    // The note shown: the selected one, else the first.
    std::optional<ScratchNote> selected() const;

    // An empty note at the end, selected.
    ScratchNote add();
    // The same text changes nothing and saves nothing.
    void update(const QUuid& id, const QString& text);
    // The selection moves to the note that took its place, or the last.
    void remove(const QUuid& id);
    // Writes the notes now, pending or not, and returns once they are written.
    void flush();

    // A save waits for its delay.
    bool isSavePending() const { return m_pendingSave && m_pendingSave->timer; }
    ScratchpadStore& store() const { return *m_store; }

signals:
    void notesChanged();
    void selectionChanged();

private:
    // The last save handed over: waiting for its delay (`timer`), or queued
    // and perhaps not yet started, when a newer change still cancels it.
    struct PendingSave {
        std::optional<int> timer;
        std::shared_ptr<std::atomic<bool>> cancelled;
    };

    void scheduleSave();
    void cancelPendingSave();
    qsizetype indexOf(const QUuid& id) const;

    std::unique_ptr<ScratchpadStore> m_store;
    Core::GatheringClock& m_timers;
    std::function<QDateTime()> m_now;
    QList<ScratchNote> m_notes;
    std::optional<QUuid> m_selectedID;
    std::optional<PendingSave> m_pendingSave;
};

} // namespace Features::Scratchpad
