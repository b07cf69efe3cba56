#pragma once

#include "Features/SystemMonitor/Page/BatteryCard.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class QGridLayout;
class QScrollArea;
class QToolButton;

namespace Features::Network {
class NetworkMonitor;
}
namespace Shell {
class HealthChecking;
class PortStopping;
}

namespace Core {
class SensorService;
class SystemMonitor;
}

namespace Features::SystemMonitor {

class MonitorReadings;
class SystemCardView;
class SystemPageActivity;

// The main window's System page: a scrolling column, at most 1100 wide and
// centred, of the machine's cards in a grid (four columns from 800 of width,
// else two), the cards other features add below them (the USB devices),
// the listening ports and, folded away, the panel's full System
// section. It tells the activity when its window is shown or hidden (a
// minimised window counts as hidden); the page's own coming and going
// reaches the activity through the shell.
class SystemPageView : public QWidget {
public:
    struct Sources {
        Core::SystemMonitor& monitor;
        Core::SensorService& sensors;
        Network::NetworkMonitor& network;
        MonitorReadings& readings;
        // The cards other features add, made with the page.
        QList<std::function<QWidget*()>> cards;
        SystemPageActivity& activity;
        std::function<bool()> sensorsEnabled = {};
        std::function<void()> openHealth = {};
        // The panel's System section in its wide form; without one the
        // page has no detail group.
        std::function<QWidget*()> makeSystemSection = {};
        // How the ports card stops a port's program; without it the page has no ports card.
        const Shell::PortStopping* portStopping = nullptr;
        qint32 ownPid = 0;
        // The process sample the battery card names the heaviest drain from.
        BatteryCard::ProcessFeed processes = {};
        // The check the machine card runs and shows; without it the card's
        // button stays off.
        Shell::HealthChecking* health = nullptr;
    };

    explicit SystemPageView(Sources sources, QWidget* parent = nullptr);

    int columns() const { return m_columns; }
    const QList<SystemCardView*>& cards() const { return m_cards; }
    QWidget* column() const { return m_column; }
    // Expands or folds the detail group, making its content the first time.
    void setShowingDetail(bool showing);
    bool showingDetail() const;

    // Redraws every card from the services' present readings.
    void refreshCards();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void arrangeCards(int columns);
    void watchWindow();
    QWidget* detailGroup();

    Sources m_sources;
    QScrollArea* m_scroll;
    QWidget* m_column;
    QGridLayout* m_grid;
    QList<SystemCardView*> m_cards;
    int m_columns = 0;
    QToolButton* m_detailToggle = nullptr;
    QWidget* m_detailHolder = nullptr;
    QWidget* m_watchedWindow = nullptr;
    std::optional<bool> m_windowVisible;
};

} // namespace Features::SystemMonitor
