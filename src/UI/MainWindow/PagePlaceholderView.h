#pragma once

#include "Shell/MainWindow/MainDestination.h"

#include <QWidget>

// The empty state of a page whose feature is not part of this build yet: its
// symbol and title, centred.
class PagePlaceholderView : public QWidget {
    Q_OBJECT
public:
    explicit PagePlaceholderView(MainDestination destination, QWidget* parent = nullptr);
};
