#include "Features/Environment/UI/DevServersSection.h"

#include "Features/Environment/DevServerPortLook.h"
#include "Features/Environment/EnvironmentService.h"
#include "Features/Environment/LocalServiceLook.h"
#include "Features/Environment/UI/DevServerPortRow.h"
#include "Features/Environment/UI/LocalServiceRow.h"
#include "Features/Ports/PortsService.h"
#include "Shell/Panel/DeveloperHomeLines/DevServerList.h"
#include "UI/Panel/OnScreenWatcher.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Buttons/PanelLinkButton.h"
#include "UI/Panel/PanelSectionTitle.h"
#include "UI/Panel/PanelSpinner.h"
#include "UI/Panel/PanelStyle.h"
#include "UI/Panel/PanelWarningLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::Environment {

namespace {

using Action = DevServerPortLook::Action;

} // namespace

DevServersSection::DevServersSection(Ports::PortsService& ports, EnvironmentService& environment, Ways ways,
                                     QWidget* parent)
    : QWidget(parent)
    , m_ports(ports)
    , m_environment(environment)
    , m_ways(std::move(ways))
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    stack->addWidget(portsCard());
    stack->addWidget(servicesCard());
    new UI::OnScreenWatcher(this, [&environment] { environment.refreshServices(); }, {});
    connect(&ports, &Ports::PortsService::portsChanged, this, &DevServersSection::showPorts);
    connect(&ports, &Ports::PortsService::lastErrorChanged, this, &DevServersSection::showPorts);
    connect(&environment, &EnvironmentService::changed, this, &DevServersSection::showServices);
    showPorts();
    showServices();
}

QMessageBox* DevServersSection::stopConfirmation() const
{
    return m_confirmation;
}

QWidget* DevServersSection::portsCard()
{
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    stack->addWidget(new UI::PanelSectionTitle(QStringLiteral("Listening"), content));
    m_portList = new QVBoxLayout;
    m_portList->setSpacing(2);
    stack->addLayout(m_portList);
    m_nothingListening = UI::PanelStyle::label(QStringLiteral("Nothing is listening"), 11,
                                               UI::PanelColours::from(palette()).secondary);
    stack->addWidget(m_nothingListening);

    auto* links = new QHBoxLayout;
    links->setSpacing(12);
    m_allButton = new UI::PanelLinkButton(QString(), content);
    m_allButton->setObjectName(QStringLiteral("showAll"));
    connect(m_allButton, &QPushButton::clicked, this, [this] {
        m_showsAll = !m_showsAll;
        showPorts();
    });
    m_ephemeralButton = new UI::PanelLinkButton(QString(), content);
    m_ephemeralButton->setObjectName(QStringLiteral("ephemeral"));
    connect(m_ephemeralButton, &QPushButton::clicked, this, [this] {
        m_showsEphemeral = !m_showsEphemeral;
        showPorts();
    });
    links->addWidget(m_allButton);
    links->addWidget(m_ephemeralButton);
    links->addStretch(1);
    stack->addLayout(links);
    m_portsError = new UI::PanelWarningLine(10, content);
    stack->addWidget(m_portsError);
    return new UI::PanelCard(content, this);
}

QWidget* DevServersSection::servicesCard()
{
    auto* content = new QWidget;
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    auto* title = new QHBoxLayout;
    title->addWidget(new UI::PanelSectionTitle(QStringLiteral("Services"), content));
    m_servicesSpinner = new UI::PanelSpinner(content);
    title->addWidget(m_servicesSpinner);
    title->addStretch(1);
    stack->addLayout(title);
    m_serviceList = new QVBoxLayout;
    m_serviceList->setSpacing(2);
    stack->addLayout(m_serviceList);
    m_servicesEmpty = UI::PanelStyle::label(QString(), 11, UI::PanelColours::from(palette()).secondary);
    stack->addWidget(m_servicesEmpty);
    m_servicesError = new UI::PanelWarningLine(10, content);
    stack->addWidget(m_servicesError);
    return new UI::PanelCard(content, this);
}

void DevServersSection::showPorts()
{
    const quint16 firstEphemeralPort = m_ports.firstEphemeralPort();
    const Shell::DevServerList<Ports::ListeningPort> list(m_ports.ports(), m_showsAll, m_showsEphemeral,
                                                          firstEphemeralPort);
    // Rows of ports that did not change are kept, and while the listed ports
    // stay the same only a changed row is swapped, so a publish costs little.
    QStringList ids;
    for (const Ports::ListeningPort& port : list.shown)
        ids.append(port.id());
    const auto rowFor = [this](const Ports::ListeningPort& port) {
        return new DevServerPortRow(DevServerPortLook(port, m_ways.ownPid),
                                    [this](const DevServerPortLook& look, Action action) { perform(look.port, int(action)); });
    };
    const auto unchanged = [this](DevServerPortRow* row, const Ports::ListeningPort& port) {
        return row->look().port == port && row->look().canStop == DevServerPortLook(port, m_ways.ownPid).canStop;
    };
    if (ids == m_shownPortIDs) {
        for (const Ports::ListeningPort& port : list.shown) {
            DevServerPortRow*& row = m_portRows[port.id()];
            if (unchanged(row, port) || row->take(DevServerPortLook(port, m_ways.ownPid)))
                continue;
            DevServerPortRow* replacement = rowFor(port);
            delete m_portList->replaceWidget(row, replacement);
            delete row;
            row = replacement;
        }
    } else {
        while (QLayoutItem* item = m_portList->takeAt(0))
            delete item;
        QHash<QString, DevServerPortRow*> kept;
        for (const Ports::ListeningPort& port : list.shown) {
            DevServerPortRow* row = m_portRows.take(port.id());
            if (row && !unchanged(row, port)) {
                delete row;
                row = nullptr;
            }
            if (!row)
                row = rowFor(port);
            m_portList->addWidget(row);
            kept.insert(port.id(), row);
        }
        qDeleteAll(m_portRows);
        m_portRows = std::move(kept);
        m_shownPortIDs = ids;
    }

    m_nothingListening->setVisible(list.shown.isEmpty());
    // Beside a link to the ephemeral ports, "nothing" would be untrue.
    m_nothingListening->setText(list.ephemeralCount > 0 ? QStringLiteral("Only ephemeral ports are listening")
                                                        : QStringLiteral("Nothing is listening"));
    m_allButton->setVisible(list.hiddenCount > 0 || m_showsAll);
    m_allButton->setText(m_showsAll ? QStringLiteral("Show Fewer")
                                    : QStringLiteral("Show All ") + QString::number(list.regularCount));
    m_ephemeralButton->setVisible(list.ephemeralCount > 0);
    m_ephemeralButton->setToolTip(
        QStringLiteral("Ports %1 and above, where Linux puts outgoing connections").arg(firstEphemeralPort));
    m_ephemeralButton->setText(m_showsEphemeral ? QStringLiteral("Hide Ephemeral")
                                                : QString::number(list.ephemeralCount) + QStringLiteral(" Ephemeral"));
    m_portsError->setSentence(m_ports.lastError());
}

void DevServersSection::showServices()
{
    while (QLayoutItem* item = m_serviceList->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QList<LocalService> listed = LocalServiceLook::listed(m_environment.services());
    for (const LocalService& service : listed) {
        m_serviceList->addWidget(new LocalServiceRow(
            LocalServiceLook(service, m_environment.busyServiceID()),
            [this, service](BrewServicesReader::Command command) { m_environment.perform(command, service); }));
    }
    m_servicesSpinner->setVisible(m_environment.isReadingServices() || m_environment.busyServiceID().has_value());
    m_servicesEmpty->setVisible(listed.isEmpty());
    m_servicesEmpty->setText(LocalServiceLook::emptyText(m_environment.services(), m_environment.isReadingServices()));
    m_servicesError->setSentence(m_environment.lastError());
}

void DevServersSection::perform(const Ports::ListeningPort& port, int action)
{
    switch (Action(action)) {
    case Action::open: m_ports.open(port); return;
    case Action::copy: m_ways.copy(DevServerPortLook(port, m_ways.ownPid).copyText()); return;
    case Action::share: m_ways.share(port); return;
    case Action::stop: confirmStop(port); return;
    }
}

void DevServersSection::confirmStop(const Ports::ListeningPort& port)
{
    if (m_confirmation)
        m_confirmation->reject();
    const DevServerPortLook look(port, m_ways.ownPid);
    if (!look.canStop)
        return;
    auto* box = new QMessageBox(QMessageBox::Warning, look.stopQuestion(), look.stopQuestion(), QMessageBox::Cancel, this);
    box->setInformativeText(DevServerPortLook::stopExplanation());
    QPushButton* stop = box->addButton(QStringLiteral("Stop"), QMessageBox::DestructiveRole);
    box->setDefaultButton(QMessageBox::Cancel);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::finished, this, [this, box, stop, port] {
        if (box->clickedButton() == stop)
            m_ports.kill(port);
    });
    m_confirmation = box;
    box->open();
}

} // namespace Features::Environment
