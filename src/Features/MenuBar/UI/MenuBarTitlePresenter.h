#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

namespace Shell {
class StatusItemTitle;
}

namespace Features::MenuBar {

class MenuBarService;

// Shows the readouts on the status item: the title painted beside the
// glyph and the lines in the tooltip, redrawn whenever the readout or the
// chosen modules are published.
class MenuBarTitlePresenter {
public:
    static void attach(MenuBarService& service, Shell::StatusItemTitle& title, std::function<bool()> showsGraphs);
    // The menu's lines, refreshed first, as the menu is about to open.
    static QList<std::pair<QString, QString>> freshLines(MenuBarService& service);
};

} // namespace Features::MenuBar
