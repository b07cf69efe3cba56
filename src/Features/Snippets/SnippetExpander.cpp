#include "Features/Snippets/SnippetExpander.h"

#include "Base/Log/Log.h"
#include "Features/Clipboard/PasteKeystroke.h"
#include "Features/Clipboard/SelectionLoan.h"
#include "Features/Snippets/PasteRestoreWait.h"
#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetCharacters.h"
#include "Features/Snippets/SnippetTemplate.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Input/Tap/InputTapMaking.h"
#include "Platform/Input/Keyboard/KeyboardLayout.h"
#include "Platform/Input/SecureInput.h"
#include "Platform/Permissions/PermissionProbe.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QTimeZone>
#include <QTimer>

#include <chrono>

namespace Features::Snippets {

namespace Type = Platform::SystemEventType;

namespace {

constexpr int64_t backspaceKey = 51;
constexpr int64_t leftArrowKey = 123;

qint64 steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Left and right mouse down, key down and flags changed.
constexpr uint64_t expanderEventMask = (uint64_t(1) << Type::leftMouseDown) | (uint64_t(1) << Type::rightMouseDown)
    | (uint64_t(1) << Type::keyDown) | (uint64_t(1) << Type::flagsChanged);

} // namespace

// One lend of the clipboard: what it held before, and our write's count.
struct SnippetExpander::Paste {
    quint64 generation = 0;
    Platform::PasteboardSnapshot kept;
    qint64 countAfterWrite = 0;
    int charactersAfterCursor = 0;
    std::optional<qsizetype> expanded;
    std::optional<PasteRestoreWait> wait;
    QTimer ticks;
};

SnippetExpander::SnippetExpander(Platform::InputTapMaking& input, Platform::Pasteboard& pasteboard,
                                 Platform::Pasteboard& primarySelection, Platform::SecureInput& secureInput, Platform::PermissionProbe& permissions,
                                 Platform::FrontmostApplication& frontmost, Platform::KeyboardLayout& layout,
                                 std::function<bool()> modifiersHeld, QObject* parent)
    : QObject(parent)
    , m_input(input)
    , m_pasteboard(pasteboard)
    , m_secureInput(secureInput)
    , m_permissions(permissions)
    , m_frontmost(frontmost)
    , m_layout(layout)
    , m_modifiersHeld(std::move(modifiersHeld))
    , m_primaryLoan(std::make_unique<Clipboard::SelectionLoan>(primarySelection))
{
}

SnippetExpander::~SnippetExpander()
{
    stop();
}

void SnippetExpander::setModifierPolling(int intervalMs, int deadlineMs)
{
    m_modifierIntervalMs = intervalMs;
    m_modifierDeadlineMs = deadlineMs;
}

std::optional<SnippetExpander::StartFailure> SnippetExpander::start()
{
    if (isRunning())
        return std::nullopt;
    if (!m_permissions.isAccessibilityTrusted())
        return StartFailure::accessibilityDenied;
    m_tap = m_input.makeTap(Platform::InputTapLocation::session, true, expanderEventMask,
                            [this](Platform::SystemInputEvent& event) {
                                handle(event);
                                return true;
                            });
    if (!m_tap)
        return StartFailure::tapCreationFailed;
    m_tap->setEnabled(true);
    m_activation = connect(&m_frontmost, &Platform::FrontmostApplication::activated, this,
                           [this] { m_matcher.emptyBuffer(); });
    Base::Log::snippets().notice("Snippet expansion started");
    return std::nullopt;
}

void SnippetExpander::stop()
{
    if (m_tap)
        m_tap->setEnabled(false);
    m_tap.reset();
    disconnect(m_activation);
    m_matcher.emptyBuffer();
}

std::optional<QChar> SnippetExpander::characterOf(const Platform::SystemInputEvent& event)
{
    const char32_t c = event.character;
    if (c < 0x20 || c == 0x7f || c > 0xffff || (c >= 0xf700 && c <= 0xf8ff) || (c >= 0xd800 && c <= 0xdfff))
        return std::nullopt;
    return QChar(char16_t(c));
}

void SnippetExpander::handle(const Platform::SystemInputEvent& event)
{
    switch (event.type) {
    case Type::tapDisabledByTimeout:
    case Type::tapDisabledByUserInput:
        if (m_tap)
            m_tap->setEnabled(true);
        return;
    case Type::keyDown: {
        if (m_secureInput.isEnabled()) {
            m_matcher.emptyBuffer();
            return;
        }
        if (event.sourceUserData == eventMarker)
            return;
        const std::optional<QChar> character = characterOf(event);
        if ((event.flags & (ModifierFlags::command | ModifierFlags::control)) || !character) {
            m_matcher.emptyBuffer();
            return;
        }
        if (std::optional<Snippet> snippet = m_matcher.append(QStringView(&*character, 1)))
            // The tap only listens: the trigger's last key reaches the window
            // first, and the expansion follows on the next turn.
            QMetaObject::invokeMethod(
                this, [this, snippet = *snippet] { whenIdle([this, snippet] { expand(snippet); }); },
                Qt::QueuedConnection);
        return;
    }
    case Type::leftMouseDown:
    case Type::rightMouseDown:
    case Type::flagsChanged:
        m_matcher.emptyBuffer();
        return;
    default:
        return;
    }
}

void SnippetExpander::whenIdle(std::function<void()> job)
{
    if (m_busy) {
        m_waiting.push_back(std::move(job));
        return;
    }
    m_busy = true;
    job();
}

void SnippetExpander::done()
{
    m_busy = false;
    emit typed();
    if (!m_waiting.empty()) {
        std::function<void()> next = std::move(m_waiting.front());
        m_waiting.pop_front();
        whenIdle(std::move(next));
    }
}

void SnippetExpander::expand(const Snippet& snippet)
{
    m_matcher.emptyBuffer();
    typeFilled(snippet.expansion, SnippetCharacters::count(snippet.trigger), SnippetCharacters::count(snippet.expansion));
}

void SnippetExpander::insert(const QString& templateText)
{
    whenIdle([this, templateText] { typeFilled(templateText); });
}

void SnippetExpander::insertLiteral(const QString& text)
{
    whenIdle([this, text] { type(text, 0); });
}

void SnippetExpander::typeFilled(const QString& templateText, qsizetype erased, std::optional<qsizetype> expanded)
{
    const SnippetTemplate::Filled filled = SnippetTemplate::fill(
        templateText, QDateTime::currentDateTime(), QLocale(), QTimeZone::systemTimeZone(),
        [this]() -> std::optional<QString> { return m_pasteboard.text(); });
    type(filled.text, int(std::min<qsizetype>(filled.charactersAfterCursor, caretLimit)), erased, expanded);
}

void SnippetExpander::type(const QString& text, int charactersAfterCursor, qsizetype erased,
                           std::optional<qsizetype> expanded)
{
    auto paste = std::make_unique<Paste>();
    paste->generation = ++m_generation;
    paste->charactersAfterCursor = std::min(charactersAfterCursor, caretLimit);
    paste->expanded = expanded;
    if (text.isEmpty()) {
        for (qsizetype i = erased; i > 0; --i)
            pressKey(backspaceKey);
        m_paste = std::move(paste);
        finishPaste(m_generation, true);
        return;
    }
    const Clipboard::PasteKeystroke keystroke = Clipboard::PasteKeystroke::forFront(m_frontmost);
    paste->kept = m_pasteboard.snapshot();
    const quint64 generation = paste->generation;
    const qint64 countBefore = m_pasteboard.changeCount();
    // The news of the fetch may come after we are gone.
    const auto taken = [self = QPointer(this), generation] {
        if (self)
            self->finishPaste(generation, true);
    };
    m_pasteboard.writeTransientText(text, taken);
    const bool written = m_pasteboard.changeCount() != countBefore;
    paste->countAfterWrite = written ? m_pasteboard.changeCount() : 0;
    // A text that cannot be offered cannot be pasted: the trigger stays.
    const bool lent = written && (!keystroke.readsPrimary() || m_primaryLoan->lend(text, taken));
    m_paste = std::move(paste);
    resyncClipboard();
    if (!lent) {
        // Nothing typed: no caret to move back, no expansion to tell of.
        m_paste->charactersAfterCursor = 0;
        m_paste->expanded.reset();
        Base::Log::snippets().notice("The clipboard could not be lent for a snippet; nothing was typed");
        finishPaste(generation, false);
        return;
    }
    for (qsizetype i = erased; i > 0; --i)
        pressKey(backspaceKey);
    pressKey(keystroke.virtualKey(m_layout), keystroke.flags());
    // Counted from when the keys have reached the display.
    m_paste->wait.emplace(m_restoreDeadlineMs, steadyMilliseconds());
    connect(&m_paste->ticks, &QTimer::timeout, this, [this, generation] {
        if (m_paste && m_paste->generation == generation && m_paste->wait->tick(steadyMilliseconds()))
            finishPaste(generation, false);
    });
    m_paste->ticks.start(PasteRestoreWait::tickMs);
}

void SnippetExpander::finishPaste(quint64 generation, bool taken)
{
    if (!m_paste || m_paste->generation != generation)
        return;
    const std::unique_ptr<Paste> paste = std::move(m_paste);
    // A newer copy stays: it is the person's, not ours to undo.
    if (paste->countAfterWrite != 0 && m_pasteboard.changeCount() == paste->countAfterWrite) {
        m_pasteboard.restore(paste->kept);
        resyncClipboard();
    }
    m_primaryLoan->giveBack();
    if (paste->expanded && taken)
        Base::Log::snippets().info("Expanded a snippet of {} characters", Base::pub(*paste->expanded));
    else if (paste->expanded)
        Base::Log::snippets().notice("The window in front did not take a snippet's expansion");
    if (paste->charactersAfterCursor > 0)
        pressLeft(paste->charactersAfterCursor, 0);
    else
        done();
}

void SnippetExpander::pressLeft(int count, int waitedMs)
{
    if (m_modifiersHeld && m_modifiersHeld() && waitedMs < m_modifierDeadlineMs) {
        QTimer::singleShot(m_modifierIntervalMs, this,
                           [this, count, waitedMs] { pressLeft(count, waitedMs + m_modifierIntervalMs); });
        return;
    }
    for (int i = 0; i < count; ++i)
        pressKey(leftArrowKey);
    done();
}

void SnippetExpander::pressKey(int64_t virtualKey, uint64_t flags)
{
    Platform::SystemInputEvent event;
    event.type = Type::keyDown;
    event.keyCode = virtualKey;
    event.flags = flags;
    event.sourceUserData = eventMarker;
    m_input.post(event);
    event.type = Type::keyUp;
    m_input.post(event);
}

void SnippetExpander::resyncClipboard()
{
    if (m_resyncClipboard)
        m_resyncClipboard();
}

} // namespace Features::Snippets
