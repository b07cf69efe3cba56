#pragma once

#include "Features/Clipboard/ClipboardCapture.h"
#include "Features/Clipboard/ClipboardImageStore.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace Base {
class SerialQueue;
}

namespace Platform {
class FrontmostApplication;
class Pasteboard;
class SecureInput;
} // namespace Platform

namespace Features::Clipboard {

class ClipboardSettings;

// Notices a change of the clipboard when the pasteboard tells of it, and by
// its change count on a timer where it tells nothing; reads what was copied
// on the queue "com.tessary.clipboard-read", applies the privacy rules and
// hands each accepted copy over; refused copies are only counted. A copy's
// source is the program that holds it where the desktop tells (else the one
// in front). A copy made during secure input or by an ignored application is
// refused before anything is read, one marked private as soon as its types are, so none
// reaches memory, the history file or the image folder. A read that takes
// longer than the timeout is abandoned and polling goes on. A copied link with
// tracking parameters is put back on the clipboard without them, where the
// person asks for that, and taken so.
class ClipboardMonitor : public QObject {
    Q_OBJECT
public:
    // The secret filter's two questions: whether the offered types mark the
    // copy private (asked on the read queue), and whether a text looks like
    // a secret.
    struct SecretRules {
        std::function<bool(const QStringList& types)> isMarkedPrivate;
        std::function<bool(const QString& text)> looksLikeSecret;
    };

    // The link cleaner: the text without tracking parameters, or nothing
    // when there were none.
    using LinkCleaning = std::function<std::optional<QString>(const QString&)>;

    ClipboardMonitor(Platform::Pasteboard& pasteboard, Platform::FrontmostApplication& frontmost,
                     Platform::SecureInput& secureInput, const ClipboardSettings& settings, ClipboardImageStore images,
                     SecretRules rules, LinkCleaning cleanLink = {}, QObject* parent = nullptr);
    ~ClipboardMonitor() override;

    std::function<void(const ClipboardCapture&)> onCapture;
    std::function<void(int blockedCount)> onBlocked;
    // Whether an entry names an image file, so a refused copy's file is
    // deleted only when none does.
    std::function<bool(const QString& fileName)> isImageNamed;

    // The longest text recorded, in UTF-16 code units (4 MiB of plain
    // ASCII); a longer copy is skipped and logged, as an image over its
    // limit is, before it is kept anywhere. Where the clipboard's owner
    // tells the size first, a copy far over it is not even transferred.
    static constexpr qsizetype longestText = 4 * 1024 * 1024;

    Platform::Pasteboard& pasteboard() const { return m_pasteboard; }
    const ClipboardImageStore& images() const { return m_images; }

    // Seconds between ticks, where the pasteboard does not tell each change
    // itself; what is on the clipboard now is never taken.
    void start(double interval);
    void stop();
    bool isRunning() const;
    // While paused, copies are still refused and counted, but none is taken
    // or changed.
    bool isPaused() const { return m_paused; }
    void setPaused(bool paused) { m_paused = paused; }

    qint64 lastChangeCount() const { return m_lastChangeCount; }
    // Set right after a write of our own, so it is not taken for a copy.
    void setLastChangeCount(qint64 count) { m_lastChangeCount = count; }
    int blockedCount() const { return m_blockedCount; }
    bool isReading() const { return m_readInFlight; }

    void setReadTimeout(int milliseconds) { m_readTimeoutMs = milliseconds; }
    // One tick; the timer and the pasteboard's change call it.
    void poll();

private:
    struct ReadResult;
    struct PollContext;

    void handle(const ReadResult& result);
    void refuse();
    void armWatchdog(quint64 generation);
    void dropImage(const std::optional<Core::Payload>& payload);
    // A change told while a read was under way is looked at after it.
    void pollAfterRead();
    // The copy as taken: a link without its tracking parameters, written
    // back to the clipboard.
    Core::Payload cleaned(const Core::Payload& payload);

    Platform::Pasteboard& m_pasteboard;
    Platform::FrontmostApplication& m_frontmost;
    Platform::SecureInput& m_secureInput;
    const ClipboardSettings& m_settings;
    ClipboardImageStore m_images;
    SecretRules m_rules;
    LinkCleaning m_cleanLink;
    QTimer* m_timer;
    QTimer* m_watchdog;
    qint64 m_lastChangeCount = 0;
    bool m_running = false;
    bool m_paused = false;
    bool m_readInFlight = false;
    quint64 m_readGeneration = 0;
    quint64 m_watchedGeneration = 0;
    int m_blockedCount = 0;
    int m_readTimeoutMs = 5000;
    std::unique_ptr<Base::SerialQueue> m_readQueue;
};

} // namespace Features::Clipboard
