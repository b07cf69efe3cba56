#include "Features/Scratchpad/ScratchpadService.h"

#include "Base/Threads/SerialQueue.h"
#include "Core/FileSearch/GatheringClock.h"
#include "Features/Scratchpad/ScratchpadStore.h"

#include <QSemaphore>

#include <algorithm>

namespace Features::Scratchpad {

ScratchpadService::ScratchpadService(std::unique_ptr<ScratchpadStore> store, Core::GatheringClock& timers,
                                     std::function<QDateTime()> now, QObject* parent)
    : QObject(parent)
    , m_store(std::move(store))
    , m_timers(timers)
    , m_now(now ? std::move(now) : [] { return QDateTime::currentDateTimeUtc(); })
    , m_notes(m_store->load())
{
    // Not written until the first change.
    if (m_notes.isEmpty())
        m_notes.append(ScratchNote::blank(m_now()));
    m_selectedID = m_notes.first().id;
}

ScratchpadService::~ScratchpadService()
{
    cancelPendingSave();
}

void ScratchpadService::setSelectedID(std::optional<QUuid> id)
{
    if (id == m_selectedID)
        return;
    m_selectedID = id;
    emit selectionChanged();
}

std::optional<ScratchNote> ScratchpadService::selected() const
{
    if (m_selectedID) {
        if (const qsizetype index = indexOf(*m_selectedID); index >= 0)
            return m_notes.at(index);
    }
    if (m_notes.isEmpty())
        return std::nullopt;
    return m_notes.first();
}

ScratchNote ScratchpadService::add()
{
    const ScratchNote note = ScratchNote::blank(m_now());
    m_notes.append(note);
    emit notesChanged();
    setSelectedID(note.id);
    scheduleSave();
    return note;
}

void ScratchpadService::update(const QUuid& id, const QString& text)
{
    const qsizetype index = indexOf(id);
    if (index < 0 || m_notes.at(index).text == text)
        return;
    ScratchNote& note = m_notes[index];
    note.text = text;
    note.modified = m_now();
    emit notesChanged();
    scheduleSave();
}

void ScratchpadService::remove(const QUuid& id)
{
    const qsizetype position = indexOf(id);
    if (position < 0)
        return;
    m_notes.removeAt(position);
    if (m_notes.isEmpty())
        m_notes.append(ScratchNote::blank(m_now()));
    emit notesChanged();
    if (m_selectedID == id)
        setSelectedID(m_notes.at(std::min(position, m_notes.size() - 1)).id);
    scheduleSave();
}

void ScratchpadService::flush()
{
    cancelPendingSave();
    QSemaphore written;
    m_store->queue().async([store = m_store.get(), notes = m_notes, &written] {
        store->save(notes);
        written.release();
    });
    written.acquire();
}

void ScratchpadService::scheduleSave()
{
    cancelPendingSave();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    // The notes as they are now; the queue never touches the service.
    const int timer = m_timers.schedule(saveDelay, [this, cancelled, notes = m_notes] {
        m_pendingSave->timer.reset();
        m_store->queue().async([store = m_store.get(), cancelled, notes] {
            if (!cancelled->load())
                store->save(notes);
        });
    });
    m_pendingSave = PendingSave{timer, std::move(cancelled)};
}

void ScratchpadService::cancelPendingSave()
{
    if (!m_pendingSave)
        return;
    m_pendingSave->cancelled->store(true);
    if (m_pendingSave->timer)
        m_timers.cancel(*m_pendingSave->timer);
    m_pendingSave.reset();
}

qsizetype ScratchpadService::indexOf(const QUuid& id) const
{
    for (qsizetype index = 0; index < m_notes.size(); ++index) {
        if (m_notes.at(index).id == id)
            return index;
    }
    return -1;
}

} // namespace Features::Scratchpad
