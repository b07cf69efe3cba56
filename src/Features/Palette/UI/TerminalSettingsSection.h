#pragma once

#include "Features/Palette/TerminalChoice.h"

#include <QGroupBox>

#include <functional>

class QComboBox;

namespace Core {
class Defaults;
}

namespace Features::Palette {

// "Terminal": which terminal palette commands, folder actions and server
// connections use. A choice that is not installed says so and stays
// selectable.
class TerminalSettingsSection : public QGroupBox {
public:
    using InstalledCheck = std::function<bool(TerminalChoice::App)>;

    explicit TerminalSettingsSection(Core::Defaults& defaults, QWidget* parent = nullptr);
    TerminalSettingsSection(Core::Defaults& defaults, InstalledCheck isInstalled, QWidget* parent = nullptr);

    TerminalChoice::App app() const { return m_app; }
    QComboBox* picker() const { return m_picker; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showLabels();

    Core::Defaults& m_defaults;
    InstalledCheck m_isInstalled;
    TerminalChoice::App m_app;
    QComboBox* m_picker = nullptr;
};

} // namespace Features::Palette
