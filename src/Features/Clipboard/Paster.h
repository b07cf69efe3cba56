#pragma once

#include "Platform/Desktop/Windows/FrontmostApplication.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Core {
class Payload;
}

namespace Platform {
class InputTapMaking;
class KeyboardLayout;
class Pasteboard;
class PermissionProbe;
} // namespace Platform

namespace Features::Clipboard {

class ClipboardImageStore;
class SelectionLoan;

// Puts things on the clipboard and pastes them into another window with the
// keystroke it pastes on (`PasteKeystroke`: Ctrl+V on the key that types "v"
// in the current layout, Ctrl+Shift+V or Shift+Insert in terminals); for
// Shift+Insert the text is lent to the PRIMARY selection too, and given back
// once taken. Posting needs the X11 input permission; without it
// the result stays on the clipboard. The keystroke is posted only if the
// window meant for it (the target, else the one in front at the call) is
// still in front when the keystroke is due, so a copied secret is never
// typed into a window that took the focus meanwhile. GUI thread.
class Paster : public QObject {
    Q_OBJECT
public:
    Paster(Platform::Pasteboard& pasteboard, Platform::Pasteboard& primarySelection,
           Platform::FrontmostApplication& frontmost,
           Platform::InputTapMaking& input, Platform::KeyboardLayout& layout, Platform::PermissionProbe& permissions,
           std::function<bool()> modifiersHeld, QObject* parent = nullptr);
    ~Paster() override;

    // True when a paste was scheduled.
    bool pasteWhateverIsOnThePasteboard(std::optional<Platform::FrontmostApplication::Window> target);
    // Replaces the clipboard by its plain text and pastes it; false when
    // there was no text or no permission (then the clipboard has changed).
    // The characters of an HTML copy are worked out in the background: then
    // the clipboard is replaced and pasted when they are ready, and true
    // means that work was started. `written` is told once the clipboard holds
    // the plain text.
    bool pastePlainText(std::function<void()> written = {});
    // Writes a history payload back; false when nothing was written.
    bool copy(const Core::Payload& payload, const ClipboardImageStore& images);

    // The clipboard's plain text: the plain string as stored, else the HTML's
    // characters trimmed (`HtmlPlainText`). Rich text (RTF) is not read.
    static std::optional<QString> plainText(const Platform::Pasteboard& pasteboard);

    void setActivationDelay(int milliseconds) { m_activationDelayMs = milliseconds; }
    void setModifierPolling(int intervalMs, int deadlineMs);
    // How long a Shift+Insert paste lends the PRIMARY selection to a window
    // that has not yet asked for it.
    void setSelectionLoanDeadline(int milliseconds);
    bool isLendingSelection() const;

signals:
    // A keystroke was posted, or held back because the window changed.
    void pasted();
    void pasteWithheld();

private:
    void postWhenStillActive(std::optional<Platform::FrontmostApplication::Window> window);
    void whenModifiersAreReleased(std::function<void()> action, int waitedMs);
    void postPasteKeystroke();
    bool pasteAsPlainText(const QString& text, const std::function<void()>& written);

    Platform::Pasteboard& m_pasteboard;
    Platform::FrontmostApplication& m_frontmost;
    Platform::InputTapMaking& m_input;
    Platform::KeyboardLayout& m_layout;
    Platform::PermissionProbe& m_permissions;
    std::function<bool()> m_modifiersHeld;
    std::unique_ptr<SelectionLoan> m_primaryLoan;
    int m_activationDelayMs = 120;
    int m_modifierIntervalMs = 20;
    int m_modifierDeadlineMs = 500;
    // Last, so that a conversion still running ends before the rest goes.
    std::unique_ptr<Base::QueuedWork> m_conversions;
};

} // namespace Features::Clipboard
