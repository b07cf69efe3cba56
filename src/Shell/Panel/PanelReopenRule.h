#pragma once

#include "Core/Settings/Records/PanelSection.h"
#include "Shell/Panel/PanelReopen.h"

#include <QList>
#include <QString>

#include <chrono>
#include <optional>

namespace Core {
class Defaults;
}

namespace Shell {

// Whether a click on the status item opens the section the panel was last
// left at, rather than its home page. Times are on the monotonic clock.
class PanelReopenRule {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    static const QString settingsKey;
    // How long `briefly` remembers the section.
    static constexpr std::chrono::seconds briefPeriod{60};

    // The stored rule; absent or unknown reads as `briefly`.
    static PanelReopen read(const Core::Defaults& defaults);
    static void write(Core::Defaults& defaults, PanelReopen rule);

    // The section to open again, or none for the home page: only a section
    // still offered, and under `briefly` only within the period after hiding.
    static std::optional<Core::PanelSection> sectionToReopen(PanelReopen rule,
                                                             const std::optional<Core::PanelSection>& lastDetail,
                                                             const QList<Core::PanelSection>& available,
                                                             const std::optional<TimePoint>& hiddenAt, TimePoint now);
};

} // namespace Shell
