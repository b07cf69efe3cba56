#pragma once

#include "UI/Settings/Permissions/PermissionsModel.h"

#include <QHash>
#include <QStringList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace UI {

// The Permissions pane of the settings: every gate Linux puts before a
// feature, with what it is for, whether it is given and how to give it; the
// desktop's services one by one.
class PermissionsPane : public QWidget {
    Q_OBJECT
public:
    PermissionsPane(Platform::PermissionProbe& probe, PermissionsModelOptions options,
                    QWidget* parent = nullptr);

    // The words the settings search finds this pane by.
    static QStringList searchLabels();
    // A state's label text and colour.
    static QString stateText(const Core::PermissionState& state);
    static QColor stateColour(const Core::PermissionState& state, const QPalette& palette);

    PermissionsModel& model() { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct Row {
        QLabel* state = nullptr;
        QLabel* reason = nullptr; // why the system itself refuses it
        QLabel* fix = nullptr;    // how to give it
        QPushButton* button = nullptr;
    };

    void build();
    QWidget* buildRow(Core::SystemGate gate);
    QWidget* buildServices();
    QWidget* buildCheckLine();
    void showStates();
    void showServices();
    void showLastChecked();
    void showNotice();
    void setStateLabel(QLabel* label, const QString& text, const Core::PermissionState& state);

    PermissionsModel m_model;
    QHash<Core::SystemGate, Row> m_rows;
    QHash<QString, QLabel*> m_serviceStates;
    QLabel* m_checkedAt = nullptr;
    QLabel* m_notice = nullptr;
};

} // namespace UI
