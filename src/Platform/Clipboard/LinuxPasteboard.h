#pragma once

#include "Platform/Clipboard/Pasteboard.h"

#include <QHash>
#include <QMutex>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class QMimeData;

namespace Base {
class SerialQueue;
}

namespace Platform::Linux {

class XSelectionReader;

// The desktop clipboard (CLIPBOARD, or PRIMARY as `primarySelection`) through
// QClipboard. The change count counts QClipboard's changes of it, our own
// writes included, and each is told as `changed`. On X, `read`, `data` and
// `text` from another thread never go through the GUI thread: they ask the
// owner over a connection of their own (the session's display, or
// `xDisplay`), learning each value's size before taking it. Without X a read
// from another thread is handed to the GUI thread, and a GUI thread that does
// not answer within the deadline gives an empty reading rather than a blocked
// caller. What is on offer is learnt over a connection of its own on a queue
// of its own at every change another program makes (Qt hears of it from
// XFixes), and from what we wrote at ours, so `offer` never waits; its text
// is the one the first read of that change took, so that no copy is handed
// over a second time for the offer.
class LinuxPasteboard : public Pasteboard {
public:
    enum class Source { clipboard, primarySelection };

    explicit LinuxPasteboard(int deadlineMs = 5000, Source source = Source::clipboard, QByteArray xDisplay = {});
    ~LinuxPasteboard() override;

    PasteboardReading read(const std::function<bool(const QStringList& types)>& contentsWanted) const override;
    void limitReads(qsizetype longestText, qint64 largestImage) override;
    void stopReads() override;
    // Off the GUI thread, from the selection's owner window: its _NET_WM_PID
    // and WM_CLASS; ours when this program's QClipboard holds it.
    PasteboardOffer offer() const override;
    std::optional<PasteboardHolder> holder() const override;
    QByteArray data(const QString& mimeType) const override;
    std::optional<QString> text() const override;
    qint64 changeCount() const override;
    bool announcesChanges() const override { return m_announces.load(); }

    void writeText(const QString& text, bool concealed = false) override;
    void writeImage(const QByteArray& png) override;
    bool writeFiles(const QStringList& paths) override;
    void clear() override;

    void restore(const PasteboardSnapshot& snapshot) override;

private:
    template <typename T> T onGuiThread(std::function<T(const QMimeData&)> read) const;
    // Runs `work` on the GUI thread and waits for it, at most the deadline.
    void runOnGuiThread(std::function<void()> work) const;
    void countChanges();
    // GUI thread, at a change: what we wrote, or another program's offer
    // asked for on the offer queue.
    void learnOffer(bool ours) const;
    void setOffer(PasteboardOffer offer) const;
    // A text read for the change of `generation`, kept for its offer.
    void keepReadText(quint64 generation, const QStringList& types, const QString& text) const;
    // Writes `mime` to the selection from the GUI thread, its offer known.
    void replaceWith(QMimeData* mime, int mode);
    // Nothing when the read must go through Qt: on the GUI thread, or with
    // no X display to reach.
    std::unique_ptr<XSelectionReader> ownConnectionReader() const;
    std::optional<PasteboardReading> readOverOwnConnection(
        const std::function<bool(const QStringList& types)>& contentsWanted) const;

    int m_deadlineMs;
    // Shared with the readers, which may outlive a quit that abandoned them.
    std::shared_ptr<std::atomic<bool>> m_readsStopped = std::make_shared<std::atomic<bool>>(false);
    Source m_source;
    QByteArray m_xDisplay;
    std::atomic<qint64> m_longestText = 0;
    std::atomic<qint64> m_largestImage = 0;
    std::atomic<qint64> m_changes = 0;
    // Counted from the application's clipboard, which tells every change.
    std::atomic<bool> m_announces = false;
    // Whether our own QClipboard held the contents at the last change.
    std::atomic<bool> m_ours = false;
    mutable QMutex m_offerMutex;
    mutable PasteboardOffer m_offer;
    mutable std::optional<std::pair<quint64, QString>> m_readText;
    // What our last write offered; GUI thread.
    PasteboardOffer m_ownOffer;
    mutable std::atomic<quint64> m_offerGeneration = 0;
    // PRIMARY changes at every selection anywhere: its offer is learnt only
    // once somebody asked for it.
    mutable std::atomic<bool> m_offerAsked = false;
    mutable QMutex m_identitiesMutex;
    // Who each owner is, by its class names and executable.
    mutable QHash<QString, std::optional<AppIdentity>> m_identities;
    // Last: its running piece ends, stopped, before what it uses goes.
    std::unique_ptr<Base::SerialQueue> m_offerQueue;
};

} // namespace Platform::Linux
