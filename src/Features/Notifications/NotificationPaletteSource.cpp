#include "Features/Notifications/NotificationPaletteSource.h"

#include "Features/Notifications/NotificationMirrorService.h"

namespace Features::Notifications {

NotificationPaletteSource::NotificationPaletteSource(NotificationMirrorService& service,
                                                     std::function<void()> showRecent)
    : m_service(service)
    , m_runs{std::move(showRecent),
             [&service](const MirroredNotification& entry) { service.activate(entry); }}
{
}

Shell::PaletteSource::Rows NotificationPaletteSource::rows(const Shell::PaletteOpening&)
{
    return m_cache.rows(m_service.isRunning(), m_service.entries(), m_runs);
}

} // namespace Features::Notifications
