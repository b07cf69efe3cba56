#include "Features/Snippets/SnippetExpander.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/Snippets/Snippet.h"
#include "Features/Snippets/SnippetCharacters.h"
#include "Features/Snippets/SnippetTemplate.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Desktop/Windows/FrontmostApplication.h"
#include "Platform/Input/Tap/InputTapMaking.h"
#include "Platform/Input/SecureInput.h"
#include "Platform/Permissions/PermissionProbe.h"

#include <QDateTime>
#include <QLocale>
#include <QPointer>
#include <QTimeZone>

namespace Features::Snippets {

namespace Type = Platform::SystemEventType;

namespace {

constexpr int64_t leftArrowKey = 123;

// Left and right mouse down, key down and flags changed.
constexpr uint64_t expanderEventMask = (uint64_t(1) << Type::leftMouseDown) | (uint64_t(1) << Type::rightMouseDown)
    | (uint64_t(1) << Type::keyDown) | (uint64_t(1) << Type::flagsChanged);

} // namespace

SnippetExpander::SnippetExpander(Platform::InputTapMaking& input, Platform::Pasteboard& pasteboard,
                                 Platform::SecureInput& secureInput, Platform::PermissionProbe& permissions,
                                 Platform::FrontmostApplication& frontmost, std::function<bool()> modifiersHeld,
                                 QObject* parent)
    : QObject(parent)
    , m_input(input)
    , m_pasteboard(pasteboard)
    , m_secureInput(secureInput)
    , m_permissions(permissions)
    , m_frontmost(frontmost)
    , m_modifiersHeld(std::move(modifiersHeld))
    , m_clipboardReads(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.snippets.clipboard-read")))
{
    m_clipboardWait.setSingleShot(true);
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
    typeFilled(snippet.expansion, int(SnippetCharacters::count(snippet.trigger)),
               SnippetCharacters::count(snippet.expansion));
}

void SnippetExpander::insert(const QString& templateText)
{
    whenIdle([this, templateText] { typeFilled(templateText); });
}

void SnippetExpander::insertLiteral(const QString& text)
{
    whenIdle([this, text] { type({text, 0}, 0, std::nullopt); });
}

SnippetExpander::Filled SnippetExpander::filled(const QString& templateText, std::optional<QString> clipboard)
{
    const SnippetTemplate::Filled result = SnippetTemplate::fill(templateText, QDateTime::currentDateTime(), QLocale(),
                                                                 QTimeZone::systemTimeZone(),
                                                                 [&clipboard] { return clipboard; });
    return {result.text, int(std::min<qsizetype>(result.charactersAfterCursor, caretLimit))};
}

void SnippetExpander::typeFilled(const QString& templateText, int erased, std::optional<qsizetype> expanded)
{
    if (!templateText.contains(QLatin1String("{clipboard}"))) {
        type(filled(templateText, std::nullopt), erased, expanded);
        return;
    }
    // The trigger goes now: keys the person types while the clipboard's
    // owner answers must not be what the BackSpaces erase.
    if (erased > 0) {
        typeKeys(QString(), erased, [this, templateText, expanded](const Base::Result<void>& erasedNow) {
            if (!erasedNow) {
                Base::Log::snippets().notice("A snippet was not expanded: {}", Base::pub(erasedNow.error()));
                done();
                return;
            }
            readClipboardThenType(templateText, expanded);
        });
        return;
    }
    readClipboardThenType(templateText, expanded);
}

void SnippetExpander::readClipboardThenType(const QString& templateText, std::optional<qsizetype> expanded)
{
    const quint64 read = ++m_clipboardRead;
    const auto finish = [this, read, templateText, expanded](std::optional<QString> clipboard) {
        if (read != m_clipboardRead)
            return;
        ++m_clipboardRead;
        m_clipboardWait.stop();
        m_clipboardWait.disconnect();
        type(filled(templateText, std::move(clipboard)), 0, expanded);
    };
    connect(&m_clipboardWait, &QTimer::timeout, this, [this, finish] {
        Base::Log::snippets().notice("The clipboard did not answer within {} ms; its placeholder was left empty",
                                     Base::pub(m_clipboardDeadlineMs));
        finish(std::nullopt);
    });
    m_clipboardWait.start(m_clipboardDeadlineMs);
    // Off the GUI thread, over the pasteboard's own connection: an owner that
    // does not answer holds only the queue.
    m_clipboardReads->run([&pasteboard = m_pasteboard] { return pasteboard.text(); }, finish);
}

void SnippetExpander::typeKeys(const QString& text, int erased, std::function<void(const Base::Result<void>&)> typed)
{
    Shell::TextPasting* typing = m_typing ? m_typing() : nullptr;
    if (!typing) {
        typed(Base::failure(QStringLiteral("nothing here types keys")));
        return;
    }
    // Told once the keys were posted; this may have gone by then.
    typing->typeText(text, erased, [self = QPointer(this), typed = std::move(typed)](Base::Result<void> result) {
        if (self)
            typed(result);
    });
}

void SnippetExpander::type(const Filled& text, int erased, std::optional<qsizetype> expanded)
{
    const int after = text.charactersAfterCursor;
    typeKeys(text.text, erased, [this, after, expanded](const Base::Result<void>& typed) {
        if (!typed) {
            if (expanded)
                Base::Log::snippets().notice("A snippet was not expanded: {}", Base::pub(typed.error()));
            done();
            return;
        }
        if (expanded)
            Base::Log::snippets().info("Expanded a snippet of {} characters", Base::pub(*expanded));
        if (after > 0)
            pressLeft(after, 0);
        else
            done();
    });
}

void SnippetExpander::pressLeft(int count, int waitedMs)
{
    if (m_modifiersHeld && m_modifiersHeld() && waitedMs < m_modifierDeadlineMs) {
        QTimer::singleShot(m_modifierIntervalMs, this,
                           [this, count, waitedMs] { pressLeft(count, waitedMs + m_modifierIntervalMs); });
        return;
    }
    Shell::TextPasting* typing = m_typing ? m_typing() : nullptr;
    if (!typing) {
        done();
        return;
    }
    typing->pressKey(leftArrowKey, count, [self = QPointer(this)] {
        if (self)
            self->done();
    });
}

} // namespace Features::Snippets
