#pragma once

#include <QWidget>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace Features::Network {

class VPNService;

// The VPN card: each configured connection with its state and a switch that
// connects or disconnects it by its status, the last failure, and a way to
// the system's VPN settings. Rebuilt whenever the service publishes.
class VPNConnectionsList : public QWidget {
    Q_OBJECT

public:
    explicit VPNConnectionsList(VPNService& service, QWidget* parent = nullptr);

    // The row switches, in the order of the list.
    QList<QAbstractButton*> switches() const;
    QLabel* errorLabel() const { return m_error; }
    QAbstractButton* settingsButton() const { return m_settings; }

private:
    void rebuild();
    QWidget* makeRow(int index);

    VPNService& m_service;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_errorLine = nullptr;
    QLabel* m_error = nullptr;
    QAbstractButton* m_settings = nullptr;
};

} // namespace Features::Network
