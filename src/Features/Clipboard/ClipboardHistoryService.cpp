#include "Features/Clipboard/ClipboardHistoryService.h"

#include "Base/Log/Log.h"
#include "Base/Text/SubstringScan.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardRetention.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/ClipboardStore.h"
#include "Features/Clipboard/ClipboardTransform.h"
#include "Features/Clipboard/Paster.h"
#include "Platform/Clipboard/Pasteboard.h"

#include <QPointer>
#include <QSemaphore>
#include <QTimer>

#include <algorithm>
#include <numeric>


namespace Features::Clipboard {

namespace {

QString comparableKey(const Core::Payload& payload)
{
    return payload.dedupeKey().normalized(QString::NormalizationForm_C);
}

QString invalidInputSentence(const ClipboardTransform& transform)
{
    using Kind = ClipboardTransform::Kind;
    switch (transform.kind()) {
    case Kind::formatJSON:
    case Kind::minifyJSON:
        return QStringLiteral("That is not valid JSON");
    case Kind::urlDecode:
        return QStringLiteral("That is not valid percent encoding");
    case Kind::base64Decode:
        return QStringLiteral("That is not valid Base64 text");
    default:
        if (transform.codeCase())
            return QStringLiteral("There are no letters or digits in that");
        return QStringLiteral("Nothing to change");
    }
}

} // namespace

// The stored history on its way from the load queue.
// The stored history on its way from the load queue, with what the GUI
// thread would otherwise work out over every text: each entry's folded search
// text and the key a repeated copy is found by.
struct ClipboardHistoryService::Loading {
    QSemaphore done;
    QList<ClipboardEntry> entries;
    QHash<QUuid, QByteArray> searchable;
    QHash<QString, qsizetype> indexByKey;
};

ClipboardHistoryService::ClipboardHistoryService(ClipboardStore& store, ClipboardMonitor& monitor,
                                                 const ClipboardSettings& settings, std::function<QDateTime()> now,
                                                 QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_monitor(monitor)
    , m_settings(settings)
    , m_now(now ? std::move(now) : [] { return QDateTime::currentDateTimeUtc(); })
{
    startLoading();
    QPointer<ClipboardHistoryService> self(this);
    m_monitor.onBlocked = [self](int count) {
        if (!self)
            return;
        self->m_blockedCount = count;
        emit self->blockedCountChanged(count);
    };
    m_monitor.onCapture = [self](const ClipboardCapture& capture) {
        if (self)
            self->record(capture);
    };
    // Until the stored history is in, any image may be one it names.
    m_monitor.isImageNamed = [self](const QString& fileName) {
        return self && (!self->m_loaded || std::any_of(self->m_entries.cbegin(), self->m_entries.cend(), [&](const ClipboardEntry& entry) {
                   const Core::StoredImage* image = entry.payload.imageValue();
                   return image && image->fileName == fileName;
               }));
    };
}

ClipboardHistoryService::~ClipboardHistoryService() = default;

bool ClipboardHistoryService::isPaused() const
{
    return m_monitor.isPaused();
}

void ClipboardHistoryService::setPaused(bool paused)
{
    m_monitor.setPaused(paused);
}

void ClipboardHistoryService::startLoading()
{
    m_loading = std::make_shared<Loading>();
    m_loadWork = std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.clipboard-load"));
    m_loadWork->run(
        [loading = m_loading, &store = m_store] {
            loading->entries = store.load();
            loading->searchable.reserve(loading->entries.size());
            loading->indexByKey.reserve(loading->entries.size());
            for (qsizetype i = 0; i < loading->entries.size(); ++i) {
                const ClipboardEntry& entry = loading->entries.at(i);
                loading->searchable.insert(entry.id, entry.searchableText().toUtf8());
                loading->indexByKey.insert(comparableKey(entry.payload), i);
            }
            loading->done.release();
        },
        [this] { finishLoading(); });
}

void ClipboardHistoryService::finishLoading()
{
    if (m_loaded)
        return;
    const std::shared_ptr<Loading> loading = std::exchange(m_loading, nullptr);
    loading->done.acquire();
    m_searchable.insert(loading->searchable);
    merge(std::move(loading->entries), loading->indexByKey);
}

// Copies taken while the stored history was read are newer than all of it:
// each folds into a stored entry holding the same, or joins the list.
void ClipboardHistoryService::merge(QList<ClipboardEntry> stored, const QHash<QString, qsizetype>& indexByKey)
{
    const bool changedWhileLoading = !m_entries.isEmpty() || m_clearedWhileLoading;
    // A clear made meanwhile takes the stored unpinned entries too, save
    // those a later copy folded into.
    QList<bool> kept(stored.size(), !m_clearedWhileLoading);
    QList<ClipboardEntry> taken;
    for (const ClipboardEntry& copy : std::as_const(m_entries)) {
        const auto same = indexByKey.constFind(comparableKey(copy.payload));
        if (same == indexByKey.cend()) {
            taken.append(copy);
            continue;
        }
        ClipboardEntry& folded = stored[*same];
        folded.lastUsedAt = std::max(folded.lastUsedAt, copy.lastUsedAt);
        folded.isPinned = folded.isPinned || copy.isPinned;
        kept[*same] = true;
    }
    qsizetype index = 0;
    stored.removeIf([&](const ClipboardEntry& entry) { return !kept.at(index++) && !entry.isPinned; });
    stored.append(taken);
    m_loaded = true;
    if (changedWhileLoading) {
        trimToLimit(stored, m_settings.maxEntries());
        publish(std::move(stored));
    } else {
        sortEntries(stored);
        m_entries = std::move(stored);
        indexForSearch();
        emit entriesChanged();
    }
    if (m_retentionTimer)
        applyRetention(m_now());
    emit loaded();
}

void ClipboardHistoryService::sortEntries(QList<ClipboardEntry>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const ClipboardEntry& a, const ClipboardEntry& b) {
        if (a.isPinned != b.isPinned)
            return a.isPinned;
        return a.lastUsedAt > b.lastUsedAt;
    });
}

void ClipboardHistoryService::trimToLimit(QList<ClipboardEntry>& entries, int limit)
{
    sortEntries(entries);
    int unpinned = 0;
    entries.removeIf([&](const ClipboardEntry& entry) { return !entry.isPinned && ++unpinned > limit; });
}

void ClipboardHistoryService::indexForSearch()
{
    QHash<QUuid, QByteArray> folded;
    folded.reserve(m_entries.size());
    QList<QByteArray> texts;
    texts.reserve(m_entries.size());
    qsizetype total = 0;
    for (const ClipboardEntry& entry : std::as_const(m_entries)) {
        const auto known = m_searchable.constFind(entry.id);
        const QByteArray text = known != m_searchable.cend() ? *known : entry.searchableText().toUtf8();
        folded.insert(entry.id, text);
        texts.append(text);
        total += text.size();
    }
    m_searchable = std::move(folded);
    m_searchBytes.clear();
    m_searchBytes.reserve(total);
    m_searchEnds.clear();
    m_searchEnds.reserve(size_t(texts.size()));
    for (const QByteArray& text : std::as_const(texts)) {
        m_searchBytes += text;
        m_searchEnds.push_back(m_searchBytes.size());
    }
}

void ClipboardHistoryService::publish(QList<ClipboardEntry> entries)
{
    sortEntries(entries);
    m_entries = std::move(entries);
    indexForSearch();
    emit entriesChanged();
    if (m_loaded)
        m_store.scheduleSave(m_entries);
}

void ClipboardHistoryService::start()
{
    if (m_running)
        return;
    m_monitor.start(m_settings.pollInterval());
    m_running = true;
    emit runningChanged(true);
    Base::Log::clipboard().notice("Clipboard recording started");
}

void ClipboardHistoryService::stop()
{
    if (!m_running)
        return;
    m_monitor.stop();
    m_running = false;
    emit runningChanged(false);
    Base::Log::clipboard().notice("Clipboard recording stopped");
}

void ClipboardHistoryService::record(const ClipboardCapture& capture)
{
    const QDateTime now = m_now();
    QList<ClipboardEntry> entries = m_entries;
    const QString key = comparableKey(capture.payload);
    const auto same = std::find_if(entries.begin(), entries.end(),
                                   [&](const ClipboardEntry& entry) { return comparableKey(entry.payload) == key; });
    if (same != entries.end()) {
        same->lastUsedAt = now;
        publish(std::move(entries));
        return;
    }
    ClipboardEntry entry;
    entry.id = QUuid::createUuid();
    entry.payload = capture.payload;
    entry.createdAt = now;
    entry.lastUsedAt = now;
    entry.sourceDesktopID = capture.sourceDesktopID;
    entry.sourceAppName = capture.sourceAppName;
    entries.prepend(entry);
    trimToLimit(entries, m_settings.maxEntries());
    publish(std::move(entries));
}

void ClipboardHistoryService::touch(const QUuid& id)
{
    QList<ClipboardEntry> entries = m_entries;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const ClipboardEntry& e) { return e.id == id; });
    if (found == entries.end())
        return;
    found->lastUsedAt = m_now();
    publish(std::move(entries));
}

void ClipboardHistoryService::togglePin(const QUuid& id)
{
    QList<ClipboardEntry> entries = m_entries;
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const ClipboardEntry& e) { return e.id == id; });
    if (found == entries.end())
        return;
    found->isPinned = !found->isPinned;
    publish(std::move(entries));
}

void ClipboardHistoryService::remove(const QUuid& id)
{
    QList<ClipboardEntry> entries = m_entries;
    entries.removeIf([&](const ClipboardEntry& e) { return e.id == id; });
    publish(std::move(entries));
}

void ClipboardHistoryService::clearUnpinned()
{
    QList<ClipboardEntry> entries = m_entries;
    entries.removeIf([](const ClipboardEntry& e) { return !e.isPinned; });
    m_clearedWhileLoading = !m_loaded;
    publish(std::move(entries));
}

ClipboardMatches ClipboardHistoryService::matching(const QString& query, const ClipboardMatches& previous) const
{
    const QString trimmed = ClipboardEntry::trimmedOfHorizontalSpace(query);
    QList<qsizetype> places;
    if (trimmed.isEmpty()) {
        places.resize(m_entries.size());
        std::iota(places.begin(), places.end(), qsizetype(0));
        return {m_entries, std::move(places), {}};
    }
    // Valid UTF-8 in valid UTF-8 is found only at a character's start, so
    // the bytes answer as the characters would, and are read faster than
    // the UTF-16 texts.
    const Base::SubstringScan needle(ClipboardEntry::foldedQuery(trimmed).toUtf8());
    const char* const bytes = m_searchBytes.constData();
    const auto startOf = [&](qsizetype place) { return place == 0 ? 0 : m_searchEnds[size_t(place) - 1]; };
    const bool narrowing = previous.history().constData() == m_entries.constData()
                           && previous.history().size() == m_entries.size()
                           && needle.needle().contains(previous.needle());
    if (narrowing) {
        places.reserve(previous.size());
        for (qsizetype place : previous.places())
            if (needle.find(bytes + startOf(place), bytes + m_searchEnds[size_t(place)]))
                places.append(place);
    } else {
        // One pass over all the texts side by side: after a find, the search
        // goes on at the next entry's text.
        const char* const end = bytes + m_searchBytes.size();
        const qsizetype length = needle.needle().size();
        qsizetype place = 0;
        for (const char* at = bytes; const char* found = needle.find(at, end);) {
            const qsizetype offset = found - bytes;
            while (m_searchEnds[size_t(place)] <= offset)
                ++place;
            if (offset + length <= m_searchEnds[size_t(place)]) {
                places.append(place);
                at = bytes + m_searchEnds[size_t(place)];
                ++place;
            } else {
                at = found + 1; // across two entries' texts
            }
            if (place == m_entries.size())
                break;
        }
    }
    return {m_entries, std::move(places), needle.needle()};
}

void ClipboardHistoryService::applyEntryLimit()
{
    QList<ClipboardEntry> entries = m_entries;
    trimToLimit(entries, m_settings.maxEntries());
    if (entries.size() != m_entries.size())
        publish(std::move(entries));
}

void ClipboardHistoryService::applyRetention(const QDateTime& now)
{
    const QSet<QUuid> expired = ClipboardRetention::expired(m_entries, m_settings.retentionDays(), now);
    if (expired.isEmpty())
        return;
    QList<ClipboardEntry> entries = m_entries;
    entries.removeIf([&](const ClipboardEntry& e) { return expired.contains(e.id); });
    publish(std::move(entries));
    Base::Log::clipboard().notice("Dropped {} entries past the retention period", Base::pub(expired.size()));
}

void ClipboardHistoryService::startRetentionSchedule()
{
    stopRetentionSchedule();
    applyRetention(m_now());
    m_retentionTimer = new QTimer(this);
    m_retentionTimer->setTimerType(Qt::VeryCoarseTimer);
    connect(m_retentionTimer, &QTimer::timeout, this, [this] { applyRetention(m_now()); });
    m_retentionTimer->start(3600 * 1000);
}

void ClipboardHistoryService::stopRetentionSchedule()
{
    delete m_retentionTimer;
    m_retentionTimer = nullptr;
}

void ClipboardHistoryService::setLastTransformFailure(std::optional<QString> failure)
{
    m_lastTransformFailure = std::move(failure);
}

void ClipboardHistoryService::transformPasteboard(const ClipboardTransform& transform, std::function<void(bool)> done)
{
    if (!m_transformRead)
        m_transformRead = std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.clipboard-transform-read"));
    m_transformRead->runLatest([&pasteboard = m_monitor.pasteboard()] { return pasteboard.text(); },
                               [this, transform, done = std::move(done)](const std::optional<QString>& text) {
                                   bool changed = false;
                                   if (!text || text->isEmpty())
                                       setLastTransformFailure(QStringLiteral("There is no text on the clipboard"));
                                   else
                                       changed = apply(transform, *text);
                                   if (done)
                                       done(changed);
                               });
}

bool ClipboardHistoryService::apply(const ClipboardTransform& transform, const QString& text)
{
    const ClipboardTransform::Outcome outcome = transform.outcome(text);
    switch (outcome.kind) {
    case ClipboardTransform::Outcome::Kind::changed:
        // The monitor's count is left behind on purpose: the result is a copy.
        m_monitor.pasteboard().writeText(outcome.text);
        setLastTransformFailure(std::nullopt);
        Base::Log::clipboard().notice("Applied {} to the clipboard", Base::pub(transform.rawValue()));
        return true;
    case ClipboardTransform::Outcome::Kind::unchanged:
        setLastTransformFailure(QStringLiteral("Nothing to change: ") + transform.title()
                                + QStringLiteral(" would leave it as it is"));
        return false;
    case ClipboardTransform::Outcome::Kind::invalid:
        setLastTransformFailure(transform.failureDetail(text).value_or(invalidInputSentence(transform)));
        return false;
    }
    return false;
}

void ClipboardHistoryService::registerPlainTextPasteShortcut(Core::ShortcutRegistry& registry, Paster& paster)
{
    if (m_plainTextPasteShortcutID) {
        registry.unregister(*m_plainTextPasteShortcutID);
        m_plainTextPasteShortcutID.reset();
    }
    const std::optional<Core::GlobalShortcut> shortcut = m_settings.plainTextPasteShortcut();
    if (!shortcut)
        return;
    QPointer<ClipboardHistoryService> self(this);
    QPointer<Paster> pasting(&paster);
    m_plainTextPasteShortcutID
        = registry.registerShortcut(*shortcut, QStringLiteral("clipboardPlainTextPasteShortcut"), [self, pasting] {
              if (!self || !pasting)
                  return;
              // Our own write is no copy to record.
              pasting->pastePlainText([self] {
                  if (self)
                      self->m_monitor.setLastChangeCount(self->m_monitor.pasteboard().changeCount());
              });
          });
    if (!m_plainTextPasteShortcutID)
        Base::Log::shortcut().error("{} is unavailable; plain text paste has no shortcut",
                                    Base::pub(shortcut->displayString()));
}

} // namespace Features::Clipboard
