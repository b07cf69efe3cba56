#include "Features/ScreenText/CaptureCoordinator.h"

#include "Base/Log/Log.h"
#include "Base/Text/Graphemes.h"
#include "Base/Threads/QueuedWork.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/ScreenText/CaptureFiles.h"
#include "Features/ScreenText/CaptureImage.h"
#include "Features/ScreenText/CodeAlert.h"
#include "Features/ScreenText/ScreenCapture.h"
#include "Features/ScreenText/ScreenTextSettings.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "Platform/Settings/UserDefaults.h"

#include <QFile>
#include <QPointer>

namespace Features::ScreenText {

const QString CaptureCoordinator::queueLabel = QStringLiteral("com.tessary.capture");

CaptureCoordinator::CaptureCoordinator(ScreenCapture& capture, Core::Defaults& defaults,
                                       Platform::PermissionProbe& permissions, Platform::Pasteboard& pasteboard,
                                       Hooks hooks)
    : m_capture(capture)
    , m_defaults(defaults)
    , m_permissions(permissions)
    , m_pasteboard(pasteboard)
    , m_hooks(std::move(hooks))
    , m_queue(std::make_unique<Base::QueuedWork>(queueLabel))
{
    if (!m_hooks.now)
        m_hooks.now = [] { return QDateTime::currentDateTime(); };
}

CaptureCoordinator::~CaptureCoordinator() = default;

int CaptureCoordinator::alert(const Alert& shown)
{
    return m_hooks.alert ? m_hooks.alert(shown) : 0;
}

void CaptureCoordinator::setCapturing(bool on)
{
    m_isCapturing = on;
}

void CaptureCoordinator::registerShortcuts(Core::ShortcutRegistry& registry)
{
    if (m_registry)
        for (uint32_t id : std::as_const(m_shortcutIDs))
            m_registry->unregister(id);
    m_shortcutIDs.clear();
    m_registry = &registry;
    QPointer<CaptureCoordinator> self(this);
    const std::pair<QString, QString> rows[] = {
        {ScreenTextSettings::areaShortcut, QStringLiteral("captureAreaShortcut")},
        {ScreenTextSettings::windowShortcut, QStringLiteral("captureWindowShortcut")},
        {ScreenTextSettings::screenShortcut, QStringLiteral("captureScreenShortcut")},
        {ScreenTextSettings::recordShortcut, QStringLiteral("captureRecordShortcut")},
        {ScreenTextSettings::scrollingShortcut, QStringLiteral("captureScrollingShortcut")},
    };
    for (int row = 0; row < 5; ++row) {
        const auto& [key, owner] = rows[row];
        const std::optional<Core::GlobalShortcut> shortcut = m_defaults.shortcut(key);
        if (!shortcut)
            continue;
        const std::optional<uint32_t> id = registry.registerShortcut(*shortcut, owner, [self, row] {
            if (!self)
                return;
            switch (row) {
            case 0: self->capture(CaptureMode::area); break;
            case 1: self->capture(CaptureMode::window); break;
            case 2: self->capture(CaptureMode::screen); break;
            case 3: self->record(); break;
            default:
                if (self->m_hooks.beginScrollingCapture)
                    self->m_hooks.beginScrollingCapture();
            }
        });
        if (id)
            m_shortcutIDs.append(*id);
        else
            Base::Log::shortcut().error("{} is unavailable for capture", Base::pub(shortcut->displayString()));
    }
}

bool CaptureCoordinator::ensurePermission()
{
    if (m_permissions.canRecordScreen())
        return true;
    alert({ScreenCapture::noSessionSentence, {}, {}});
    return false;
}

void CaptureCoordinator::capture(CaptureMode mode, std::optional<CaptureFollowUp> then)
{
    if (!ensurePermission() || m_isCapturing)
        return;
    setCapturing(true);
    const std::optional<int> screenIndex =
        m_hooks.screenIndexUnderPointer ? m_hooks.screenIndexUnderPointer() : std::nullopt;
    const CaptureFollowUp followUp = then ? *then : storedFollowUp();
    m_queue->run([&capture = m_capture, mode, screenIndex] { return capture.capture(mode, screenIndex); },
                 [this, followUp](const CaptureResult& result) { finish(result, followUp); });
}

void CaptureCoordinator::finish(const CaptureResult& result, CaptureFollowUp followUp)
{
    setCapturing(false);
    switch (result.kind) {
    case CaptureResult::Kind::failed:
        alert({QStringLiteral("The screenshot was not taken"), result.text, {}});
        break;
    case CaptureResult::Kind::captured:
        Base::Log::screenText().notice("Captured a screenshot, follow-up {}", Base::pub(CaptureFollowUps::rawValue(followUp)));
        route(result.text, followUp);
        break;
    case CaptureResult::Kind::cancelled:
        break;
    }
}

void CaptureCoordinator::record()
{
    if (!ensurePermission() || m_isCapturing)
        return;
    setCapturing(true);
    m_queue->run([&capture = m_capture] { return capture.record(); },
                 [this](const CaptureResult& result) { finishRecording(result); });
}

void CaptureCoordinator::finishRecording(const CaptureResult& result)
{
    setCapturing(false);
    switch (result.kind) {
    case CaptureResult::Kind::failed:
        alert({QStringLiteral("The recording was not made"), result.text, {}});
        break;
    case CaptureResult::Kind::captured:
        if (const Base::Result<QString> kept = save(result.text, QStringLiteral("Recording")); kept && m_hooks.reveal)
            m_hooks.reveal(*kept);
        break;
    case CaptureResult::Kind::cancelled:
        break;
    }
}

Base::Result<QString> CaptureCoordinator::save(const QString& path, const QString& kind)
{
    const std::optional<QString> folder = m_hooks.screenshotFolder ? m_hooks.screenshotFolder() : std::nullopt;
    const Base::Result<QString> kept = folder ? CaptureFiles::keep(path, kind, *folder, m_hooks.now())
                                              : Base::failure(QStringLiteral("There is no folder for screenshots."));
    if (!kept) {
        alert({QStringLiteral("It could not be saved"), kept.error(), {}});
        return kept;
    }
    if (m_hooks.saved)
        m_hooks.saved(*kept);
    return kept;
}

CaptureFollowUp CaptureCoordinator::storedFollowUp() const
{
    return CaptureFollowUps::fromSetting(m_defaults.store().string(ScreenTextSettings::followUp));
}

bool CaptureCoordinator::copyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (!CaptureImage::decode(bytes))
        return false;
    // One item: the picture's bytes and the file they are in.
    m_pasteboard.restore({{{QStringLiteral("image/png"), bytes},
                           {QStringLiteral("text/uri-list"), QUrl::fromLocalFile(path).toEncoded() + "\r\n"}}});
    return true;
}

void CaptureCoordinator::route(const QString& path, CaptureFollowUp followUp)
{
    switch (followUp) {
    case CaptureFollowUp::copy:
        copyFile(path);
        break;
    case CaptureFollowUp::save:
        (void)save(path, QStringLiteral("Screenshot")); // a failure is shown
        break;
    case CaptureFollowUp::pin:
        if (m_hooks.pin)
            m_hooks.pin(path);
        else if (m_hooks.showActions)
            m_hooks.showActions(path);
        break;
    case CaptureFollowUp::annotate:
        if (m_hooks.annotate) {
            if (!m_hooks.annotate(path))
                alert({QStringLiteral("It could not be annotated"),
                       QStringLiteral("The capture could not be read as a picture."), {}});
        }
        else if (m_hooks.showActions)
            m_hooks.showActions(path);
        break;
    case CaptureFollowUp::text:
        copyText(path);
        break;
    case CaptureFollowUp::code:
        readCode(path);
        break;
    case CaptureFollowUp::actions:
        if (m_hooks.showActions)
            m_hooks.showActions(path);
        break;
    }
}

void CaptureCoordinator::copyText(const QString& path)
{
    m_queue->run([&capture = m_capture, path] { return capture.text(path); },
                 [this](const Base::Result<std::optional<QString>>& text) {
                     if (!text) {
                         alert({QStringLiteral("The text could not be read"), text.error(), {}});
                     } else if (*text) {
                         m_pasteboard.writeText(**text);
                         Base::Log::screenText().notice("Copied {} characters from an image", Base::pub(Base::Graphemes::count(**text)));
                     } else {
                         alert({QStringLiteral("No text found"), QStringLiteral("Nothing in that image read as text."), {}});
                     }
                 });
}

void CaptureCoordinator::readCode(const QString& path)
{
    m_queue->run([&capture = m_capture, path] { return capture.codes(path); },
                 [this](const Base::Result<QStringList>& codes) {
                     if (!codes) {
                         alert({QStringLiteral("The code could not be read"), codes.error(), {}});
                         return;
                     }
                     if (codes->isEmpty()) {
                         alert({QStringLiteral("No QR code found"),
                                QStringLiteral("Nothing in that image read as a QR code or a barcode."), {}});
                         return;
                     }
                     m_pasteboard.writeText(codes->join(u'\n'));
                     Base::Log::screenText().notice("Copied {} codes from an image", Base::pub(codes->size()));
                     const CodeAlert shown = CodeAlert::forPayloads(*codes);
                     const int chosen = alert({shown.message, shown.informative, shown.buttons});
                     if (chosen == 0 && shown.link && m_hooks.openLink)
                         m_hooks.openLink(*shown.link);
                 });
}

} // namespace Features::ScreenText
