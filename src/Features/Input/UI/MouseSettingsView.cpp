#include "Features/Input/UI/MouseSettingsView.h"

#include "Core/Shortcuts/GlobalShortcut.h"
#include "Features/Input/InputTexts.h"
#include "UI/Settings/AppListEditor.h"
#include "UI/Settings/SettingsPicker.h"
#include "Features/Input/UI/InputWayOutSection.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Input {

namespace {

QGroupBox* mousePaneSection(const QString& header, QVBoxLayout* into, QWidget* parent)
{
    auto* box = new QGroupBox(header, parent);
    new QVBoxLayout(box);
    into->addWidget(box);
    return box;
}

QCheckBox* mousePaneSwitch(const QString& title, QGroupBox* box)
{
    auto* check = new QCheckBox(title, box);
    box->layout()->addWidget(check);
    return check;
}

// A labelled picker on a row of its own, hidden with its switch.
QWidget* mousePanePickerRow(const QString& label, QWidget* picker, QGroupBox* box)
{
    auto* row = new QWidget(box);
    auto* form = new QFormLayout(row);
    form->setContentsMargins(0, 0, 0, 0);
    picker->setParent(row);
    form->addRow(label, picker);
    box->layout()->addWidget(row);
    return row;
}

} // namespace

MouseSettingsView::MouseSettingsView(MouseSettingsModel::Surroundings model, InputPaneParts parts,
                                     Availability availability, const UI::ShortcutRecorderMaker& recorder,
                                     QWidget* parent)
    : QWidget(parent), m_model(new MouseSettingsModel(std::move(model), this)), m_parts(std::move(parts))
{
    MouseSettingsModel& settings = *m_model;
    auto* column = new QVBoxLayout(this);

    QGroupBox* scrolling = mousePaneSection(QStringLiteral("Scrolling"), column, this);
    m_invert = mousePaneSwitch(QStringLiteral("Invert scrolling for a mouse"), scrolling);
    m_linear = mousePaneSwitch(QStringLiteral("Scroll a fixed distance per notch"), scrolling);
    QList<std::pair<QString, QVariant>> lines;
    for (int count = 1; count <= 10; ++count)
        lines.append({QString::number(count), count});
    m_lines = new UI::SettingsPicker(lines, [&settings](const QVariant& value) { settings.setLinearLines(value.toInt()); });
    m_linesRow = mousePanePickerRow(QStringLiteral("Lines per notch"), m_lines, scrolling);
    m_smooth = mousePaneSwitch(QStringLiteral("Smooth scrolling for a mouse"), scrolling);
    scrolling->layout()->addWidget(UI::TextStyle::settingsNote(
        QStringLiteral("Only a mouse wheel is changed. A touchpad's scrolling is made by the desktop and left exactly "
                       "as it is."),
        scrolling));

    QGroupBox* pointer = mousePaneSection(QStringLiteral("Pointer"), column, this);
    m_acceleration = mousePaneSwitch(QStringLiteral("Turn off mouse acceleration"), pointer);
    m_acceleration->setEnabled(availability.acceleration);
    pointer->layout()->addWidget(UI::TextStyle::settingsNote(
        QStringLiteral("Set on each mouse, not the touchpad. What each mouse had is saved first and put back when this "
                       "is switched off, when Tessary quits, and at the next launch after a crash."),
        pointer));

    QGroupBox* buttons = mousePaneSection(QStringLiteral("Buttons"), column, this);
    m_sideButtons = mousePaneSwitch(QStringLiteral("Side buttons go back and forward"), buttons);
    auto* excludedBlock = new QWidget(buttons);
    auto* excludedColumn = new QVBoxLayout(excludedBlock);
    excludedColumn->setContentsMargins(0, 0, 0, 0);
    excludedColumn->setSpacing(6);
    excludedColumn->addWidget(new QLabel(QStringLiteral("Leave these apps alone"), excludedBlock));
    m_excluded = new UI::AppListEditor(
        {.apps = [&settings] { return settings.excludedApps(); },
         .setApps = [&settings](const QList<Shell::IgnoredApp>& apps) { settings.setExcludedApps(apps); },
         .chooseApp = m_parts.chooseApp,
         .empty = QStringLiteral("No apps. Add a game or an app that already uses the side buttons itself.")},
        excludedBlock);
    excludedColumn->addWidget(m_excluded);
    buttons->layout()->addWidget(excludedBlock);
    m_middleClick = mousePaneSwitch(QStringLiteral("Three-finger click is a middle click"), buttons);
    m_middleClick->setEnabled(availability.fingerCounts);
    if (!availability.fingerCounts)
        buttons->layout()->addWidget(UI::TextStyle::settingsNote(InputTexts::noFingerCounts(), buttons));
    m_clickFilter = mousePaneSwitch(QStringLiteral("Ignore double clicks from a worn button"), buttons);
    QList<std::pair<QString, QVariant>> filterTimes;
    for (int milliseconds : {30, 60, 100, 150})
        filterTimes.append({QStringLiteral("%1 ms").arg(milliseconds), milliseconds});
    m_filterTime = new UI::SettingsPicker(filterTimes, [&settings](const QVariant& value) {
        settings.setClickFilterMilliseconds(value.toInt());
    });
    m_filterRow = mousePanePickerRow(QStringLiteral("Ignore a second press within"), m_filterTime, buttons);
    buttons->layout()->addWidget(UI::TextStyle::settingsNote(
        QStringLiteral("The worn button filter never touches a click made on the touchpad."), buttons));

    QGroupBox* shortcuts = mousePaneSection(QStringLiteral("Button shortcuts"), column, this);
    m_shortcuts = mousePaneSwitch(QStringLiteral("Mouse button shortcuts"), shortcuts);
    auto* rows = new QFormLayout;
    for (const MouseTrigger trigger : MouseTriggers::all()) {
        if (!recorder)
            break;
        const QString title = MouseTriggers::title(trigger);
        QWidget* field = recorder(
            shortcuts, std::nullopt, title, [&settings, trigger] { return settings.shortcut(trigger); },
            [&settings, trigger](const std::optional<Core::GlobalShortcut>& shortcut) {
                settings.setShortcut(trigger, shortcut);
            });
        rows->addRow(title, field);
    }
    static_cast<QVBoxLayout*>(shortcuts->layout())->addLayout(rows);
    shortcuts->layout()->addWidget(UI::TextStyle::settingsNote(
        QStringLiteral("A bound button presses its key combination instead of clicking. None is bound until you "
                       "record one. A shortcut on the Back or Forward button wins over going back and forward."),
        shortcuts));

    m_wayOut = new InputWayOutSection(
        QStringLiteral("Every change here runs through Tessary's own input pipeline. Quitting Tessary lets go of the "
                       "mouse and gives it back exactly as the kernel sends it, so no change can trap you."),
        [this] {
            if (m_parts.turnOffAllInputChanges)
                m_parts.turnOffAllInputChanges();
            m_model->reload();
        },
        m_parts.anyInputChangeOn,
        [this] { return m_parts.paneChangeOn && m_parts.paneChangeOn() && m_parts.permitted && !m_parts.permitted(); },
        this);
    column->addWidget(m_wayOut);
    column->addStretch(1);

    connect(m_invert, &QCheckBox::toggled, &settings, &MouseSettingsModel::setInvertScroll);
    connect(m_linear, &QCheckBox::toggled, &settings, &MouseSettingsModel::setLinearScroll);
    connect(m_smooth, &QCheckBox::toggled, &settings, &MouseSettingsModel::setSmoothScroll);
    connect(m_acceleration, &QCheckBox::toggled, &settings, &MouseSettingsModel::setAccelerationOff);
    connect(m_sideButtons, &QCheckBox::toggled, &settings, &MouseSettingsModel::setSideButtons);
    connect(m_middleClick, &QCheckBox::toggled, &settings, &MouseSettingsModel::setMiddleClick);
    connect(m_clickFilter, &QCheckBox::toggled, &settings, &MouseSettingsModel::setClickFilter);
    connect(m_shortcuts, &QCheckBox::toggled, &settings, &MouseSettingsModel::setShortcutsOn);
    connect(&settings, &MouseSettingsModel::changed, this, &MouseSettingsView::refresh);
    refresh();
}

void MouseSettingsView::refresh()
{
    const MouseSettingsModel& settings = *m_model;
    const QSignalBlocker blocks[]{QSignalBlocker(m_invert), QSignalBlocker(m_linear), QSignalBlocker(m_smooth),
                                  QSignalBlocker(m_acceleration), QSignalBlocker(m_sideButtons),
                                  QSignalBlocker(m_middleClick), QSignalBlocker(m_clickFilter),
                                  QSignalBlocker(m_shortcuts)};
    m_invert->setChecked(settings.invertScroll());
    m_linear->setChecked(settings.linearScroll());
    m_linesRow->setVisible(settings.linearScroll());
    m_lines->show(settings.linearLines());
    m_smooth->setChecked(settings.smoothScroll());
    m_acceleration->setChecked(settings.accelerationOff());
    m_sideButtons->setChecked(settings.sideButtons());
    m_excluded->parentWidget()->setVisible(settings.sideButtons());
    m_excluded->refresh();
    m_middleClick->setChecked(settings.middleClick());
    m_clickFilter->setChecked(settings.clickFilter());
    m_filterRow->setVisible(settings.clickFilter());
    m_filterTime->show(settings.clickFilterMilliseconds());
    m_shortcuts->setChecked(settings.shortcutsOn());
    m_wayOut->refresh();
}

} // namespace Features::Input
