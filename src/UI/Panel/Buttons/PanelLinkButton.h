#pragma once

#include <QPushButton>

namespace UI {

// A flat button in the link colour at 11 px, for "Show All" and the like.
class PanelLinkButton : public QPushButton {
public:
    explicit PanelLinkButton(const QString& text, QWidget* parent = nullptr);
};

} // namespace UI
