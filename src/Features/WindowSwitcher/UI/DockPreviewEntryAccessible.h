#pragma once

#include <QAccessibleWidget>

namespace Features::WindowSwitcher {

class DockPreviewEntry;

// A task-bar preview entry to assistive software: one button, none of its
// children shown, whose default action raises the window and whose
// "Close window" action closes it.
class DockPreviewEntryAccessible : public QAccessibleWidget {
public:
    explicit DockPreviewEntryAccessible(DockPreviewEntry* entry);

    static inline const QString closeAction = QStringLiteral("Close window");
    // Makes every entry answer with this interface; once is enough.
    static void install();

    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QStringList actionNames() const override;
    void doAction(const QString& action) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    DockPreviewEntry* entry() const;
};

} // namespace Features::WindowSwitcher
