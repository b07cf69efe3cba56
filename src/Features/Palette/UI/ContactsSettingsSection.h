#pragma once

#include <QWidget>

namespace Core {
class SettingsRules;
}

namespace Platform {
class PermissionProbe;
}

class QCheckBox;
class QLabel;
class QPushButton;

namespace Features::Palette {

class ContactDirectory;
class ContactsSettingsModel;

// "Contacts" in the Command Palette settings: the switch for searching
// contacts, and why it went back off.
class ContactsSettingsSection : public QWidget {
    Q_OBJECT
public:
    ContactsSettingsSection(ContactDirectory& directory, Core::SettingsRules& settings,
                            Platform::PermissionProbe& permissions, QWidget* parent = nullptr);

    ContactsSettingsModel& model() const { return *m_model; }

private:
    void showState();

    ContactsSettingsModel* m_model;
    QCheckBox* m_switch;
    QWidget* m_problemRow;
    QLabel* m_problem;
    QPushButton* m_openSettings;
};

} // namespace Features::Palette
