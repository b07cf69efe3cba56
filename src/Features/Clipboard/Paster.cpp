#include "Features/Clipboard/Paster.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/Payload/Payload.h"
#include "Features/Clipboard/ClipboardImageStore.h"
#include "Features/Clipboard/HtmlPlainText.h"
#include "Features/Clipboard/PasteKeystroke.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Input/Tap/InputTapMaking.h"
#include "Platform/Input/Keyboard/KeyboardLayout.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Shell/Services/TextPasting.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QTimer>

namespace Features::Clipboard {

namespace {

QString typingRefusal(Platform::TypingOutcome outcome)
{
    switch (outcome) {
    case Platform::TypingOutcome::typed:
        break;
    case Platform::TypingOutcome::noKeyboard:
        return QStringLiteral("Keys can be typed only in an X11 session whose server offers XTest.");
    case Platform::TypingOutcome::keymapUnchangeable:
        return QStringLiteral("The keyboard map could not take a character the layout lacks.");
    }
    return {};
}

} // namespace

Paster::Paster(Platform::Pasteboard& pasteboard, Platform::FrontmostApplication& frontmost,
               Platform::InputTapMaking& input, Platform::KeyboardLayout& layout,
               Platform::PermissionProbe& permissions, std::function<bool()> modifiersHeld, QObject* parent)
    : QObject(parent)
    , m_pasteboard(pasteboard)
    , m_frontmost(frontmost)
    , m_input(input)
    , m_layout(layout)
    , m_permissions(permissions)
    , m_modifiersHeld(std::move(modifiersHeld))
    , m_plainTextReads(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.clipboard-plain-text")))
    , m_typing(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.clipboard.typing")))
{
}

Paster::~Paster() = default;

void Paster::setModifierPolling(int intervalMs, int deadlineMs)
{
    m_modifierIntervalMs = intervalMs;
    m_modifierDeadlineMs = deadlineMs;
}

std::optional<QString> Paster::plainText(const Platform::Pasteboard& pasteboard)
{
    if (const std::optional<QString> text = pasteboard.text(); text && !text->isEmpty())
        return text;
    const QByteArray html = pasteboard.data(QStringLiteral("text/html"));
    if (!html.isEmpty()) {
        const QString characters = HtmlPlainText::of(html);
        if (!characters.isEmpty())
            return characters;
    }
    return std::nullopt;
}

bool Paster::pasteWhateverIsOnThePasteboard(std::optional<Platform::FrontmostApplication::Window> target)
{
    if (!m_permissions.isAccessibilityTrusted()) {
        Base::Log::clipboard().info("Accessibility not granted; copied without pasting");
        return false;
    }
    if (target)
        m_frontmost.activate(*target);
    const std::optional<Platform::FrontmostApplication::Window> window = target ? target : m_frontmost.activeWindow();
    QTimer::singleShot(m_activationDelayMs, this, [this, window] { postWhenStillActive(window); });
    return true;
}

void Paster::pastePlainText(std::function<void()> written)
{
    // The window meant for the paste is the one in front at the press.
    const std::optional<Platform::FrontmostApplication::Window> window = m_frontmost.activeWindow();
    const quint64 asked = ++m_plainTextAsked;
    // The owner may be slow or stopped, and its HTML long to make plain: the
    // GUI never waits for either.
    m_plainTextReads->runLatest([&pasteboard = m_pasteboard] { return plainText(pasteboard); },
                                [this, asked, window, written = std::move(written)](const std::optional<QString>& text) {
                                    if (asked != m_plainTextAsked)
                                        return;
                                    ++m_plainTextAsked;
                                    if (!text) {
                                        Base::Log::clipboard().info("Nothing on the pasteboard to paste as plain text");
                                        return;
                                    }
                                    pasteAsPlainText(*text, window, written);
                                });
    QTimer::singleShot(m_plainTextDeadlineMs, this, [this, asked] {
        if (asked != m_plainTextAsked)
            return;
        ++m_plainTextAsked;
        Base::Log::clipboard().notice("The clipboard did not answer within {} ms; nothing was pasted as plain text",
                                      Base::pub(m_plainTextDeadlineMs));
    });
}

void Paster::pasteAsPlainText(const QString& text, std::optional<Platform::FrontmostApplication::Window> window,
                              const std::function<void()>& written)
{
    if (!copyText(text)) {
        Base::Log::clipboard().notice("The plain text could not be put on the clipboard; nothing was pasted");
        return;
    }
    if (written)
        written();
    if (!m_permissions.isAccessibilityTrusted()) {
        Base::Log::clipboard().info("Accessibility not granted; stripped formatting without pasting");
        return;
    }
    whenModifiersAreReleased([this, window] { postWhenStillActive(window); }, 0);
}

void Paster::postWhenStillActive(std::optional<Platform::FrontmostApplication::Window> window)
{
    if (!window || !m_frontmost.isActive(*window)) {
        Base::Log::clipboard().notice("The window to paste into is no longer in front; nothing was typed");
        emit pasteWithheld();
        return;
    }
    postPasteKeystroke([self = QPointer(this)] {
        if (self)
            emit self->pasted();
    });
}

void Paster::whenModifiersAreReleased(std::function<void()> action, int waitedMs)
{
    if (m_modifiersHeld && m_modifiersHeld() && waitedMs < m_modifierDeadlineMs) {
        QTimer::singleShot(m_modifierIntervalMs, this, [this, action = std::move(action), waitedMs]() mutable {
            whenModifiersAreReleased(std::move(action), waitedMs + m_modifierIntervalMs);
        });
        return;
    }
    action();
}

void Paster::postPasteKeystroke(std::function<void()> posted)
{
    const PasteKeystroke keystroke = PasteKeystroke::forFront(m_frontmost);
    if (keystroke.typesText()) {
        // Its paste keys would insert the PRIMARY selection: the text is typed.
        if (!m_written) {
            Base::Log::clipboard().notice("Nothing was put on the clipboard to type into the terminal");
            posted();
            return;
        }
        if (m_written->kind != Core::Payload::Kind::text) {
            Base::Log::clipboard().notice("An image or files cannot be pasted into a terminal that pastes only the selection");
            emit cannotPasteThere(m_written->kind == Core::Payload::Kind::image
                                      ? QStringLiteral("This terminal pastes only text: the image is on the clipboard.")
                                      : QStringLiteral("This terminal pastes only text: the files are on the clipboard."));
            posted();
            return;
        }
        typeText(m_written->text, 0, [posted = std::move(posted)](const Base::Result<void>&) { posted(); });
        return;
    }
    // The key is looked up in the server's keymap, and posting waits for the
    // server: both on the typing queue, after what was typed before.
    m_typing->run(
        [&input = m_input, &layout = m_layout, keystroke] {
            Platform::SystemInputEvent event;
            event.keyCode = keystroke.virtualKey(layout);
            event.flags = keystroke.flags();
            event.type = Platform::SystemEventType::keyDown;
            input.post(event);
            event.type = Platform::SystemEventType::keyUp;
            input.post(event);
        },
        std::move(posted));
}

void Paster::typeText(const QString& text, int erased, std::function<void(Base::Result<void>)> typed)
{
    const auto finish = [typed = std::move(typed)](Platform::TypingOutcome outcome) {
        if (outcome == Platform::TypingOutcome::typed) {
            if (typed)
                typed({});
            return;
        }
        const QString refusal = typingRefusal(outcome);
        Base::Log::clipboard().notice("A text was not typed: {}", Base::pub(refusal));
        if (typed)
            typed(Base::failure(refusal));
    };
    if (!m_permissions.isAccessibilityTrusted()) {
        finish(Platform::TypingOutcome::noKeyboard);
        return;
    }
    m_typing->run([&input = m_input, text, erased] {
        return input.typeText(text, erased, Shell::TextPasting::typedKeysMarker);
    }, finish);
}

void Paster::pressKey(int64_t virtualKey, int count, std::function<void()> pressed)
{
    if (!m_permissions.isAccessibilityTrusted()) {
        if (pressed)
            pressed();
        return;
    }
    m_typing->run([&input = m_input, virtualKey, count] {
        input.pressKey(virtualKey, count, Shell::TextPasting::typedKeysMarker);
    }, [pressed = std::move(pressed)] {
        if (pressed)
            pressed();
    });
}

bool Paster::noteWrite(Core::Payload::Kind kind, const QString& text, qint64 countBefore)
{
    if (m_pasteboard.changeCount() == countBefore)
        return false;
    m_written = Written{kind, text};
    return true;
}

bool Paster::copyText(const QString& text)
{
    const qint64 before = m_pasteboard.changeCount();
    m_pasteboard.writeText(text);
    return noteWrite(Core::Payload::Kind::text, text, before);
}

bool Paster::copy(const Core::Payload& payload, const ClipboardImageStore& images)
{
    const qint64 before = m_pasteboard.changeCount();
    switch (payload.kind()) {
    case Core::Payload::Kind::text:
        return copyText(*payload.textValue());
    case Core::Payload::Kind::image: {
        QFile file(images.pathOf(payload.imageValue()->fileName));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
            Base::Log::clipboard().error("Copied image is no longer on disk");
            return false;
        }
        m_pasteboard.writeImage(bytes);
        return noteWrite(Core::Payload::Kind::image, {}, before);
    }
    case Core::Payload::Kind::files: {
        QStringList existing;
        for (const Core::PayloadFile& file : *payload.filesValue())
            if (QFileInfo::exists(file.path))
                existing.append(file.path);
        if (existing.isEmpty()) {
            Base::Log::clipboard().error("None of the copied files are still there");
            return false;
        }
        return m_pasteboard.writeFiles(existing) && noteWrite(Core::Payload::Kind::files, {}, before);
    }
    }
    return false;
}

} // namespace Features::Clipboard
