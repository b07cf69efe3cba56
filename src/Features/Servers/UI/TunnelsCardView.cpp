#include "Features/Servers/UI/TunnelsCardView.h"

#include "Features/Servers/TunnelService.h"
#include "Features/Servers/UI/TunnelRow.h"
#include "UI/Panel/PanelSectionTitle.h"

#include <QVBoxLayout>

namespace Features::Servers {

TunnelsCardView::TunnelsCardView(TunnelService& service, bool compact, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_compact(compact)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    connect(&m_service, &TunnelService::tunnelsChanged, this, &TunnelsCardView::rebuild);
    connect(&m_service, &TunnelService::statesChanged, this, &TunnelsCardView::rebuild);
    rebuild();
}

int TunnelsCardView::rowCount() const
{
    return int(findChildren<TunnelRow*>().size());
}

void TunnelsCardView::rebuild()
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<Tunnel>& tunnels = m_service.tunnels();
    setVisible(!tunnels.isEmpty());
    if (tunnels.isEmpty())
        return;
    m_layout->addWidget(new UI::PanelSectionTitle(QStringLiteral("Tunnels"), this));
    for (const Tunnel& tunnel : tunnels) {
        const QUuid id = tunnel.id;
        m_layout->addWidget(new TunnelRow(tunnel, m_service.state(id), m_compact,
                                          [this, id] { QMetaObject::invokeMethod(this, [this, id] { m_service.toggle(id); }, Qt::QueuedConnection); },
                                          this));
    }
}

} // namespace Features::Servers
