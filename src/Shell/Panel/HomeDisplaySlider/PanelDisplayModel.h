#pragma once

#include "Shell/Panel/HomeDisplaySlider/AdjustableDisplay.h"

#include <QObject>

#include <optional>

namespace Shell {

class Contributions;

// The display behind the panel's display slider, as the feature that brings
// the displays chooses it: none while no display can be adjusted (no
// displays feature, or only displays dimmed in software or without a
// control). Follows the feature's changes once refreshed.
class PanelDisplayModel : public QObject {
    Q_OBJECT

public:
    explicit PanelDisplayModel(const Contributions& contributions, QObject* parent = nullptr);

    const std::optional<AdjustableDisplay>& display() const { return m_display; }
    // Has the displays listed again, then reads the chosen one.
    void refresh();
    // Set by the slider as it moves; sent on to the display.
    void setLevel(double level);

signals:
    void changed();

private:
    void read();

    const Contributions& m_contributions;
    std::optional<AdjustableDisplay> m_display;
    bool m_watching = false;
};

} // namespace Shell
