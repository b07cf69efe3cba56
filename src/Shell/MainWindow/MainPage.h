#pragma once

#include <QList>

class QWidget;

namespace Shell {

// One page of the main window: its view and the items it puts in the
// window's toolbar.
struct MainPage {
    QWidget* view = nullptr;
    QList<QWidget*> toolbarItems;
};

} // namespace Shell
