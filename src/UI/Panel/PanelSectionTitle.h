#pragma once

#include <QLabel>

namespace UI {

// A heading inside a section's card: 12 px semibold in the secondary colour,
// as wide as the space offered, text at the leading edge.
class PanelSectionTitle : public QLabel {
public:
    explicit PanelSectionTitle(const QString& text, QWidget* parent = nullptr);
};

} // namespace UI
