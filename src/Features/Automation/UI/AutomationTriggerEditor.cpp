#include "Features/Automation/UI/AutomationTriggerEditor.h"

#include "Features/Automation/AutomationPickers.h"
#include "Features/Automation/UI/AutomationPickerWidgets.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Automation {

AutomationTriggerEditor::AutomationTriggerEditor(const AutomationTrigger& value, const AutomationEditorSources& sources,
                                                 Write write, QWidget* parent)
    : QWidget(parent)
{
    using T = AutomationTrigger;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    const auto appPicked = [write](bool launched) {
        return [write, launched](const Core::LaunchableApp& app) {
            const QString id = app.desktopID.value_or(QString());
            write(launched ? T(T::AppLaunched{id, app.name}) : T(T::AppQuit{id, app.name}), true);
        };
    };
    if (const auto* launched = value.as<T::AppLaunched>()) {
        column->addWidget(AutomationPickerWidgets::appMenu(launched->name, sources, appPicked(true)));
    } else if (const auto* quit = value.as<T::AppQuit>()) {
        column->addWidget(AutomationPickerWidgets::appMenu(quit->name, sources, appPicked(false)));
    } else if (value.as<T::WifiJoined>() || value.as<T::WifiLeft>()) {
        const bool joined = value.as<T::WifiJoined>() != nullptr;
        const QString network = joined ? value.as<T::WifiJoined>()->network : value.as<T::WifiLeft>()->network;
        column->addWidget(AutomationPickerWidgets::networkField(network, sources, [write, joined](const QString& name, bool button) {
            write(joined ? T(T::WifiJoined{name}) : T(T::WifiLeft{name}), button);
        }));
    } else if (const auto* battery = value.as<T::BatteryBelow>()) {
        auto* stepper = new QSpinBox;
        stepper->setRange(5, 95);
        stepper->setSingleStep(5);
        stepper->setSuffix(QStringLiteral("%"));
        stepper->setValue(battery->percent);
        stepper->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(stepper, &QSpinBox::valueChanged, this, [write](int percent) { write(T::BatteryBelow{percent}, false); });
        column->addWidget(stepper);
    } else if (value.as<T::DisplayConnected>() || value.as<T::DisplayDisconnected>()) {
        const bool connected = value.as<T::DisplayConnected>() != nullptr;
        const QString name = connected ? value.as<T::DisplayConnected>()->name : value.as<T::DisplayDisconnected>()->name;
        column->addWidget(AutomationPickerWidgets::displayMenu(name, sources, [write, connected](const QString& picked) {
            write(connected ? T(T::DisplayConnected{picked}) : T(T::DisplayDisconnected{picked}), true);
        }));
    } else if (const auto* port = value.as<T::PortOpened>()) {
        auto* row = new QHBoxLayout;
        auto* field = new QLineEdit(port->port ? QString::number(*port->port) : QString());
        field->setPlaceholderText(QStringLiteral("Any port"));
        field->setFixedWidth(100);
        connect(field, &QLineEdit::textEdited, this,
                [write](const QString& typed) { write(T::PortOpened{AutomationPickers::port(typed)}, false); });
        row->addWidget(field);
        row->addWidget(AutomationPickerWidgets::note(QStringLiteral("Empty means any port below 49152")));
        row->addStretch();
        column->addLayout(row);
    } else if (const auto* time = value.as<T::Time>()) {
        // A typed time keeps the field, so the days must see it.
        auto shown = std::make_shared<T::Time>(*time);
        column->addWidget(AutomationPickerWidgets::timeField(shown->hour * 60 + shown->minute, [write, shown](int minutes) {
            shown->hour = minutes / 60;
            shown->minute = minutes % 60;
            write(*shown, false);
        }));
        column->addWidget(AutomationPickerWidgets::weekdayPicker(shown->weekdays, [write, shown](const QList<int>& days) {
            shown->weekdays = days;
            write(*shown, true);
        }));
    } else if (const auto* keyword = value.as<T::Keyword>()) {
        auto* field = new QLineEdit(keyword->word);
        field->setPlaceholderText(QStringLiteral("Keyword"));
        field->setAccessibleName(QStringLiteral("Keyword"));
        field->setFixedWidth(180);
        field->setFont(QFont(QStringLiteral("monospace")));
        connect(field, &QLineEdit::textEdited, this, [write, field](const QString& typed) {
            const QString word = AutomationPickers::keyword(typed);
            if (word != typed)
                field->setText(word);
            write(T::Keyword{word}, false);
        });
        column->addWidget(field);
    }
}

} // namespace Features::Automation
