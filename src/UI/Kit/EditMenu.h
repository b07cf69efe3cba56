#pragma once

#include <functional>

class QAction;
class QMainWindow;

namespace UI {

// The application's menus in a window's menu bar: the app, Edit, View and
// Window menus. Text fields answer the editing keys themselves; the Edit
// items send the same requests to whatever field has the focus.
class EditMenu {
public:
    struct Actions {
        std::function<void()> openSettings;
        std::function<void()> quit;
        QAction* toggleSidebar = nullptr; // nothing for windows without a sidebar toggle
    };

    static void install(QMainWindow& window, const Actions& actions);
};

} // namespace UI
