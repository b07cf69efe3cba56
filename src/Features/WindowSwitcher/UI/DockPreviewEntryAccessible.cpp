#include "Features/WindowSwitcher/UI/DockPreviewEntryAccessible.h"

#include "Features/WindowSwitcher/UI/DockPreviewEntry.h"

namespace Features::WindowSwitcher {

namespace {

QAccessibleInterface* previewEntryInterface(const QString&, QObject* object)
{
    if (auto* entry = qobject_cast<DockPreviewEntry*>(object))
        return new DockPreviewEntryAccessible(entry);
    return nullptr;
}

} // namespace

DockPreviewEntryAccessible::DockPreviewEntryAccessible(DockPreviewEntry* entry)
    : QAccessibleWidget(entry, QAccessible::Button)
{
}

void DockPreviewEntryAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(&previewEntryInterface);
        return true;
    }();
    (void)installed;
}

DockPreviewEntry* DockPreviewEntryAccessible::entry() const
{
    return static_cast<DockPreviewEntry*>(widget());
}

QStringList DockPreviewEntryAccessible::actionNames() const
{
    return {pressAction(), closeAction};
}

void DockPreviewEntryAccessible::doAction(const QString& action)
{
    if (action == pressAction())
        entry()->raiseWindow();
    else if (action == closeAction)
        entry()->closeWindow();
}

} // namespace Features::WindowSwitcher
