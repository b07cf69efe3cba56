#pragma once

#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace Features::Battery {
class BatteryService;
}

namespace Core {
class SensorService;
class SystemMonitor;
}

namespace Features::SystemMonitor {


// The machine's live readings in one of two forms: compact, the panel's
// glance; wide, two columns for the System page (hardware and memory cards
// on the left, the strain and sensors cards on the right). It redraws from
// the services whenever one publishes, and only while it is on screen; the
// folding of its two groups lasts as long as the view.
//
// The card of what strains the system belongs to the process list: whoever
// has one hands its maker (nothing while there is no strain) and calls
// `refresh` when the strain changes; compact, it stands above the glance.
class SystemSectionView : public QWidget {
    Q_OBJECT
public:
    enum class Form { compact, wide };

    using StrainCard = std::function<QWidget*()>;

    SystemSectionView(Core::SystemMonitor& monitor, const Battery::BatteryService& battery, Core::SensorService& sensors, Form form,
                      StrainCard strainCard = {}, QWidget* parent = nullptr);

    // Redraws now, or at the next show while off screen.
    void refresh();

    Form form() const { return m_form; }
    bool showingCores() const { return m_showingCores; }
    bool showingEnergyUsers() const { return m_showingEnergyUsers; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void addStrainCard(QVBoxLayout* column);
    QWidget* wideForm();
    QWidget* compactForm();

    Core::SystemMonitor& m_monitor;
    const Battery::BatteryService& m_battery;
    Core::SensorService& m_sensors;
    const Form m_form;
    StrainCard m_strainCard;
    QVBoxLayout* m_layout;
    bool m_showingCores = false;
    bool m_showingEnergyUsers = false;
    bool m_stale = false;
};

} // namespace Features::SystemMonitor
