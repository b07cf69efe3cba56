#pragma once

#include <QGroupBox>

#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace Core {
class SettingsRules;
}

namespace Features::Notifications {

class NotificationMirrorService;

// The alerts pane's "Recent notifications": the switch that keeps them, a
// warning while the bus refuses the mirror, the way to the panel, and what
// is kept. The switch is read once, when the section is made; it writes the
// key and lets the launcher start or stop the mirror.
class NotificationMirrorSettingsSection : public QGroupBox {
    Q_OBJECT
public:
    NotificationMirrorSettingsSection(NotificationMirrorService& service, Core::SettingsRules& settings,
                                      std::function<void()> reconcile, std::function<void()> showPanel,
                                      QWidget* parent = nullptr);

    static QStringList labels();
    // The switch's title, by which the pane is opened at it.
    static QString switchTitle();

    QCheckBox* mirrorSwitch() const { return m_switch; }
    bool showsWarning() const;
    bool showsPanelButton() const;

private:
    void showState();

    NotificationMirrorService& m_service;
    QCheckBox* m_switch = nullptr;
    QWidget* m_warning = nullptr;
    QPushButton* m_showPanel = nullptr;
};

} // namespace Features::Notifications
