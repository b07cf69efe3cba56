#include "Features/Automation/UI/AutomationConditionEditor.h"

#include "Features/Automation/UI/AutomationPickerWidgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace Features::Automation {

namespace {

// A two-way choice: the first label stands for true.
QComboBox* automationConditionChoice(const QString& yes, const QString& no, bool value, std::function<void(bool)> onChange)
{
    auto* choice = new QComboBox;
    choice->addItems({yes, no});
    choice->setCurrentIndex(value ? 0 : 1);
    choice->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QObject::connect(choice, &QComboBox::activated, choice, [onChange](int index) { onChange(index == 0); });
    return choice;
}

QLabel* automationConditionCaption(const QString& text)
{
    auto* caption = new QLabel(text);
    caption->setForegroundRole(QPalette::PlaceholderText);
    QFont font = caption->font();
    font.setWeight(QFont::Medium);
    caption->setFont(font);
    return caption;
}

} // namespace

AutomationConditionEditor::AutomationConditionEditor(const AutomationCondition& value,
                                                     const AutomationEditorSources& sources, Write write,
                                                     QWidget* parent)
    : QWidget(parent)
{
    using C = AutomationCondition;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* row = new QHBoxLayout;
    if (const auto* battery = value.as<C::OnBattery>()) {
        column->addWidget(automationConditionCaption(QStringLiteral("Power source")));
        row->addWidget(automationConditionChoice(QStringLiteral("On battery"), QStringLiteral("Plugged in"),
                                                 battery->onBattery, [write](bool on) { write(C::OnBattery{on}, false); }));
    } else if (const auto* wifi = value.as<C::WifiIs>()) {
        column->addWidget(automationConditionCaption(QStringLiteral("Wi-Fi network")));
        auto shown = std::make_shared<C::WifiIs>(*wifi);
        row->addWidget(automationConditionChoice(QStringLiteral("Is"), QStringLiteral("Is not"), shown->matches,
                                                 [write, shown](bool matches) {
                                                     shown->matches = matches;
                                                     write(*shown, false);
                                                 }));
        row->addWidget(AutomationPickerWidgets::networkField(shown->network, sources, [write, shown](const QString& name, bool) {
            shown->network = name;
            write(*shown, false);
        }));
    } else if (const auto* app = value.as<C::AppRunning>()) {
        column->addWidget(automationConditionCaption(QStringLiteral("An app is running")));
        auto shown = std::make_shared<C::AppRunning>(*app);
        row->addWidget(AutomationPickerWidgets::appMenu(shown->name, sources, [write, shown](const Core::LaunchableApp& picked) {
            shown->desktopID = picked.desktopID.value_or(QString());
            shown->name = picked.name;
            write(*shown, true);
        }));
        row->addWidget(automationConditionChoice(QStringLiteral("is running"), QStringLiteral("is not running"),
                                                 shown->running, [write, shown](bool running) {
                                                     shown->running = running;
                                                     write(*shown, false);
                                                 }));
    } else if (const auto* window = value.as<C::TimeBetween>()) {
        column->addWidget(automationConditionCaption(QStringLiteral("Time of day")));
        auto shown = std::make_shared<C::TimeBetween>(*window);
        row->addWidget(AutomationPickerWidgets::timeField(shown->start, [write, shown](int minutes) {
            shown->start = minutes;
            write(*shown, false);
        }));
        row->addWidget(new QLabel(QStringLiteral("to")));
        row->addWidget(AutomationPickerWidgets::timeField(shown->end, [write, shown](int minutes) {
            shown->end = minutes;
            write(*shown, false);
        }));
    } else if (const auto* days = value.as<C::Weekdays>()) {
        column->addWidget(automationConditionCaption(QStringLiteral("Day of the week")));
        row->addWidget(AutomationPickerWidgets::weekdayPicker(days->days, [write](const QList<int>& picked) {
            write(C::Weekdays{picked}, true);
        }));
    } else if (const auto* display = value.as<C::DisplayConnected>()) {
        column->addWidget(automationConditionCaption(QStringLiteral("A display is connected")));
        auto shown = std::make_shared<C::DisplayConnected>(*display);
        row->addWidget(AutomationPickerWidgets::displayMenu(shown->name, sources, [write, shown](const QString& name) {
            shown->name = name;
            write(*shown, true);
        }));
        row->addWidget(automationConditionChoice(QStringLiteral("is connected"), QStringLiteral("is not connected"),
                                                 shown->connected, [write, shown](bool connected) {
                                                     shown->connected = connected;
                                                     write(*shown, false);
                                                 }));
    }
    row->addStretch();
    column->addLayout(row);
}

} // namespace Features::Automation
