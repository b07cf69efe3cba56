#pragma once

#include "Features/Snippets/SnippetExpansion.h"
#include "Features/Snippets/SnippetMatcher.h"
#include "Shell/Services/TextPasting.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace Base {
class QueuedWork;
}

namespace Platform {
class EventTap;
class FrontmostApplication;
class InputTapMaking;
class Pasteboard;
class PermissionProbe;
class SecureInput;
struct SystemInputEvent;
} // namespace Platform

namespace Features::Snippets {

struct Snippet;

// Watches what the person types in every window through a listen-only tap of
// its own, heard on the GUI thread, and, when a live snippet's trigger was
// just typed, types the filled expansion in its place as key presses: one
// BackSpace per character of the trigger, then the text (through the
// clipboard feature's `Shell::TextPasting`, which types it through XTest on
// the keyboard's own layout, off the GUI thread), then one Left per character
// after the expansion's {cursor}, once no modifier is held. Neither the
// clipboard nor the PRIMARY selection is read or written, save for a
// {clipboard}: its text is read off the GUI thread, and an owner that does
// not answer by the deadline fills nothing (the trigger is erased at once, so
// keys typed meanwhile stay). Every key it posts carries `eventMarker`, so
// its own input never feeds the matcher. What was typed is never logged. GUI
// thread.
class SnippetExpander : public QObject, public SnippetExpansion {
    Q_OBJECT
public:
    using StartFailure = SnippetExpansion::StartFailure;

    static constexpr int64_t eventMarker = Shell::TextPasting::typedKeysMarker;
    // At most this many Left presses move the caret back.
    static constexpr int caretLimit = 500;

    SnippetExpander(Platform::InputTapMaking& input, Platform::Pasteboard& pasteboard,
                    Platform::SecureInput& secureInput, Platform::PermissionProbe& permissions,
                    Platform::FrontmostApplication& frontmost, std::function<bool()> modifiersHeld,
                    QObject* parent = nullptr);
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

    // What types the texts; nothing types where it gives none.
    void setTyping(std::function<Shell::TextPasting*()> typing) { m_typing = std::move(typing); }
    void setClipboardDeadline(int milliseconds) { m_clipboardDeadlineMs = milliseconds; }
    void setModifierPolling(int intervalMs, int deadlineMs);

signals:
    // The typing of one text, the caret's moves included, is over.
    void typed();

private:
    struct Filled {
        QString text;
        int charactersAfterCursor = 0;
    };

    void handle(const Platform::SystemInputEvent& event);
    static std::optional<QChar> characterOf(const Platform::SystemInputEvent& event);
    void expand(const Snippet& snippet);
    // `erased` BackSpaces go first; an expanded snippet's length is logged
    // once its keys were posted.
    void typeFilled(const QString& templateText, int erased = 0, std::optional<qsizetype> expanded = {});
    static Filled filled(const QString& templateText, std::optional<QString> clipboard);
    void readClipboardThenType(const QString& templateText, std::optional<qsizetype> expanded);
    void type(const Filled& text, int erased, std::optional<qsizetype> expanded);
    // `typed` runs once the keys were posted, unless this has gone.
    void typeKeys(const QString& text, int erased, std::function<void(const Base::Result<void>&)> typed);
    void whenIdle(std::function<void()> job);
    void pressLeft(int count, int waitedMs);
    void done();

    Platform::InputTapMaking& m_input;
    Platform::Pasteboard& m_pasteboard;
    Platform::SecureInput& m_secureInput;
    Platform::PermissionProbe& m_permissions;
    Platform::FrontmostApplication& m_frontmost;
    std::function<bool()> m_modifiersHeld;
    std::function<Shell::TextPasting*()> m_typing;
    SnippetMatcher m_matcher;
    std::unique_ptr<Platform::EventTap> m_tap;
    QMetaObject::Connection m_activation;
    bool m_busy = false;
    std::deque<std::function<void()>> m_waiting;
    int m_clipboardDeadlineMs = 2000;
    int m_modifierIntervalMs = 20;
    int m_modifierDeadlineMs = 500;
    // A {clipboard} read under way: its deadline, and its number.
    QTimer m_clipboardWait;
    quint64 m_clipboardRead = 0;
    // Last, so that a read still running ends before the rest goes.
    std::unique_ptr<Base::QueuedWork> m_clipboardReads;
};

} // namespace Features::Snippets
