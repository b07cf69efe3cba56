#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace Features::Network {

class SpeedTest;

// The main window's Speed Test page: what the engine is doing, the live
// rate, the last result and the start and stop button. Showing it starts nothing.
class SpeedTestView : public QWidget {
public:
    explicit SpeedTestView(SpeedTest& speedTest, QWidget* parent = nullptr);

private:
    void redraw();
    void pressButton();
    QWidget* metricTile(const QString& title, const QString& symbol, QLabel*& value, const QString& unit);

    SpeedTest& m_speedTest;
    QLabel* m_phase = nullptr;
    QLabel* m_number = nullptr;
    QLabel* m_caption = nullptr;
    QStackedWidget* m_results = nullptr;
    QLabel* m_download = nullptr;
    QLabel* m_upload = nullptr;
    QLabel* m_latency = nullptr;
    QLabel* m_jitter = nullptr;
    QPushButton* m_button = nullptr;
    QLabel* m_measuredAgainst = nullptr;
    QLabel* m_traffic = nullptr;
};

} // namespace Features::Network
