#pragma once

#include "Features/Ports/ListeningPort.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QMessageBox;
class QVBoxLayout;

namespace UI {
class PanelLinkButton;
class PanelSpinner;
class PanelWarningLine;
}

namespace Features::Ports {
class PortsService;
}

namespace Features::Environment {

class DevServerPortRow;
class EnvironmentService;

// The panel's Dev Servers section: what listens on this computer's ports,
// to open, copy, share or stop after asking, and the local services brew
// runs. Reads the services again each time it comes on screen.
class DevServersSection : public QWidget {
    Q_OBJECT
public:
    struct Ways {
        std::function<void(const Ports::ListeningPort&)> share;
        std::function<void(const QString&)> copy;
        qint32 ownPid = 0;
    };

    DevServersSection(Ports::PortsService& ports, EnvironmentService& environment, Ways ways, QWidget* parent = nullptr);

    // The stop question while it is open.
    QMessageBox* stopConfirmation() const;

private:
    QWidget* portsCard();
    QWidget* servicesCard();
    void showPorts();
    void showServices();
    void perform(const Ports::ListeningPort& port, int action);
    void confirmStop(const Ports::ListeningPort& port);

    Ports::PortsService& m_ports;
    EnvironmentService& m_environment;
    Ways m_ways;
    bool m_showsAll = false;
    bool m_showsEphemeral = false;
    QHash<QString, DevServerPortRow*> m_portRows;
    QStringList m_shownPortIDs;
    QVBoxLayout* m_portList = nullptr;
    QLabel* m_nothingListening = nullptr;
    UI::PanelLinkButton* m_allButton = nullptr;
    UI::PanelLinkButton* m_ephemeralButton = nullptr;
    UI::PanelWarningLine* m_portsError = nullptr;
    QVBoxLayout* m_serviceList = nullptr;
    UI::PanelSpinner* m_servicesSpinner = nullptr;
    QLabel* m_servicesEmpty = nullptr;
    UI::PanelWarningLine* m_servicesError = nullptr;
    QPointer<QMessageBox> m_confirmation;
};

} // namespace Features::Environment
