#include "Features/Snippets/SnippetExpander.h"

#include "Base/Log/Log.h"
#include "Features/Clipboard/Paster.h"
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
constexpr int64_t ansiVKey = 9;
constexpr uint32_t keysymOfV = 0x76;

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
    std::optional<PasteRestoreWait> wait;
    QTimer ticks;
};

SnippetExpander::SnippetExpander(Platform::InputTapMaking& input, Platform::Pasteboard& pasteboard,
                                 Platform::SecureInput& secureInput, Platform::PermissionProbe& permissions,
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
    for (qsizetype i = SnippetCharacters::count(snippet.trigger); i > 0; --i)
        pressKey(backspaceKey);
    typeFilled(snippet.expansion);
    m_matcher.emptyBuffer();
    Base::Log::snippets().info("Expanded a snippet of {} characters", Base::pub(SnippetCharacters::count(snippet.expansion)));
}

void SnippetExpander::insert(const QString& templateText)
{
    whenIdle([this, templateText] { typeFilled(templateText); });
}

void SnippetExpander::insertLiteral(const QString& text)
{
    whenIdle([this, text] { type(text, 0); });
}

void SnippetExpander::typeFilled(const QString& templateText)
{
    const SnippetTemplate::Filled filled = SnippetTemplate::fill(
        templateText, QDateTime::currentDateTime(), QLocale(), QTimeZone::systemTimeZone(),
        [this]() -> std::optional<QString> { return m_pasteboard.text(); });
    type(filled.text, int(std::min<qsizetype>(filled.charactersAfterCursor, caretLimit)));
}

void SnippetExpander::type(const QString& text, int charactersAfterCursor)
{
    auto paste = std::make_unique<Paste>();
    paste->generation = ++m_generation;
    paste->charactersAfterCursor = std::min(charactersAfterCursor, caretLimit);
    if (text.isEmpty()) {
        m_paste = std::move(paste);
        finishPaste(m_generation);
        return;
    }
    paste->kept = m_pasteboard.snapshot();
    const quint64 generation = paste->generation;
    // The news of the fetch may come after we are gone.
    m_pasteboard.writeTransientText(text, [self = QPointer(this), generation] {
        if (self)
            self->finishPaste(generation);
    });
    paste->countAfterWrite = m_pasteboard.changeCount();
    m_paste = std::move(paste);
    resyncClipboard();
    postPasteKeystroke();
    // Counted from when the keys have reached the display.
    m_paste->wait.emplace(m_restoreDeadlineMs, steadyMilliseconds());
    connect(&m_paste->ticks, &QTimer::timeout, this, [this, generation] {
        if (m_paste && m_paste->generation == generation && m_paste->wait->tick(steadyMilliseconds()))
            finishPaste(generation);
    });
    m_paste->ticks.start(PasteRestoreWait::tickMs);
}

void SnippetExpander::finishPaste(quint64 generation)
{
    if (!m_paste || m_paste->generation != generation)
        return;
    const std::unique_ptr<Paste> paste = std::move(m_paste);
    // A newer copy stays: it is the person's, not ours to undo.
    if (paste->countAfterWrite != 0 && m_pasteboard.changeCount() == paste->countAfterWrite) {
        m_pasteboard.restore(paste->kept);
        resyncClipboard();
    }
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

void SnippetExpander::postPasteKeystroke()
{
    const std::optional<QString> front = m_frontmost.identifier();
    uint64_t flags = ModifierFlags::control;
    if (front && Clipboard::Paster::isTerminal(*front))
        flags |= ModifierFlags::shift;
    pressKey(m_layout.virtualKeyTyping(keysymOfV).value_or(ansiVKey), flags);
}

void SnippetExpander::resyncClipboard()
{
    if (m_resyncClipboard)
        m_resyncClipboard();
}

} // namespace Features::Snippets
