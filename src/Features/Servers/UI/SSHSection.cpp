#include "Features/Servers/UI/SSHSection.h"

#include "Features/Servers/SSHServer.h"
#include "Features/Servers/SSHServerList.h"
#include "Features/Servers/ServerService.h"
#include "Features/Servers/TunnelService.h"
#include "Features/Servers/UI/TunnelsCardView.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Buttons/PanelLinkButton.h"
#include "UI/Panel/PanelSectionTitle.h"
#include "UI/Panel/PanelStyle.h"
#include "UI/Panel/PanelWarningLine.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Servers {

SSHSection::SSHSection(ServerService& servers, TunnelService& tunnels, PortShareService& shares, Ways ways,
                       QWidget* parent)
    : QWidget(parent)
    , m_servers(servers)
    , m_ways(std::move(ways))
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    stack->addWidget(new UI::PanelCard(new SharedPortsCard(shares, m_ways.shares), this));
    auto* tunnelsCard = new UI::PanelCard(new TunnelsCardView(tunnels, false), this);
    const auto showTunnelsCard = [tunnelsCard, &tunnels] { tunnelsCard->setVisible(!tunnels.tunnels().isEmpty()); };
    connect(&tunnels, &TunnelService::tunnelsChanged, tunnelsCard, showTunnelsCard);
    showTunnelsCard();
    stack->addWidget(tunnelsCard);
    m_serversSlot = new QVBoxLayout;
    m_serversSlot->setContentsMargins(0, 0, 0, 0);
    stack->addLayout(m_serversSlot);
    m_error = new UI::PanelWarningLine(11);
    m_error->setObjectName(QStringLiteral("serverError"));
    m_errorCard = new UI::PanelCard(m_error, this);
    stack->addWidget(m_errorCard);
    connect(&servers, &ServerService::serversChanged, this, &SSHSection::showServers);
    connect(&servers, &ServerService::lastErrorChanged, this, &SSHSection::showServers);
    showServers();
}

void SSHSection::showServers()
{
    while (QLayoutItem* item = m_serversSlot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<SSHServer>& servers = m_servers.servers();
    if (servers.isEmpty()) {
        m_serversSlot->addWidget(new UI::PanelCard(emptyState(), this));
    } else {
        auto* content = new QWidget;
        content->setObjectName(QStringLiteral("servers"));
        auto* stack = new QVBoxLayout(content);
        stack->setContentsMargins(0, 0, 0, 0);
        stack->setSpacing(8);
        stack->addWidget(new UI::PanelSectionTitle(QStringLiteral("Servers"), content));
        const SSHServerList list(servers, m_showsAll);
        auto* rows = new QVBoxLayout;
        rows->setSpacing(6);
        for (const SSHServer& server : list.visible)
            rows->addWidget(serverRow(server));
        stack->addLayout(rows);
        if (list.hiddenCount > 0 || m_showsAll) {
            auto* all = new UI::PanelLinkButton(m_showsAll ? QStringLiteral("Show Fewer")
                                                           : QStringLiteral("Show All ") + QString::number(servers.size()),
                                                content);
            all->setObjectName(QStringLiteral("showAll"));
            connect(all, &QPushButton::clicked, this, [this] {
                m_showsAll = !m_showsAll;
                QMetaObject::invokeMethod(this, &SSHSection::showServers, Qt::QueuedConnection);
            });
            stack->addWidget(all, 0, Qt::AlignLeft);
        }
        m_serversSlot->addWidget(new UI::PanelCard(content, this));
    }
    m_error->setSentence(m_servers.lastError());
    m_errorCard->setVisible(m_servers.lastError() && !m_servers.lastError()->isEmpty());
}

QWidget* SSHSection::serverRow(const SSHServer& server)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("server:") + server.id.toString(QUuid::WithoutBraces));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    lines->addWidget(UI::PanelStyle::label(server.name, 12, colours.primary, QFont::Medium));
    QLabel* destination = UI::PanelStyle::label(server.destinationDescription(), 10, colours.secondary);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(10);
    destination->setFont(mono);
    destination->setObjectName(QStringLiteral("destination"));
    lines->addWidget(destination);
    layout->addLayout(lines, 1);
    auto* connectButton = new UI::PanelButton(QStringLiteral("Connect"), row);
    connectButton->setToolTip(QStringLiteral("Open a terminal connected to ") + server.name);
    connectButton->setAccessibleName(QStringLiteral("Connect to ") + server.name);
    connect(connectButton, &QAbstractButton::clicked, this, [this, server] { m_servers.connect(server); });
    layout->addWidget(connectButton);
    return row;
}

QWidget* SSHSection::emptyState()
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("noServers"));
    auto* stack = new QVBoxLayout(empty);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(6);
    stack->addWidget(UI::PanelStyle::label(QStringLiteral("No servers yet"), 12, colours.primary, QFont::Medium));
    QLabel* words = UI::PanelStyle::label(
        QStringLiteral("Servers and their tunnels are added in the Tessary window, under Servers & Tunnels, where the "
                       "hosts in ~/.ssh/config can be imported too."),
        11, colours.secondary);
    words->setWordWrap(true);
    stack->addWidget(words);
    stack->addSpacing(2);
    auto* manage = new UI::PanelButton(QStringLiteral("Open Servers & Tunnels"), empty);
    connect(manage, &QAbstractButton::clicked, this, [this] { m_ways.manage(); });
    stack->addWidget(manage, 0, Qt::AlignLeft);
    return empty;
}

} // namespace Features::Servers
