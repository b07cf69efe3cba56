#pragma once

#include "Features/Storage/Cleanup/StorageOverview.h"

#include <QDateTime>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace UI {
class DiskFigure;
}

namespace Features::Storage {

class DiskCleanupModel;
class DiskDonut;
class RowOrGrid;
class StorageService;

// The card at the top of the Cleanup page: how full the home folder's volume
// is, what the cleanup categories could give back and what stays, in a donut
// and three totals, and when the last full scan ran. Changes nothing.
class DiskOverviewSummary : public QWidget {
    Q_OBJECT
public:
    using Clock = std::function<QDateTime()>;

    // Without a service there is no applications' size and no last scan.
    DiskOverviewSummary(StorageService* service, DiskCleanupModel& model, Clock now = {}, QWidget* parent = nullptr);

    const StorageOverview& overview() const { return m_overview; }
    DiskDonut* donut() const { return m_donut; }
    UI::DiskFigure* centreFigure() const { return m_centre; }
    QLabel* volumeName() const { return m_name; }
    QLabel* volumeLine() const { return m_line; }
    QLabel* lastScan() const { return m_lastScan; }
    RowOrGrid* totals() const { return m_totals; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QWidget* totalView(const StorageOverview::Total& total);

    StorageService* m_service;
    DiskCleanupModel& m_model;
    Clock m_now;
    StorageOverview m_overview;
    DiskDonut* m_donut;
    UI::DiskFigure* m_centre;
    QLabel* m_name;
    QLabel* m_line;
    QLabel* m_lastScan;
    QVBoxLayout* m_details;
    RowOrGrid* m_totals = nullptr;
};

} // namespace Features::Storage
