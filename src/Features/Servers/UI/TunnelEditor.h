#pragma once

#include "Features/Servers/Tunnel.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace Features::Servers {

// The sheet that edits one tunnel: its name, kind, ports and host, and
// whether it starts with the app. Save is there exactly while the edited
// tunnel has no problem; Cancel drops every edit.
class TunnelEditor : public QDialog {
    Q_OBJECT
public:
    TunnelEditor(const Tunnel& draft, std::function<void(const Tunnel&)> onSave, std::function<void()> onCancel,
                 QWidget* parent = nullptr);

    const Tunnel& draft() const { return m_draft; }
    QLineEdit* nameField() const { return m_name; }
    QComboBox* kindPicker() const { return m_kind; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    QString problemText() const;
    // The labelled port field of that label, for tests.
    QLineEdit* portField(const QString& label) const;
    QLineEdit* hostField() const { return m_host; }
    bool isHostShown() const;

private:
    void refresh();
    QLineEdit* addPortField(const QString& label, qint64 Tunnel::*port);

    Tunnel m_draft;
    std::function<void(const Tunnel&)> m_onSave;
    std::function<void()> m_onCancel;
    QLabel* m_title = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_kind = nullptr;
    QWidget* m_fields = nullptr;
    QLineEdit* m_host = nullptr;
    QLabel* m_hostLabel = nullptr;
    QCheckBox* m_startsAtLaunch = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_problem = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
    bool m_answered = false;
};

} // namespace Features::Servers
