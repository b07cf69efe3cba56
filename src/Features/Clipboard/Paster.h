#pragma once

#include "Base/Result.h"
#include "Core/Payload/Payload.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Platform {
class InputTapMaking;
class KeyboardLayout;
class Pasteboard;
class PermissionProbe;
} // namespace Platform

namespace Features::Clipboard {

class ClipboardImageStore;

// Puts things on the clipboard and pastes them into another window with the
// keystroke it pastes on (`PasteKeystroke`: Ctrl+V on the key that types "v"
// in the current layout, Ctrl+Shift+V in terminals). Where the window's paste
// keys read only the PRIMARY selection (xterm's), the text last put on the
// clipboard is typed there as its keys instead, and the selection is left
// alone; an image or files cannot be pasted there, and `cannotPasteThere`
// says so. Texts are typed through the same keys for the snippets
// (`typeText`). Posting needs the X11 input permission; without it the result
// stays on the clipboard. What is typed and posted goes, in order, through a
// queue of its own: the server is asked for its keymap and must take the
// keys, and the GUI thread waits for neither. The keystroke is posted only
// if the window meant for it (the target, else the one in front at the call)
// is still in front when the keystroke is due, so a copied secret is never
// typed into a window that took the focus meanwhile. GUI thread.
class Paster : public QObject {
    Q_OBJECT
public:
    Paster(Platform::Pasteboard& pasteboard, Platform::FrontmostApplication& frontmost,
           Platform::InputTapMaking& input, Platform::KeyboardLayout& layout, Platform::PermissionProbe& permissions,
           std::function<bool()> modifiersHeld, QObject* parent = nullptr);
    ~Paster() override;

    // True when a paste was scheduled.
    bool pasteWhateverIsOnThePasteboard(std::optional<Platform::FrontmostApplication::Window> target);
    // Replaces the clipboard by its plain text and pastes it into the window
    // in front now. The text (or the HTML whose characters it is) is read on
    // a queue, as its owner may be slow or stopped: an owner that has not
    // answered by the deadline changes nothing, and that is logged, as are
    // no text and no permission (then the clipboard has still changed).
    // `written` is told once the clipboard holds the plain text.
    void pastePlainText(std::function<void()> written = {});
    // Writes a history payload back; false when nothing was written (then
    // no paste may follow).
    bool copy(const Core::Payload& payload, const ClipboardImageStore& images);
    // Writes a text as copy() writes a text entry.
    bool copyText(const QString& text);
    // Presses BackSpace `erased` times, then types the text into the window
    // with the keyboard focus as its keys, each marked as typed
    // (`Shell::TextPasting::typedKeysMarker`). `typed` is told once the keys
    // were posted, or the sentence why not.
    void typeText(const QString& text, int erased, std::function<void(Base::Result<void>)> typed);
    // Presses a key `count` times, marked as typed, after what was typed
    // before; `pressed` is told once the presses were posted.
    void pressKey(int64_t virtualKey, int count, std::function<void()> pressed);

    // The clipboard's plain text: the plain string as stored, else the HTML's
    // characters trimmed (`HtmlPlainText`). Rich text (RTF) is not read.
    // Blocking: it asks the clipboard's owner.
    static std::optional<QString> plainText(const Platform::Pasteboard& pasteboard);

    void setActivationDelay(int milliseconds) { m_activationDelayMs = milliseconds; }
    // How long the plain-text paste waits for the clipboard's owner.
    void setPlainTextDeadline(int milliseconds) { m_plainTextDeadlineMs = milliseconds; }
    void setModifierPolling(int intervalMs, int deadlineMs);

signals:
    // A keystroke was posted (the server took it), or held back because the
    // window changed.
    void pasted();
    void pasteWithheld();
    // The window pastes only text and the clipboard holds an image or
    // files: what to tell the person.
    void cannotPasteThere(const QString& sentence);

private:
    void postWhenStillActive(std::optional<Platform::FrontmostApplication::Window> window);
    void whenModifiersAreReleased(std::function<void()> action, int waitedMs);
    // `posted` runs once the keystroke, or the typed text, was posted.
    void postPasteKeystroke(std::function<void()> posted);
    void pasteAsPlainText(const QString& text, std::optional<Platform::FrontmostApplication::Window> window,
                          const std::function<void()>& written);
    // Whether the write changed the clipboard; it is remembered for a paste.
    bool noteWrite(Core::Payload::Kind kind, const QString& text, qint64 countBefore);

    // What this paster last put on the clipboard.
    struct Written {
        Core::Payload::Kind kind = Core::Payload::Kind::text;
        QString text;
    };

    Platform::Pasteboard& m_pasteboard;
    Platform::FrontmostApplication& m_frontmost;
    Platform::InputTapMaking& m_input;
    Platform::KeyboardLayout& m_layout;
    Platform::PermissionProbe& m_permissions;
    std::function<bool()> m_modifiersHeld;
    std::optional<Written> m_written;
    int m_activationDelayMs = 120;
    int m_modifierIntervalMs = 20;
    int m_modifierDeadlineMs = 500;
    int m_plainTextDeadlineMs = 2000;
    // The plain-text paste waiting for the clipboard's owner, by number.
    quint64 m_plainTextAsked = 0;
    // Last, so that a read or a typing still running ends before the rest goes.
    std::unique_ptr<Base::QueuedWork> m_plainTextReads;
    std::unique_ptr<Base::QueuedWork> m_typing;
};

} // namespace Features::Clipboard
