#include "Features/Shelf/UI/ShelfAccessService.h"

#include "Features/Shelf/ShelfDrop.h"
#include "Features/Shelf/ShelfService.h"
#include "Features/Shelf/UI/ShelfPanelController.h"

namespace Features::Shelf {

ShelfAccessService::ShelfAccessService(ShelfService& service, ShelfPanelController& panel)
    : m_service(service)
    , m_panel(panel)
{
}

int ShelfAccessService::count() const
{
    return int(m_service.items().size());
}

bool ShelfAccessService::accepts(const QMimeData& drop) const
{
    return ShelfDrop::accepts(drop);
}

int ShelfAccessService::take(const QMimeData& drop)
{
    const QList<ShelfIncoming> items = ShelfDrop::incoming(drop);
    if (!items.isEmpty())
        m_service.add(items);
    return int(items.size());
}

void ShelfAccessService::show()
{
    m_panel.show();
}

void ShelfAccessService::watch(QObject* context, std::function<void()> changed)
{
    QObject::connect(&m_service, &ShelfService::itemsChanged, context, std::move(changed));
}

} // namespace Features::Shelf
