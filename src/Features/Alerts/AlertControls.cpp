#include "Features/Alerts/AlertControls.h"

#include "Features/Alerts/AlertService.h"

namespace Features::Alerts {

QList<Shell::Control> AlertControls::make(AlertService& alerts, std::function<void()> reconcile)
{
    QList<Shell::Control> controls;
    for (const Core::Threshold& threshold : alerts.thresholds()) {
        QString summary = threshold.summary();
        if (!summary.isEmpty())
            summary[0] = summary.at(0).toLower();
        Shell::Control control;
        control.id = QStringLiteral("alert.") + threshold.id;
        control.title = threshold.title;
        control.summary = QStringLiteral("Sends a notification when crossed: ") + summary
                          + QStringLiteral(". The line is set in Notifications settings.");
        control.symbol = threshold.symbol();
        control.inPalette = false;
        control.isOn = [&alerts, id = threshold.id] {
            const Core::Threshold* found = Core::Threshold::find(alerts.thresholds(), id);
            return found && found->isEnabled;
        };
        control.setOn = [&alerts, id = threshold.id, reconcile](bool on) {
            alerts.setEnabled(on, id);
            if (reconcile)
                reconcile();
        };
        controls.append(std::move(control));
    }
    return controls;
}

} // namespace Features::Alerts
