#pragma once

#include "Features/Notifications/NotificationRowCache.h"
#include "Shell/Palette/PaletteSource.h"

namespace Features::Notifications {

class NotificationMirrorService;

// The notification rows at every opening, from the mirror's entries; a
// notification's row is made once while it stays unchanged.
class NotificationPaletteSource : public Shell::PaletteSource {
public:
    NotificationPaletteSource(NotificationMirrorService& service, std::function<void()> showRecent);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    NotificationMirrorService& m_service;
    NotificationPaletteRows::Runs m_runs;
    NotificationRowCache m_cache;
};

} // namespace Features::Notifications
