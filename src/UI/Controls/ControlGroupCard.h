#pragma once

#include "Shell/Controls/ControlGroup.h"
#include "UI/Controls/ControlsViewHooks.h"
#include "UI/Panel/PanelCard.h"

#include <QList>

#include <functional>

namespace UI {

class ControlGroupHeader;
class ControlRowView;

// One group as a panel card: its header, and while expanded its switches
// with a divider between each two.
class ControlGroupCard : public PanelCard {
    Q_OBJECT
public:
    ControlGroupCard(const Shell::ControlGroup& group, bool collapsed, const ControlsViewHooks& hooks,
                     std::function<void(const QString& id, bool on)> set, QWidget* parent = nullptr);

    ControlGroupHeader* header() const { return m_header; }
    const QList<ControlRowView*>& rows() const { return m_rows; }
    // The group built again with the same switches: their states and the count.
    void showStates(const Shell::ControlGroup& group);

signals:
    void headerPressed();

private:
    ControlGroupHeader* m_header = nullptr;
    QList<ControlRowView*> m_rows;
};

} // namespace UI
