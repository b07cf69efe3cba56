#pragma once

#include "Features/Notifications/NotificationPaletteRows.h"
#include "Shell/Palette/PaletteSource.h"

namespace Features::Notifications {

class NotificationMirrorService;

// The notification rows at every opening, from the mirror's entries.
class NotificationPaletteSource : public Shell::PaletteSource {
public:
    NotificationPaletteSource(NotificationMirrorService& service, std::function<void()> showRecent);

    Rows rows(const Shell::PaletteOpening& opening) override;

private:
    NotificationMirrorService& m_service;
    NotificationPaletteRows::Runs m_runs;
};

} // namespace Features::Notifications
