#pragma once

#include "Features/RadialMenu/RadialGeometry.h"
#include "Features/RadialMenu/RadialMenuState.h"
#include "Features/RadialMenu/RadialWedge.h"

#include <QHash>
#include <QIcon>
#include <QObject>

#include <functional>
#include <optional>

namespace Features::RadialMenu {

// What the ring draws: its geometry, a wedge or nothing per position, file
// icons found at load, the highlighted wedge and the mode. One for the menu
// and one for the settings preview. GUI thread only.
class RadialMenuModel : public QObject {
    Q_OBJECT
public:
    static constexpr double innerRadius = 46;
    static constexpr double outerRadius = 150;
    // Room around the ring inside its square.
    static constexpr double margin = 14;
    // The icon of an existing file or app; nothing falls back to the symbol.
    using IconLookup = std::function<std::optional<QIcon>(const QString& path)>;

    explicit RadialMenuModel(IconLookup lookIcon = {}, QObject* parent = nullptr);

    const RadialGeometry& geometry() const { return m_geometry; }
    const RadialWedge::Slots& wedges() const { return m_wedges; }
    const QHash<int, QIcon>& icons() const { return m_icons; }
    std::optional<RadialWedge> wedge(int index) const;
    const std::optional<int>& hovered() const { return m_hovered; }
    void setHovered(std::optional<int> hovered);
    RadialMenuState::Mode mode() const { return m_mode; }
    void setMode(RadialMenuState::Mode mode);

    // Shows `count` positions (held within 6 to 10) of the given slots, looks
    // the file icons up once, and clears the highlight.
    void load(const RadialWedge::Slots& wedges, int count);

    // The square the ring is drawn in, and the widest a wedge's label may be.
    double side() const { return 2 * (m_geometry.outerRadius + margin); }
    static double labelWidth(const RadialGeometry& geometry);

signals:
    void changed();

private:
    IconLookup m_lookIcon;
    RadialGeometry m_geometry{8, innerRadius, outerRadius};
    RadialWedge::Slots m_wedges;
    QHash<int, QIcon> m_icons;
    std::optional<int> m_hovered;
    RadialMenuState::Mode m_mode = RadialMenuState::Mode::holding;
};

} // namespace Features::RadialMenu
