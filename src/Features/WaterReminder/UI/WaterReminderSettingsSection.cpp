#include "Features/WaterReminder/UI/WaterReminderSettingsSection.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/WaterReminder/WaterReminderSettings.h"
#include "Features/WaterReminder/WaterReminderSettingsText.h"
#include "UI/Kit/TextStyle.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::WaterReminder {

namespace {

QComboBox* waterHourPicker(QWidget* parent, int storedMinute)
{
    auto* picker = new QComboBox(parent);
    for (int hour = 0; hour < 24; ++hour)
        picker->addItem(WaterReminderSettingsText::hourTitle(hour), hour);
    // Minutes past the hour are dropped when shown.
    picker->setCurrentIndex(std::clamp(storedMinute / 60, 0, 23));
    return picker;
}

} // namespace

QStringList WaterReminderSettingsSection::labels()
{
    return {QStringLiteral("Remind me to drink water"), QStringLiteral("Remind every"), QStringLiteral("From"),
            QStringLiteral("Until"), QStringLiteral("Wait for the break during a focus session"), QStringLiteral("Show It Now")};
}

WaterReminderSettingsSection::WaterReminderSettingsSection(Core::SettingsRules& rules, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_rules(rules)
    , m_hooks(std::move(hooks))
{
    using Settings = WaterReminderSettings;
    auto* group = new QGroupBox(QStringLiteral("Water reminder"), this);
    auto* form = new QFormLayout(group);

    m_enabled = new QCheckBox(QStringLiteral("Remind me to drink water"), group);
    m_enabled->setChecked(rules.read(Settings::enabled));
    form->addRow(m_enabled);

    m_interval = new QComboBox(group);
    for (int minutes : Settings::offeredIntervals)
        m_interval->addItem(WaterReminderSettingsText::intervalTitle(minutes), minutes);
    m_interval->setCurrentIndex(m_interval->findData(Settings::offeredInterval(rules)));
    form->addRow(QStringLiteral("Remind every"), m_interval);

    m_start = waterHourPicker(group, rules.read(Settings::startMinute));
    form->addRow(QStringLiteral("From"), m_start);
    m_end = waterHourPicker(group, rules.read(Settings::endMinute));
    form->addRow(QStringLiteral("Until"), m_end);

    m_waits = new QCheckBox(QStringLiteral("Wait for the break during a focus session"), group);
    m_waits->setChecked(rules.read(Settings::waitsForBreak));
    form->addRow(m_waits);

    m_showNow = new QPushButton(QStringLiteral("Show It Now"), group);
    m_showNow->setAccessibleName(QStringLiteral("Show the water reminder now"));
    form->addRow(m_showNow);

    m_footer = UI::TextStyle::settingsNote(QString(), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(m_footer);
    layout->addStretch();
    refreshFooter();

    connect(m_enabled, &QCheckBox::toggled, this, [this](bool on) {
        m_rules.write(WaterReminderSettings::enabled, on);
        if (m_hooks.enabledChanged)
            m_hooks.enabledChanged();
    });
    connect(m_interval, &QComboBox::currentIndexChanged, this, [this] {
        m_rules.write(WaterReminderSettings::intervalMinutes, m_interval->currentData().toInt());
        if (m_hooks.planChanged)
            m_hooks.planChanged();
    });
    const auto hourChosen = [this](QComboBox* picker, const Core::Setting<int>& setting) {
        connect(picker, &QComboBox::currentIndexChanged, this, [this, picker, setting] {
            m_rules.write(setting, picker->currentData().toInt() * 60);
            refreshFooter();
            if (m_hooks.planChanged)
                m_hooks.planChanged();
        });
    };
    hourChosen(m_start, Settings::startMinute);
    hourChosen(m_end, Settings::endMinute);
    connect(m_waits, &QCheckBox::toggled, this, [this](bool on) { m_rules.write(WaterReminderSettings::waitsForBreak, on); });
    connect(m_showNow, &QPushButton::clicked, this, [this] {
        if (m_hooks.showNow)
            m_hooks.showNow();
    });
}

void WaterReminderSettingsSection::refreshFooter()
{
    m_footer->setText(WaterReminderSettingsText::footer(m_start->currentData().toInt(), m_end->currentData().toInt()));
}

} // namespace Features::WaterReminder
