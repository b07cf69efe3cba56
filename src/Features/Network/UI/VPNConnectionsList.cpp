#include "Features/Network/UI/VPNConnectionsList.h"

#include "Features/Network/UI/NetworkPanelStyle.h"
#include "Features/Network/VPNRowPresentation.h"
#include "Features/Network/VPNService.h"
#include "UI/Kit/ColourDot.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Network {

namespace {

QColor dotColour(VPNRowPresentation::Dot dot, const UI::PanelColours& colours)
{
    switch (dot) {
    case VPNRowPresentation::Dot::orange: return NetworkPanelStyle::orange();
    case VPNRowPresentation::Dot::green: return NetworkPanelStyle::green();
    case VPNRowPresentation::Dot::red: return NetworkPanelStyle::red();
    case VPNRowPresentation::Dot::secondary: break;
    }
    return colours.secondary;
}

} // namespace

VPNConnectionsList::VPNConnectionsList(VPNService& service, QWidget* parent) : QWidget(parent), m_service(service)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(NetworkPanelStyle::label(QStringLiteral("VPN"), 11, colours.secondary));
    m_rows = new QVBoxLayout;
    m_rows->setSpacing(8);
    column->addLayout(m_rows);
    m_errorLine = NetworkPanelStyle::symbolLine(QStringLiteral("exclamationmark.triangle"), QString(), 11, NetworkPanelStyle::orange());
    // The line's text is its last label, after the symbol.
    m_error = m_errorLine->findChildren<QLabel*>().last();
    column->addWidget(m_errorLine);
    column->addWidget(NetworkPanelStyle::divider(Qt::Horizontal));
    auto* settingsRow = new QHBoxLayout;
    auto* settings = new UI::PanelButton(QStringLiteral("VPN settings"), content);
    settings->setSymbol(QStringLiteral("gearshape"));
    connect(settings, &QAbstractButton::clicked, this, [this] { m_service.openSystemSettings(); });
    m_settings = settings;
    // Left out where no settings program is installed to open.
    settings->setVisible(m_service.canOpenSystemSettings());
    settingsRow->addWidget(settings);
    settingsRow->addStretch(1);
    column->addLayout(settingsRow);
    QLabel* footnote = NetworkPanelStyle::label(
        QStringLiteral("Only VPNs set up in NetworkManager (the desktop's network settings) appear here. Ones with "
                       "their own app, like Tailscale, manage themselves."),
        10, colours.tertiary);
    footnote->setWordWrap(true);
    column->addWidget(footnote);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new UI::PanelCard(content));
    connect(&m_service, &VPNService::connectionsChanged, this, &VPNConnectionsList::rebuild);
    connect(&m_service, &VPNService::lastErrorChanged, this, &VPNConnectionsList::rebuild);
    rebuild();
}

QList<QAbstractButton*> VPNConnectionsList::switches() const
{
    QList<QAbstractButton*> found;
    for (int index = 0; index < m_rows->count(); ++index) {
        if (QWidget* row = m_rows->itemAt(index)->widget()) {
            if (auto* toggle = row->findChild<QCheckBox*>())
                found.append(toggle);
        }
    }
    return found;
}

void VPNConnectionsList::rebuild()
{
    // A switch being clicked may be among the rows: let its click end first.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    const QList<VPNConnection>& connections = m_service.connections();
    if (connections.isEmpty()) {
        const QString none = m_service.unavailableReason().value_or(
            QStringLiteral("No VPN configured in the desktop's Settings"));
        QLabel* empty = NetworkPanelStyle::label(none, 11, UI::PanelColours::from(palette()).secondary);
        empty->setObjectName(QStringLiteral("vpnListEmpty"));
        empty->setWordWrap(true);
        m_rows->addWidget(empty);
    }
    for (int index = 0; index < connections.size(); ++index)
        m_rows->addWidget(makeRow(index));
    m_error->setText(m_service.lastError().value_or(QString()));
    m_errorLine->setVisible(m_service.lastError().has_value());
}

QWidget* VPNConnectionsList::makeRow(int index)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    const VPNConnection& connection = m_service.connections().at(index);
    const VPNRowPresentation look = VPNRowPresentation::of(connection);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(new UI::ColourDot(dotColour(look.dot, colours), 7));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(NetworkPanelStyle::label(connection.name, 12, colours.primary, QFont::Medium));
    texts->addWidget(NetworkPanelStyle::label(look.statusText, 10, colours.secondary));
    layout->addLayout(texts, 1);
    layout->addSpacing(4);
    if (look.showsSpinner)
        layout->addWidget(NetworkPanelStyle::spinner(24, 5));
    auto* toggle = new QCheckBox;
    toggle->setAccessibleName(connection.name);
    toggle->setChecked(look.switchIsOn);
    toggle->setEnabled(look.switchIsEnabled);
    // The status decides; the switch moves only when the service publishes it.
    connect(toggle, &QAbstractButton::clicked, this, [this, toggle, connection, on = look.switchIsOn] {
        toggle->setChecked(on);
        if (VPNRowPresentation::flipDisconnects(connection))
            m_service.disconnect(connection);
        else
            m_service.connect(connection);
    });
    layout->addWidget(toggle);
    return row;
}

} // namespace Features::Network
