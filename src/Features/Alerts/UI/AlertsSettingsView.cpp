#include "Features/Alerts/UI/AlertsSettingsView.h"

#include "Features/Alerts/AlertService.h"
#include "Features/Alerts/AlertSettingsRows.h"
#include "Features/Alerts/UI/AlertThresholdRow.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Settings/SettingsGroup.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace Features::Alerts {

AlertsSettingsView::AlertsSettingsView(AlertService& service, std::function<void()> reconcile, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_reconcile(std::move(reconcile))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    build();
    connect(&service, &AlertService::thresholdsChanged, this, &AlertsSettingsView::showThresholds);
    connect(&service, &AlertService::lastReportedChanged, this, [this] {
        for (AlertThresholdRow* row : std::as_const(m_rows))
            row->showStatus();
    });
    connect(&service, &AlertService::authorisationChanged, this, &AlertsSettingsView::showWarning);
}

void AlertsSettingsView::build()
{
    QLayout* column = layout();
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_rows.clear();
    for (const Core::Threshold& threshold : m_service.thresholds()) {
        auto* row = new AlertThresholdRow(m_service, threshold, m_reconcile, this);
        m_rows.append(row);
        column->addWidget(row);
    }
    auto* closing = new UI::SettingsGroup(QString(), this);
    m_warning = UI::TextStyle::settingsNote(AlertSettingsRows::warning, closing, true);
    closing->addWidget(m_warning);
    closing->setFooter(AlertSettingsRows::footer);
    column->addWidget(closing);
    showWarning();
}

// The rows are kept and shown again while the service holds the same
// thresholds; another list makes them anew once the change that brought it
// has returned, since it may come from one of the rows' own controls.
void AlertsSettingsView::showThresholds()
{
    const QList<Core::Threshold>& thresholds = m_service.thresholds();
    bool same = thresholds.size() == m_rows.size();
    for (qsizetype index = 0; same && index < thresholds.size(); ++index)
        same = thresholds.at(index).id == m_rows.at(index)->id();
    if (!same) {
        QTimer::singleShot(0, this, [this] { build(); });
        return;
    }
    for (qsizetype index = 0; index < thresholds.size(); ++index)
        m_rows.at(index)->showThreshold(thresholds.at(index));
}

void AlertsSettingsView::showWarning()
{
    m_warning->setVisible(AlertSettingsRows::showsWarning(m_service.isAuthorised()));
}

} // namespace Features::Alerts
