#include "Features/KeepAwake/UI/KeepAwakeSettingsPane.h"

#include "Core/Settings/SettingsRules.h"
#include "Features/KeepAwake/KeepAwakeService.h"
#include "Features/KeepAwake/KeepAwakeSettings.h"
#include "UI/Settings/SettingsGroup.h"
#include "UI/Settings/SettingsPicker.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace Features::KeepAwake {

namespace {

QCheckBox* keepAwakeSwitch(const QString& title, const Core::Setting<bool>& setting, Core::SettingsRules& rules,
                           UI::SettingsGroup* group, std::function<void()> then = {})
{
    auto* box = new QCheckBox(title, group);
    box->setChecked(rules.read(setting));
    QObject::connect(box, &QCheckBox::toggled, group, [&rules, &setting, then = std::move(then)](bool on) {
        rules.write(setting, on);
        if (then)
            then();
    });
    group->addWidget(box);
    return box;
}

} // namespace

KeepAwakeSettingsPane::KeepAwakeSettingsPane(KeepAwakeService& service, Core::SettingsRules& rules,
                                             std::function<void()> openAutomation, QWidget* parent)
    : QWidget(parent)
{
    using Declared = KeepAwakeSettings::Declared;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);

    auto* keepAwake = new UI::SettingsGroup(QStringLiteral("Keep awake"), this);
    // Until switched off is stored as 0.
    m_duration = new UI::SettingsPicker({{QStringLiteral("15 minutes"), 900.0},
                                         {QStringLiteral("30 minutes"), 1800.0},
                                         {QStringLiteral("1 hour"), 3600.0},
                                         {QStringLiteral("2 hours"), 7200.0},
                                         {QStringLiteral("3 hours"), 10800.0},
                                         {QStringLiteral("4 hours"), 14400.0},
                                         {QStringLiteral("8 hours"), 28800.0},
                                         {QStringLiteral("Until switched off"), 0.0}},
                                        [&rules](const QVariant& seconds) { rules.write(Declared::duration, seconds.toDouble()); },
                                        keepAwake);
    m_duration->show(rules.read(Declared::duration));
    keepAwake->addRow(QStringLiteral("Switch turns it on for"), m_duration);
    // A running keep-awake is taken again at once, for what it had left.
    m_displaySleep = keepAwakeSwitch(QStringLiteral("Let the display sleep anyway"), Declared::allowsDisplaySleep,
                                     rules, keepAwake, [&service] {
                                         if (service.isActive()) {
                                             const std::optional<int> left = service.secondsRemaining();
                                             service.activate(left ? std::optional<double>(*left) : std::nullopt, false);
                                         }
                                     });
    keepAwakeSwitch(QStringLiteral("Start when Tessary opens"), Declared::startsAtLaunch, rules, keepAwake);
    m_mark = keepAwakeSwitch(QStringLiteral("Show a dot on the tray icon while on"), Declared::showsInMenuBar, rules,
                             keepAwake, [&service] { service.announceChange(); });
    keepAwake->setFooter(QStringLiteral(
        "The switch itself is on the panel's Battery section, in Controls and in the palette. Nothing in the desktop's "
        "settings is changed, so the computer sleeps as usual again the moment this ends or Tessary quits. Type "
        "\"awake 2h\" or \"awake until 5pm\" in the palette for any other length."));
    column->addWidget(keepAwake);

    auto* condition = new UI::SettingsGroup(QStringLiteral("On a condition"), this);
    auto* open = new QPushButton(QStringLiteral("Open Automation"), condition);
    connect(open, &QPushButton::clicked, this, [openAutomation = std::move(openAutomation)] {
        if (openAutomation)
            openAutomation();
    });
    condition->addRow(QStringLiteral("While an app is open, or while plugged in"), open);
    condition->setFooter(QStringLiteral("Automation has a template for each: a rule that starts keep awake and another "
                                        "that ends it."));
    column->addWidget(condition);
    column->addStretch();
}

QStringList KeepAwakeSettingsPane::labels()
{
    return {QStringLiteral("Keep awake"), QStringLiteral("Switch turns it on for"),
            QStringLiteral("Let the display sleep anyway"), QStringLiteral("Start when Tessary opens"),
            QStringLiteral("Show a dot on the tray icon while on"), QStringLiteral("On a condition"),
            QStringLiteral("Open Automation")};
}

} // namespace Features::KeepAwake
