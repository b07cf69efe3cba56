#pragma once

#include "Core/Permissions/TessaryPermission.h"

#include <QWidget>

#include <functional>

namespace UI {

class SettingsWindowController;

// A line under a setting whose feature needs a permission, with a button to
// the Permissions pane. `permission` is carried but not shown.
class PermissionNote : public QWidget {
    Q_OBJECT
public:
    // `openPermissions` selects the Permissions pane of the settings window.
    PermissionNote(Core::TessaryPermission permission, const QString& text, std::function<void()> openPermissions,
                   QWidget* parent = nullptr);

    Core::TessaryPermission permission() const { return m_permission; }

    // Shows the Permissions pane of that window.
    static std::function<void()> opening(SettingsWindowController& window);

private:
    Core::TessaryPermission m_permission;
};

} // namespace UI
