#include "Features/Clipboard/Paster.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/Payload/Payload.h"
#include "Features/Clipboard/ClipboardImageStore.h"
#include "Features/Clipboard/HtmlPlainText.h"
#include "Features/Clipboard/PasteKeystroke.h"
#include "Features/Clipboard/SelectionLoan.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Input/Tap/InputTapMaking.h"
#include "Platform/Input/Keyboard/KeyboardLayout.h"
#include "Platform/Permissions/PermissionProbe.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTimer>

namespace Features::Clipboard {

Paster::Paster(Platform::Pasteboard& pasteboard, Platform::Pasteboard& primarySelection,
               Platform::FrontmostApplication& frontmost,
               Platform::InputTapMaking& input, Platform::KeyboardLayout& layout,
               Platform::PermissionProbe& permissions, std::function<bool()> modifiersHeld, QObject* parent)
    : QObject(parent)
    , m_pasteboard(pasteboard)
    , m_frontmost(frontmost)
    , m_input(input)
    , m_layout(layout)
    , m_permissions(permissions)
    , m_modifiersHeld(std::move(modifiersHeld))
    , m_primaryLoan(std::make_unique<SelectionLoan>(primarySelection))
    , m_conversions(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.clipboard-plain-text")))
{
}

Paster::~Paster() = default;

void Paster::setModifierPolling(int intervalMs, int deadlineMs)
{
    m_modifierIntervalMs = intervalMs;
    m_modifierDeadlineMs = deadlineMs;
}

void Paster::setSelectionLoanDeadline(int milliseconds)
{
    m_primaryLoan->setDeadline(milliseconds);
}

bool Paster::isLendingSelection() const
{
    return m_primaryLoan->isLent();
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

bool Paster::pastePlainText(std::function<void()> written)
{
    if (const std::optional<QString> text = m_pasteboard.text(); text && !text->isEmpty())
        return pasteAsPlainText(*text, written);
    const QByteArray html = m_pasteboard.data(QStringLiteral("text/html"));
    if (html.isEmpty()) {
        Base::Log::clipboard().info("Nothing on the pasteboard to paste as plain text");
        return false;
    }
    // Another program's HTML may take long to read; the GUI never waits for it.
    m_conversions->runLatest([html] { return HtmlPlainText::of(html); },
                             [this, written = std::move(written)](const QString& text) {
                                 if (text.isEmpty()) {
                                     Base::Log::clipboard().info("Nothing on the pasteboard to paste as plain text");
                                     return;
                                 }
                                 (void)pasteAsPlainText(text, written);
                             });
    return true;
}

bool Paster::pasteAsPlainText(const QString& text, const std::function<void()>& written)
{
    m_pasteboard.writeText(text);
    if (written)
        written();
    if (!m_permissions.isAccessibilityTrusted()) {
        Base::Log::clipboard().info("Accessibility not granted; stripped formatting without pasting");
        return false;
    }
    const std::optional<Platform::FrontmostApplication::Window> window = m_frontmost.activeWindow();
    whenModifiersAreReleased([this, window] { postWhenStillActive(window); }, 0);
    return true;
}

void Paster::postWhenStillActive(std::optional<Platform::FrontmostApplication::Window> window)
{
    if (!window || !m_frontmost.isActive(*window)) {
        Base::Log::clipboard().notice("The window to paste into is no longer in front; nothing was typed");
        emit pasteWithheld();
        return;
    }
    postPasteKeystroke();
    emit pasted();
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

void Paster::postPasteKeystroke()
{
    const PasteKeystroke keystroke = PasteKeystroke::forFront(m_frontmost);
    if (keystroke.readsPrimary())
        if (const std::optional<QString> text = m_pasteboard.text(); text && !text->isEmpty())
            m_primaryLoan->lend(*text);
    Platform::SystemInputEvent event;
    event.keyCode = keystroke.virtualKey(m_layout);
    event.flags = keystroke.flags();
    event.type = Platform::SystemEventType::keyDown;
    m_input.post(event);
    event.type = Platform::SystemEventType::keyUp;
    m_input.post(event);
}

bool Paster::copy(const Core::Payload& payload, const ClipboardImageStore& images)
{
    switch (payload.kind()) {
    case Core::Payload::Kind::text:
        m_pasteboard.writeText(*payload.textValue());
        return true;
    case Core::Payload::Kind::image: {
        QFile file(images.pathOf(payload.imageValue()->fileName));
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (bytes.isEmpty() || QImage::fromData(bytes).isNull()) {
            Base::Log::clipboard().error("Copied image is no longer on disk");
            return false;
        }
        m_pasteboard.writeImage(bytes);
        return true;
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
        return m_pasteboard.writeFiles(existing);
    }
    }
    return false;
}

} // namespace Features::Clipboard
