#include "Features/Alerts/UI/AlertThresholdRow.h"

#include "Features/Alerts/AlertService.h"
#include "Features/Alerts/AlertSettingsRows.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Settings/SettingsPicker.h"
#include "UI/Settings/SettingsSlider.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace Features::Alerts {

AlertThresholdRow::AlertThresholdRow(AlertService& service, const Core::Threshold& threshold,
                                     std::function<void()> reconcile, QWidget* parent)
    : UI::SettingsGroup(threshold.category(), parent)
    , m_service(service)
    , m_threshold(threshold)
{
    const QString id = threshold.id;
    m_switch = new QCheckBox(this);
    addWidget(m_switch);
    connect(m_switch, &QCheckBox::toggled, this, [this, id, reconcile = std::move(reconcile)](bool on) {
        m_service.setEnabled(on, id);
        if (reconcile)
            reconcile();
    });

    m_details = new QWidget(this);
    auto* form = new QFormLayout(m_details);
    form->setContentsMargins(0, 0, 0, 0);
    if (const std::optional<AlertSettingsRows::Range> range = AlertSettingsRows::range(id)) {
        const Core::Threshold::Unit unit = threshold.unit;
        m_slider = new UI::SettingsSlider({range->lower, range->upper, 1},
                                          AlertSettingsRows::sliderValue(*range, threshold.value),
                                          [unit](double value) { return Core::Threshold::format(unit, value); },
                                          m_details, 180, 48);
        // The value follows the drag; the service saves where it is let go.
        connect(m_slider, &UI::SettingsSlider::settled, this, [this, id](double value) { m_service.setValue(value, id); });
        form->addRow(QStringLiteral("Warn at"), m_slider);
    }
    if (threshold.duration) {
        QList<std::pair<QString, QVariant>> choices;
        for (const double seconds : AlertSettingsRows::durations())
            choices.append({Core::Threshold::durationLabel(seconds), seconds});
        m_duration = new UI::SettingsPicker(
            choices, [this, id](const QVariant& seconds) { m_service.setDuration(seconds.toDouble(), id); }, m_details);
        form->addRow(QStringLiteral("For"), m_duration);
    }
    auto* statusRow = new QWidget(m_details);
    auto* line = new QHBoxLayout(statusRow);
    line->setContentsMargins(0, 0, 0, 0);
    m_status = UI::TextStyle::label(QString(), 11, statusRow, UI::TextStyle::Tone::secondary);
    line->addWidget(m_status);
    line->addStretch(1);
    m_test = new QPushButton(QStringLiteral("Send a Test"), statusRow);
    connect(m_test, &QPushButton::clicked, this, [this] { m_service.sendTest(m_threshold); });
    line->addWidget(m_test);
    form->addRow(statusRow);
    addWidget(m_details);
    showThreshold(threshold);
}

void AlertThresholdRow::showThreshold(const Core::Threshold& threshold)
{
    m_threshold = threshold;
    {
        const QSignalBlocker quiet(m_switch);
        m_switch->setText(threshold.summary());
        m_switch->setChecked(threshold.isEnabled);
    }
    m_details->setVisible(threshold.isEnabled);
    if (m_slider && !m_slider->slider()->isSliderDown()) {
        const QSignalBlocker quiet(m_slider);
        m_slider->setValue(AlertSettingsRows::sliderValue(*AlertSettingsRows::range(threshold.id), threshold.value));
    }
    if (m_duration && threshold.duration) {
        const QSignalBlocker quiet(m_duration);
        m_duration->show(*threshold.duration);
    }
    showStatus();
}

void AlertThresholdRow::showStatus()
{
    m_status->setText(AlertSettingsRows::status(m_service.lastReported(), m_threshold, m_service.absence(m_threshold.id)));
    // The tertiary style of a threshold not measured is fainter still.
    m_status->setEnabled(m_service.lastReported().contains(m_threshold.id));
}

} // namespace Features::Alerts
