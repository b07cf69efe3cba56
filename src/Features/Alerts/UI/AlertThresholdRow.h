#pragma once

#include "Core/Settings/Records/Threshold.h"
#include "UI/Settings/SettingsGroup.h"

#include <functional>

class QCheckBox;
class QPushButton;

namespace UI {
class SettingsPicker;
class SettingsSlider;
} // namespace UI

namespace Features::Alerts {

class AlertService;

// One threshold's section of the Alerts pane: the switch named by its
// summary and, while on, "Warn at" (only for a threshold with a range), "For"
// (only for a sustained one) and the status with "Send a Test".
class AlertThresholdRow : public UI::SettingsGroup {
    Q_OBJECT
public:
    AlertThresholdRow(AlertService& service, const Core::Threshold& threshold, std::function<void()> reconcile,
                      QWidget* parent = nullptr);

    const QString& id() const { return m_threshold.id; }
    // Shows the threshold as the service now holds it.
    void showThreshold(const Core::Threshold& threshold);
    void showStatus();

    QCheckBox* toggle() const { return m_switch; }
    QWidget* details() const { return m_details; }
    UI::SettingsSlider* slider() const { return m_slider; }
    UI::SettingsPicker* durationPicker() const { return m_duration; }
    QLabel* status() const { return m_status; }
    QPushButton* testButton() const { return m_test; }

private:
    AlertService& m_service;
    Core::Threshold m_threshold;
    QCheckBox* m_switch = nullptr;
    QWidget* m_details = nullptr;
    UI::SettingsSlider* m_slider = nullptr;
    UI::SettingsPicker* m_duration = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_test = nullptr;
};

} // namespace Features::Alerts
