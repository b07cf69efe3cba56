#pragma once

#include "Base/Threads/LatestWork.h"
#include "Shell/Palette/PaletteSource.h"

#include <chrono>
#include <memory>

namespace Base {
class SerialQueue;
}

namespace Platform {
class ApplicationMenus;
}

namespace Features::Palette {

// The menu commands of the application that was in front when the palette
// opened: read through its accessibility interface on the queue
// "com.tessary.palette.menus" within a budget, then added to that opening's
// rows, so typing never waits for them. A read for an earlier opening that
// has not started is skipped. Presses run on a queue of their own.
class MenuCommandSource : public Shell::PaletteSource {
public:
    static constexpr std::chrono::milliseconds budget{2500};

    explicit MenuCommandSource(Platform::ApplicationMenus& menus);
    ~MenuCommandSource() override;

    void lateRows(const Shell::PaletteOpening& opening, Deliver deliver) override;

private:
    Platform::ApplicationMenus& m_menus;
    std::shared_ptr<Base::SerialQueue> m_presses;
    // Declared last, so it is stopped before what its work refers to goes.
    Base::LatestWork m_reads{QStringLiteral("com.tessary.palette.menus")};
};

} // namespace Features::Palette
