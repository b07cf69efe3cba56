#include "Features/Automation/UI/AutomationPickerWidgets.h"

#include "Features/Automation/AutomationPickers.h"
#include "UI/Kit/TextStyle.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTimeEdit>
#include <QToolButton>

namespace Features::Automation {

namespace {

// Menus and buttons read "&" as a mnemonic; outside names show it as typed.
QString automationPickerPlain(const QString& text)
{
    QString escaped = text;
    return escaped.replace(u'&', QStringLiteral("&&"));
}

QToolButton* automationPickerMenuButton(const QString& name, const QString& placeholder)
{
    auto* button = new QToolButton;
    button->setText(automationPickerPlain(name.isEmpty() ? placeholder : name));
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* menu = new QMenu(button);
    button->setMenu(menu);
    return button;
}

} // namespace

QToolButton* AutomationPickerWidgets::appMenu(const QString& name, const AutomationEditorSources& sources,
                                              std::function<void(const Core::LaunchableApp&)> onPick)
{
    QToolButton* button = automationPickerMenuButton(name, QStringLiteral("Choose an app"));
    QMenu* menu = button->menu();
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, apps = sources.apps, onPick = std::move(onPick)] {
        menu->clear();
        for (const Core::LaunchableApp& app : AutomationPickers::apps(apps ? apps() : QList<Core::LaunchableApp>()))
            QObject::connect(menu->addAction(automationPickerPlain(app.name)), &QAction::triggered, menu,
                             [onPick, app] { onPick(app); });
    });
    return button;
}

QToolButton* AutomationPickerWidgets::displayMenu(const QString& name, const AutomationEditorSources& sources,
                                                  std::function<void(const QString&)> onPick)
{
    QToolButton* button = automationPickerMenuButton(name, QStringLiteral("Any display"));
    QMenu* menu = button->menu();
    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, displays = sources.displays, onPick = std::move(onPick)] {
        menu->clear();
        QObject::connect(menu->addAction(QStringLiteral("Any Display")), &QAction::triggered, menu,
                         [onPick] { onPick(QString()); });
        menu->addSeparator();
        for (const QString& display : AutomationPickers::displays(displays ? displays() : QStringList()))
            QObject::connect(menu->addAction(automationPickerPlain(display)), &QAction::triggered, menu,
                             [onPick, display] { onPick(display); });
    });
    return button;
}

QToolButton* AutomationPickerWidgets::choiceMenu(const QString& name, const QString& placeholder,
                                                 const QList<AutomationEditorSources::Choice>& choices,
                                                 const QString& emptyLine,
                                                 std::function<void(const AutomationEditorSources::Choice&)> onPick)
{
    QToolButton* button = automationPickerMenuButton(name, placeholder);
    setChoices(button, choices, emptyLine, std::move(onPick));
    return button;
}

void AutomationPickerWidgets::setChoices(QToolButton* button, const QList<AutomationEditorSources::Choice>& choices,
                                         const QString& emptyLine,
                                         std::function<void(const AutomationEditorSources::Choice&)> onPick)
{
    QMenu* menu = button->menu();
    menu->clear();
    if (choices.isEmpty() && !emptyLine.isEmpty())
        menu->addAction(automationPickerPlain(emptyLine))->setEnabled(false);
    for (const AutomationEditorSources::Choice& choice : choices)
        QObject::connect(menu->addAction(automationPickerPlain(choice.name)), &QAction::triggered, menu,
                         [onPick, choice] { onPick(choice); });
}

QWidget* AutomationPickerWidgets::networkField(const QString& network, const AutomationEditorSources& sources,
                                               std::function<void(const QString&, bool)> onChange)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* field = new QLineEdit(network);
    field->setPlaceholderText(QStringLiteral("Network name"));
    field->setFixedWidth(220);
    QObject::connect(field, &QLineEdit::textEdited, field, [onChange](const QString& text) { onChange(text, false); });
    row->addWidget(field);
    if (sources.networkNamesReadable && sources.networkNamesReadable()) {
        auto* current = new QPushButton(QStringLiteral("Use the Current Network"));
        QObject::connect(current, &QPushButton::clicked, field, [field, onChange, read = sources.currentNetwork] {
            const std::optional<QString> name = read ? read() : std::nullopt;
            if (!name || name->isEmpty())
                return;
            field->setText(*name);
            onChange(*name, true);
        });
        row->addWidget(current);
    }
    row->addStretch();
    return box;
}

QWidget* AutomationPickerWidgets::weekdayPicker(const QList<int>& days, std::function<void(const QList<int>&)> onChange)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    const QStringList symbols = AutomationPickers::weekdaySymbols(QLocale());
    for (int day = 1; day <= 7; ++day) {
        auto* button = new QToolButton;
        button->setText(symbols.value(day - 1));
        button->setCheckable(true);
        button->setChecked(days.contains(day));
        button->setFixedSize(24, 24);
        button->setAccessibleName(QLocale().standaloneDayName(day == 1 ? 7 : day - 1));
        QObject::connect(button, &QToolButton::clicked, button, [days, day, onChange] {
            onChange(AutomationPickers::toggled(days, day));
        });
        row->addWidget(button);
    }
    auto* every = new QLabel(days.isEmpty() ? QStringLiteral("Every day") : QString());
    every->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(every);
    row->addStretch();
    return box;
}

QWidget* AutomationPickerWidgets::percentSlider(int percent, std::function<void(int)> onChange)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* slider = new QSlider(Qt::Horizontal);
    // Steps of 5 from 0 to 100.
    slider->setRange(0, 20);
    slider->setPageStep(1);
    slider->setFixedWidth(180);
    slider->setValue(AutomationPickers::roundedPercent(percent / 5.0));
    auto* readout = new QLabel(QString::number(percent) + u'%');
    readout->setFixedWidth(44);
    readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QObject::connect(slider, &QSlider::valueChanged, readout, [readout, onChange](int step) {
        const int value = AutomationPickers::roundedPercent(step * 5.0);
        readout->setText(QString::number(value) + u'%');
        onChange(value);
    });
    row->addWidget(slider);
    row->addWidget(readout);
    row->addStretch();
    return box;
}

QTimeEdit* AutomationPickerWidgets::timeField(int minutes, std::function<void(int)> onChange)
{
    auto* field = new QTimeEdit(AutomationPickers::clockTime(minutes, QDateTime::currentDateTime()));
    field->setDisplayFormat(QStringLiteral("HH:mm"));
    field->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QObject::connect(field, &QTimeEdit::timeChanged, field,
                     [onChange](const QTime& time) { onChange(AutomationPickers::minutes(time)); });
    return field;
}

QLabel* AutomationPickerWidgets::text(const QString& text, bool secondary)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (secondary)
        label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QWidget* AutomationPickerWidgets::note(const QString& text)
{
    QLabel* label = AutomationPickerWidgets::text(text);
    UI::TextStyle::setPixelSize(label, 11);
    return label;
}

} // namespace Features::Automation
