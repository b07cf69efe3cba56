#include "Features/Clipboard/ClipboardServices.h"

#include "Features/Clipboard/ClipboardAutoClear.h"
#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardPaletteSource.h"
#include "Features/Clipboard/ClipboardStore.h"
#include "Features/Clipboard/Paster.h"
#include "Platform/Backends.h"
#include "Platform/Clipboard/ClipboardBackends.h"
#include "Platform/Desktop/DesktopBackends.h"
#include "Platform/Input/InputBackends.h"
#include "Platform/Permissions/PermissionsBackends.h"

#include <QGuiApplication>

namespace Features::Clipboard {

ClipboardServices::ClipboardServices(Core::Defaults& defaults, ClipboardMonitor::SecretRules rules,
                                     std::function<std::optional<QString>(const QString&)> cleanLink)
    : m_settings(defaults)
{
    Platform::Backends& backends = Platform::Backends::current();
    Platform::Pasteboard& pasteboard = backends.clipboard().pasteboard();
    Platform::FrontmostApplication& frontmost = backends.desktop().frontmostApplication();
    m_store = ClipboardStore::atDefaultLocation();
    m_monitor = std::make_unique<ClipboardMonitor>(pasteboard, frontmost, backends.input().secureInput(), m_settings,
                                                   m_store->images(), std::move(rules));
    m_history = std::make_unique<ClipboardHistoryService>(*m_store, *m_monitor, m_settings, std::move(cleanLink));
    m_autoClear = std::make_unique<ClipboardAutoClear>(pasteboard, backends.desktop().sleepWatcher(), *m_monitor,
                                                       m_settings);
    m_paster = std::make_unique<Paster>(pasteboard, frontmost, backends.input().inputTapMaker(),
                                        backends.input().keyboardLayout(), backends.permissions().permissionProbe(),
                                        [] { return QGuiApplication::queryKeyboardModifiers() != Qt::NoModifier; });
    m_paletteSource = std::make_unique<ClipboardPaletteSource>(*m_history, *m_paster, frontmost);
}

ClipboardServices::~ClipboardServices() = default;

void ClipboardServices::stopAndFlush()
{
    m_history->stop();
    m_store->flush();
}

} // namespace Features::Clipboard
