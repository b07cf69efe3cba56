#pragma once

#include "Platform/Clipboard/PasteboardHolder.h"
#include "Platform/Clipboard/PasteboardOffer.h"
#include "Platform/Clipboard/PasteboardReading.h"
#include "Platform/Clipboard/PasteboardSnapshot.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Platform {

// The desktop's general clipboard. Every call may be made from any thread and
// blocks only its caller; only `offer` and `changeCount` never wait on the
// clipboard's owner, so they are all the GUI thread asks: the contents
// (`read`, `holder`, `data`, `text`) are read on a queue, where a silent
// owner holds nobody.
class Pasteboard : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Pasteboard() override = default;

    // The types on offer, then, only when `contentsWanted` lets them through,
    // the first contents present (in PasteboardContents' order): one call to
    // the owner's side, and nothing of the contents fetched for types it
    // refuses.
    virtual PasteboardReading read(const std::function<bool(const QStringList& types)>& contentsWanted) const = 0;
    // Bounds what `read` takes: a text of more than `longestText` UTF-16
    // code units or an image of more than `largestImage` bytes is left
    // unread, and the reading says so, wherever its owner tells the size
    // before handing it over. No bounds until this is called.
    virtual void limitReads(qsizetype longestText, qint64 largestImage)
    {
        Q_UNUSED(longestText);
        Q_UNUSED(largestImage);
    }
    // Reads in flight and to come give up at once: at quit, an owner that
    // does not answer (this process's own GUI thread among them) must not
    // hold the queue that reads.
    virtual void stopReads() {}
    // What the clipboard offered at its last change, learnt off the GUI
    // thread when it changed; empty until then. Never waits.
    virtual PasteboardOffer offer() const { return {}; }
    // Who holds what the clipboard offers now, where the desktop tells;
    // nothing where it does not, or when nobody holds anything. Blocking.
    virtual std::optional<PasteboardHolder> holder() const { return std::nullopt; }
    // The bytes of one MIME type; empty when there are none.
    virtual QByteArray data(const QString& mimeType) const = 0;
    // The plain text, empty included; nothing when the pasteboard has none.
    virtual std::optional<QString> text() const = 0;

    // Grows by one at every change of the contents, ours included; a change
    // is noticed without reading anything.
    virtual qint64 changeCount() const = 0;
    // Whether `changed` is sent at every change of the count, so that nobody
    // needs to look at the count on a timer.
    virtual bool announcesChanges() const { return false; }

    // Each write replaces the whole contents. A concealed text carries the
    // markers password managers use (an empty org.nspasteboard.ConcealedType
    // and x-kde-passwordManagerHint "secret"), so history keepers leave it out.
    virtual void writeText(const QString& text, bool concealed = false) = 0;
    // PNG bytes, offered as an image.
    virtual void writeImage(const QByteArray& png) = 0;
    // Absolute paths, offered as a URI list and as copied files.
    virtual bool writeFiles(const QStringList& paths) = 0;
    // Empties the clipboard, giving up a selection another program owns too.
    virtual void clear() = 0;

    // Replaces the contents with exactly the types and bytes given; none
    // empties the clipboard.
    virtual void restore(const PasteboardSnapshot& snapshot) = 0;

signals:
    // The contents changed, on the GUI thread, where the desktop tells of
    // changes; a reader that must not miss one compares the change count too.
    void changed();
};

} // namespace Platform
