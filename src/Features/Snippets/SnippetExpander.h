#pragma once

#include "Features/Snippets/SnippetExpansion.h"
#include "Features/Snippets/SnippetMatcher.h"
#include "Platform/Clipboard/PasteboardSnapshot.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class EventTap;
class FrontmostApplication;
class InputTapMaking;
class KeyboardLayout;
class Pasteboard;
class PermissionProbe;
class SecureInput;
struct SystemInputEvent;
} // namespace Platform

namespace Features::Clipboard {
class SelectionLoan;
}

namespace Features::Snippets {

struct Snippet;

// Watches what the person types in every window through a listen-only tap of
// its own on the GUI thread and, when a live snippet's trigger was just
// typed, pastes the filled expansion: the clipboard lends itself for a moment
// (the text marked transient, so no history keeps it), and only once it holds
// the text is the trigger deleted, one BackSpace per character, and the
// window's paste keystroke posted (`Clipboard::PasteKeystroke`; for
// Shift+Insert the PRIMARY selection is lent too). Both get back everything
// they held once the window took the text, or after three seconds of the GUI
// thread's own time (PasteRestoreWait), unless something newer was copied
// meanwhile; only a text taken counts as expanded. The caret then moves back
// to the expansion's {cursor}.
// Every key it posts carries `eventMarker`, so its own input never feeds the
// matcher. What was typed is never logged. GUI thread.
class SnippetExpander : public QObject, public SnippetExpansion {
    Q_OBJECT
public:
    using StartFailure = SnippetExpansion::StartFailure;

    static constexpr int64_t eventMarker = 0x54534e4950505458; // "TSNIPPTX"
    // At most this many Left presses move the caret back.
    static constexpr int caretLimit = 500;

    SnippetExpander(Platform::InputTapMaking& input, Platform::Pasteboard& pasteboard,
                    Platform::Pasteboard& primarySelection, Platform::SecureInput& secureInput, Platform::PermissionProbe& permissions,
                    Platform::FrontmostApplication& frontmost, Platform::KeyboardLayout& layout,
                    std::function<bool()> modifiersHeld, QObject* parent = nullptr);
    ~SnippetExpander() override;

    // Installs the tap; nothing when it runs already. The failure, if any.
    std::optional<StartFailure> start() override;
    // Removes the tap and empties the typed characters.
    void stop() override;
    bool isRunning() const override { return m_tap != nullptr; }
    void updateSnippets(const QList<Snippet>& live) override { m_matcher.update(live); }

    SnippetMatcher& matcher() { return m_matcher; }
    const SnippetMatcher& matcher() const { return m_matcher; }

    // Types a template into the window in front, its placeholders filled.
    void insert(const QString& templateText) override;
    // Types a text as it stands: braces in it are only characters.
    void insertLiteral(const QString& text) override;

    // Run after each write of ours to the clipboard, so a history keeper
    // does not take it for a copy.
    void setClipboardResync(std::function<void()> resync) { m_resyncClipboard = std::move(resync); }
    void setRestoreDeadline(int milliseconds) { m_restoreDeadlineMs = milliseconds; }
    void setModifierPolling(int intervalMs, int deadlineMs);

signals:
    // The typing of one text, the caret's moves included, is over.
    void typed();

private:
    struct Paste;

    void handle(const Platform::SystemInputEvent& event);
    static std::optional<QChar> characterOf(const Platform::SystemInputEvent& event);
    void expand(const Snippet& snippet);
    // `erased` BackSpaces go first, once the text can be pasted; an expanded
    // snippet's length is logged once the window took it.
    void typeFilled(const QString& templateText, qsizetype erased = 0, std::optional<qsizetype> expanded = {});
    void type(const QString& text, int charactersAfterCursor, qsizetype erased = 0,
              std::optional<qsizetype> expanded = {});
    void whenIdle(std::function<void()> job);
    void finishPaste(quint64 generation, bool taken);
    void pressLeft(int count, int waitedMs);
    void pressKey(int64_t virtualKey, uint64_t flags = 0);
    void resyncClipboard();
    void done();

    Platform::InputTapMaking& m_input;
    Platform::Pasteboard& m_pasteboard;
    Platform::SecureInput& m_secureInput;
    Platform::PermissionProbe& m_permissions;
    Platform::FrontmostApplication& m_frontmost;
    Platform::KeyboardLayout& m_layout;
    std::function<bool()> m_modifiersHeld;
    std::function<void()> m_resyncClipboard;
    SnippetMatcher m_matcher;
    std::unique_ptr<Platform::EventTap> m_tap;
    QMetaObject::Connection m_activation;
    std::unique_ptr<Paste> m_paste;
    std::unique_ptr<Clipboard::SelectionLoan> m_primaryLoan;
    quint64 m_generation = 0;
    bool m_busy = false;
    std::deque<std::function<void()>> m_waiting;
    int m_restoreDeadlineMs = 3000;
    int m_modifierIntervalMs = 20;
    int m_modifierDeadlineMs = 500;
};

} // namespace Features::Snippets
