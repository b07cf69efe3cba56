#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;

namespace Core {
enum class MenuBarModule;
}

namespace Features::Bluetooth {
class BluetoothBatteryService;
}

namespace Features::MenuBar {

class MenuBarModulesModel;

// "Show beside the icon": one row per readout in display order, each with
// its cost, its style while chosen, arrows and a switch; the rows can be
// dragged; then the graph switch and the footer. Rebuilt from the model
// and the accessory list whenever either changes.
class MenuBarModulesSection : public QWidget {
    Q_OBJECT
public:
    MenuBarModulesSection(MenuBarModulesModel& model, const Bluetooth::BluetoothBatteryService& accessories,
                          QWidget* parent = nullptr);

    QListWidget* rows() const { return m_rows; }
    QCheckBox* graphSwitch() const { return m_graphs; }
    QLabel* footer() const { return m_footer; }
    // The row widget of a module, for tests.
    QWidget* row(Core::MenuBarModule module) const;

private:
    void rebuild();
    QWidget* makeRow(Core::MenuBarModule module, int index);
    QWidget* styleControl(Core::MenuBarModule module);
    void rowsDropped();

    MenuBarModulesModel& m_model;
    const Bluetooth::BluetoothBatteryService& m_accessories;
    QListWidget* m_rows;
    QCheckBox* m_graphs;
    QLabel* m_footer;
};

} // namespace Features::MenuBar
