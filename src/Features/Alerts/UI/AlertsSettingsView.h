#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;

namespace Features::Alerts {

class AlertService;
class AlertThresholdRow;

// The Alerts pane's own part: a section per threshold, then one without a
// header holding the warning that no notification service answered, and
// the note on how alerts are said. Every edit goes to the service by the
// threshold's id and the rows then show what the service holds; only the
// switch runs `reconcile`, so the monitors the thresholds read start or
// stop. The recent-notifications section comes below it.
class AlertsSettingsView : public QWidget {
    Q_OBJECT
public:
    AlertsSettingsView(AlertService& service, std::function<void()> reconcile, QWidget* parent = nullptr);

    const QList<AlertThresholdRow*>& rows() const { return m_rows; }
    QLabel* warning() const { return m_warning; }

private:
    void build();
    void showThresholds();
    void showWarning();

    AlertService& m_service;
    std::function<void()> m_reconcile;
    QList<AlertThresholdRow*> m_rows;
    QLabel* m_warning = nullptr;
};

} // namespace Features::Alerts
