#pragma once

#include "Shell/MainWindow/MainDestination.h"

#include <QWidget>

namespace UI {

// The empty state of a page whose feature is not part of this build yet: its
// symbol and title, centred.
class PagePlaceholderView : public QWidget {
    Q_OBJECT
public:
    explicit PagePlaceholderView(Shell::MainDestination destination, QWidget* parent = nullptr);
};

} // namespace UI
