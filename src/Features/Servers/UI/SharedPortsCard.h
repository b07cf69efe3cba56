#pragma once

#include <QTimer>
#include <QWidget>

#include <functional>

class QLineEdit;
class QVBoxLayout;

namespace Features::Servers {

class PortShareService;

// The shared ports card of the panel's SSH section: every share with its
// state, and at its foot a way to share another port, which it hands to
// `share` (the confirmation) and never starts itself.
class SharedPortsCard : public QWidget {
    Q_OBJECT
public:
    struct Ways {
        std::function<void(int port)> share;
        std::function<void(const QString&)> copy;
        std::function<void(const QUrl&)> open;
        std::function<QDateTime()> now;
    };

    SharedPortsCard(PortShareService& service, Ways ways, QWidget* parent = nullptr);

    bool isAsking() const { return m_asking; }
    QLineEdit* portField() const { return m_portField; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void showShares();
    void setAsking(bool asking);
    void submit();

    PortShareService& m_service;
    Ways m_ways;
    bool m_asking = false;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_starterButton = nullptr;
    QWidget* m_entryRow = nullptr;
    QLineEdit* m_portField = nullptr;
    // Moves the time left on while the card is seen.
    QTimer m_clock;
};

} // namespace Features::Servers
