#include "Features/Clipboard/UI/ClipboardPanelController.h"

#include "Base/Log/Log.h"
#include "Core/Permissions/AccessibilityPermission.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Clipboard/ClipboardEntry.h"
#include "Features/Clipboard/ClipboardEntryUse.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardMonitor.h"
#include "Features/Clipboard/ClipboardPanelModel.h"
#include "Features/Clipboard/ClipboardSettings.h"
#include "Features/Clipboard/ClipboardStore.h"
#include "Features/Clipboard/ClipboardThumbnailCache.h"
#include "Features/Clipboard/Paster.h"
#include "Features/Clipboard/UI/ClipboardPanelView.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "UI/Kit/GlassPanel.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace Features::Clipboard {

namespace {

constexpr int panelWidth = 560;
constexpr int panelHeight = 420;
constexpr qreal glassRadius = 12;

bool isOwnWindow(Platform::FrontmostApplication::Window window)
{
    const QWindowList windows = QGuiApplication::allWindows();
    return std::any_of(windows.cbegin(), windows.cend(),
                       [&](const QWindow* own) { return own->handle() && own->winId() == window; });
}

QString failureNotice(const ClipboardEntry& entry)
{
    switch (entry.payload.kind()) {
    case Core::Payload::Kind::image:
        return QStringLiteral("That image is no longer on disk.");
    case Core::Payload::Kind::files:
        return QStringLiteral("None of those files are still there.");
    case Core::Payload::Kind::text:
        break;
    }
    return QStringLiteral("That could not be copied.");
}

} // namespace

ClipboardPanelController::ClipboardPanelController(Collaborators collaborators, QObject* parent)
    : QObject(parent)
    , m_history(collaborators.history)
    , m_paster(collaborators.paster)
    , m_permissions(collaborators.permissions)
    , m_frontmost(collaborators.frontmost)
    , m_settings(collaborators.settings)
    , m_windows(collaborators.windows)
    , m_heldKeys(collaborators.heldKeys)
    , m_model(std::make_unique<ClipboardPanelModel>(collaborators.history))
    , m_thumbnails(std::make_unique<ClipboardThumbnailCache>())
    , m_panel([this](const QKeyEvent& event) { return handle(event); })
{
}

ClipboardPanelController::~ClipboardPanelController()
{
}

bool ClipboardPanelController::isShown() const
{
    return m_panel.isShown();
}

void ClipboardPanelController::registerShortcut(Core::ShortcutRegistry& registry)
{
    if (m_shortcutID && m_registry)
        m_registry->unregister(*m_shortcutID);
    m_shortcutID.reset();
    m_registry = &registry;
    const std::optional<Core::GlobalShortcut> shortcut = m_settings.panelShortcut();
    if (!shortcut)
        return;
    QPointer<ClipboardPanelController> self(this);
    m_shortcutID = registry.registerShortcut(*shortcut, QStringLiteral("clipboardPanelShortcut"), [self] {
        if (!self)
            return;
        if (self->isShown())
            self->hide();
        else
            self->show(self->m_frontmost.activeWindow());
    });
    if (!m_shortcutID)
        Base::Log::shortcut().error("{} is unavailable; the panel has no shortcut", Base::pub(shortcut->displayString()));
}

void ClipboardPanelController::show(std::optional<Window> pasteTarget)
{
    if (pasteTarget && isOwnWindow(*pasteTarget))
        pasteTarget.reset();
    m_pasteTarget = pasteTarget;
    m_model->reset();
    if (!m_panel.panel())
        makePanel();
    position();
    m_panel.present();
}

void ClipboardPanelController::hide()
{
    m_panel.hide();
}

void ClipboardPanelController::makePanel()
{
    auto* window = new UI::GlassPanel(m_windows, m_heldKeys, QStringLiteral("Clipboard History"), glassRadius,
                                      {panelWidth, panelHeight});
    QPointer<ClipboardPanelController> self(this);
    ClipboardPanelView::Actions actions{
        [self](const ClipboardEntry& entry) {
            if (self)
                self->choose(entry);
        },
        [self](const ClipboardEntry& entry) {
            if (self && self->putBack(entry))
                self->m_history.touch(entry.id);
        },
        [self] { return !self || self->m_settings.pasteOnSelect(); },
        [self] {
            if (!self)
                return;
            if (const Base::Result<void> opened = Core::AccessibilityPermission::openSystemSettings(self->m_permissions);
                !opened)
                Base::Log::clipboard().error("{}", Base::pub(opened.error()));
        },
    };
    auto* view = new ClipboardPanelView(*m_model, m_history.store().images(), *m_thumbnails, std::move(actions), window);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    m_panel.adopt(window);
}

QPoint ClipboardPanelController::placement(const QRect& available, const QSize& panel)
{
    const int middleX = available.x() + available.width() / 2;
    const int middleY = available.y() + available.height() / 2;
    return {middleX - panel.width() / 2, middleY - panel.height() / 2 - int(std::lround(available.height() * 0.12))};
}

void ClipboardPanelController::position()
{
    static_cast<UI::GlassPanel*>(m_panel.panel())->placeOnScreenUnderPointer(
        [size = m_panel.panel()->size()](const QRect& available) { return placement(available, size); });
}

bool ClipboardPanelController::handle(const QKeyEvent& event)
{
    if (!isShown())
        return false;
    const bool command = event.modifiers().testFlag(Qt::ControlModifier);
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (const std::optional<ClipboardEntry> selected = m_model->selectedEntry()) {
            if (command)
                copyOnly(*selected);
            else
                choose(*selected);
        }
        return true;
    case Qt::Key_Backspace:
        if (!command || !m_model->query().isEmpty())
            return false;
        m_model->deleteSelection();
        return true;
    case Qt::Key_Escape:
        hide();
        return true;
    case Qt::Key_Down:
        m_model->moveSelection(1);
        return true;
    case Qt::Key_Up:
        m_model->moveSelection(-1);
        return true;
    default:
        break;
    }
    if (!command)
        return false;
    if (event.key() == Qt::Key_P) {
        m_model->togglePinOfSelection();
        return true;
    }
    if (event.key() >= Qt::Key_1 && event.key() <= Qt::Key_9)
        return chooseRow(event.key() - Qt::Key_0);
    return false;
}

bool ClipboardPanelController::chooseRow(int number)
{
    if (m_model->results().size() >= number) {
        m_model->setSelectedIndex(number - 1);
        choose(m_model->results().at(number - 1));
    }
    return true;
}

void ClipboardPanelController::choose(const ClipboardEntry& entry)
{
    if (m_settings.pasteOnSelect())
        paste(entry);
    else
        copyOnly(entry);
}

bool ClipboardPanelController::putBack(const ClipboardEntry& entry)
{
    return ClipboardEntryUse::putBack(m_history, m_paster, entry);
}

void ClipboardPanelController::showFailure(const ClipboardEntry& entry)
{
    m_model->setFailureNotice(failureNotice(entry));
}

void ClipboardPanelController::paste(const ClipboardEntry& entry)
{
    const bool trusted = m_permissions.isAccessibilityTrusted();
    if (!putBack(entry)) {
        showFailure(entry);
        return;
    }
    m_history.touch(entry.id);
    if (!trusted) {
        m_model->setNeedsAccessibilityNotice(true);
        return;
    }
    hide();
    if (m_pasteTarget)
        m_paster.pasteWhateverIsOnThePasteboard(m_pasteTarget);
}

void ClipboardPanelController::copyOnly(const ClipboardEntry& entry)
{
    if (!putBack(entry)) {
        showFailure(entry);
        return;
    }
    m_history.touch(entry.id);
    hide();
}

} // namespace Features::Clipboard
