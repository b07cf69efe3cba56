#pragma once

#include <QProgressBar>

namespace UI {

// The mini spinner a section shows while its service works.
class PanelSpinner : public QProgressBar {
public:
    explicit PanelSpinner(QWidget* parent = nullptr);
};

} // namespace UI
