#pragma once

#include "UI/Panel/Buttons/ModuleBackground.h"

namespace UI {

// Any content as a panel card: padded by 12 on every edge, as wide as the
// space offered with the content at the leading edge, on the module plate.
class PanelCard : public ModuleBackground {
public:
    explicit PanelCard(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }

    static constexpr int padding = 12;

private:
    QWidget* m_content;
};

} // namespace UI
