#include "Features/Input/UI/DockClickSettingsSection.h"

#include "UI/Settings/SettingsPicker.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Input {

DockClickSettingsSection::DockClickSettingsSection(KeyboardInputSettingsModel::Surroundings model, QWidget* parent)
    : QGroupBox(QStringLiteral("Task bar clicks"), parent)
    , m_model(new KeyboardInputSettingsModel(std::move(model), this))
{
    KeyboardInputSettingsModel& settings = *m_model;
    auto* column = new QVBoxLayout(this);
    m_dock = new QCheckBox(QStringLiteral("Click the app in front in the task bar to tidy it away"), this);
    column->addWidget(m_dock);
    m_actionRow = new QWidget(this);
    auto* form = new QFormLayout(m_actionRow);
    form->setContentsMargins(0, 0, 0, 0);
    // Linux has no hiding of an app: its windows are minimised and stay so.
    m_action = new UI::SettingsPicker({{QStringLiteral("Minimise its windows"), QStringLiteral("minimize")},
                                    {QStringLiteral("Hide its windows"), QStringLiteral("hide")},
                                    {QStringLiteral("Bring its next window forward"), QStringLiteral("cycle")}},
                                   [&settings](const QVariant& value) { settings.setDockAction(value.toString()); },
                                   m_actionRow);
    form->addRow(QStringLiteral("Clicking it"), m_action);
    column->addWidget(m_actionRow);
    column->addWidget(UI::TextStyle::settingsNote(
        QStringLiteral("Works with task bars that publish where each window's button is. A click not matched "
                       "within 20 ms goes through as it was."),
        this));
    connect(m_dock, &QCheckBox::toggled, &settings, &KeyboardInputSettingsModel::setDock);
    connect(&settings, &KeyboardInputSettingsModel::changed, this, &DockClickSettingsSection::refresh);
    refresh();
}

QStringList DockClickSettingsSection::labels()
{
    return {QStringLiteral("Task bar clicks"), QStringLiteral("Click the app in front in the task bar to tidy it away"),
            QStringLiteral("Clicking it")};
}

void DockClickSettingsSection::refresh()
{
    const QSignalBlocker quiet(m_dock);
    m_dock->setChecked(m_model->dock());
    m_actionRow->setVisible(m_model->dock());
    m_action->show(m_model->dockAction());
}

} // namespace Features::Input
