#include "Features/Automation/UI/AutomationActionEditor.h"

#include "Features/Automation/AutomationPickers.h"
#include "Features/Automation/UI/AutomationPickerWidgets.h"
#include "Features/MenuBarSections/MenuBarSectionsService.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace Features::Automation {

namespace {

// A segmented two-way choice: the first label stands for true.
QWidget* automationActionChoice(const QString& yes, const QString& no, bool value, std::function<void(bool)> onChange)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    auto* group = new QButtonGroup(box);
    for (const bool side : {true, false}) {
        auto* button = new QToolButton;
        button->setText(side ? yes : no);
        button->setCheckable(true);
        button->setChecked(side == value);
        group->addButton(button, side ? 1 : 0);
        row->addWidget(button);
    }
    group->setExclusive(true);
    QObject::connect(group, &QButtonGroup::idClicked, box, [onChange](int id) { onChange(id == 1); });
    row->addStretch();
    return box;
}

QList<AutomationEditorSources::Choice> automationActionList(const std::function<QList<AutomationEditorSources::Choice>()>& read)
{
    return read ? read() : QList<AutomationEditorSources::Choice>();
}

QLineEdit* automationActionField(const QString& text, const QString& placeholder, int width,
                                 std::function<void(const QString&)> onEdit)
{
    auto* field = new QLineEdit(text);
    field->setPlaceholderText(placeholder);
    field->setFixedWidth(width);
    QObject::connect(field, &QLineEdit::textEdited, field, std::move(onEdit));
    return field;
}

} // namespace

AutomationActionEditor::AutomationActionEditor(const AutomationAction& value, const AutomationEditorSources& sources,
                                               Write write, QWidget* parent)
    : QWidget(parent)
{
    using A = AutomationAction;
    using Choice = AutomationEditorSources::Choice;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* caption = new QLabel(AutomationAction::title(value.kind()));
    caption->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(caption);
    QString noteText;
    const auto scriptMenu = [&sources](const QString& file, std::function<void(const Choice&)> onPick) {
        return AutomationPickerWidgets::choiceMenu(file, QStringLiteral("Choose a script"),
                                                   automationActionList(sources.scripts), QString(), std::move(onPick));
    };

    if (const auto* volume = value.as<A::SetOutputVolume>()) {
        column->addWidget(AutomationPickerWidgets::percentSlider(volume->percent, [write](int percent) {
            write(A::SetOutputVolume{percent}, false);
        }));
    } else if (const auto* app = value.as<A::SetAppVolume>()) {
        auto shown = std::make_shared<A::SetAppVolume>(*app);
        auto* row = new QHBoxLayout;
        row->addWidget(AutomationPickerWidgets::appMenu(shown->name, sources, [write, shown](const Core::LaunchableApp& picked) {
            shown->desktopID = picked.desktopID.value_or(QString());
            shown->name = picked.name;
            write(*shown, true);
        }));
        row->addWidget(AutomationPickerWidgets::percentSlider(shown->percent, [write, shown](int percent) {
            shown->percent = percent;
            write(*shown, false);
        }));
        row->addStretch();
        column->addLayout(row);
        noteText = QStringLiteral("Needs the Volume section switched on, where the mixer lives.");
    } else if (const auto* device = value.as<A::SetOutputDevice>()) {
        column->addWidget(AutomationPickerWidgets::choiceMenu(device->name, QStringLiteral("Choose a device"),
                                                              automationActionList(sources.outputDevices), QString(),
                                                              [write](const Choice& picked) {
                                                                  write(A::SetOutputDevice{picked.id, picked.name}, true);
                                                              }));
    } else if (const auto* mute = value.as<A::MuteMicrophone>()) {
        column->addWidget(automationActionChoice(QStringLiteral("Mute"), QStringLiteral("Unmute"), mute->mute,
                                                 [write](bool on) { write(A::MuteMicrophone{on}, false); }));
    } else if (value.as<A::ConnectVPN>() || value.as<A::DisconnectVPN>()) {
        const bool connect = value.as<A::ConnectVPN>() != nullptr;
        const QString name = connect ? value.as<A::ConnectVPN>()->name : value.as<A::DisconnectVPN>()->name;
        const QString none = QStringLiteral("No VPNs configured in the desktop's Settings");
        const auto pick = [write, connect](const Choice& picked) {
            write(connect ? A(A::ConnectVPN{picked.id, picked.name}) : A(A::DisconnectVPN{picked.id, picked.name}),
                  true);
        };
        QToolButton* button = AutomationPickerWidgets::choiceMenu(name, QStringLiteral("Choose a VPN"),
                                                                  automationActionList(sources.vpns), none, pick);
        column->addWidget(button);
        // The list read now may be stale; the menu takes the fresh one when it comes.
        if (sources.refreshVpns)
            sources.refreshVpns(button, [button, read = sources.vpns, none, pick] {
                AutomationPickerWidgets::setChoices(button, automationActionList(read), none, pick);
            });
    } else if (const auto* awake = value.as<A::KeepAwake>()) {
        auto* choice = new QComboBox;
        const int stored = awake->minutes.value_or(0);
        bool listed = false;
        for (const AutomationPickers::KeepAwakeChoice& entry : AutomationPickers::keepAwakeChoices()) {
            choice->addItem(entry.label, entry.minutes);
            listed = listed || entry.minutes == stored;
        }
        // A value from the file that the list lacks stays until another is chosen.
        if (!listed)
            choice->addItem(AutomationPickers::keepAwakeLabel(stored), stored);
        choice->setCurrentIndex(choice->findData(stored));
        choice->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(choice, &QComboBox::activated, this, [write, choice](int index) {
            const int minutes = choice->itemData(index).toInt();
            write(A::KeepAwake{minutes == 0 ? std::nullopt : std::optional(minutes)}, false);
        });
        column->addWidget(choice);
    } else if (value.as<A::AllowSleep>()) {
        noteText = QStringLiteral("Ends any keep awake session. The sleep settings themselves are never touched.");
    } else if (const auto* brightness = value.as<A::SetBrightness>()) {
        column->addWidget(AutomationPickerWidgets::percentSlider(brightness->percent, [write](int percent) {
            write(A::SetBrightness{percent}, false);
        }));
    } else if (const auto* dark = value.as<A::DarkMode>()) {
        column->addWidget(automationActionChoice(QStringLiteral("Dark"), QStringLiteral("Light"), dark->dark,
                                                 [write](bool on) { write(A::DarkMode{on}, false); }));
    } else if (const auto* layout = value.as<A::ApplyLayout>()) {
        const QList<Choice> layouts = automationActionList(sources.layouts);
        if (layouts.isEmpty()) {
            column->addWidget(AutomationPickerWidgets::note(
                QStringLiteral("No layouts saved yet. Arrange your windows, then save one in Settings, Windows.")));
        } else {
            column->addWidget(AutomationPickerWidgets::choiceMenu(
                layout->name, QStringLiteral("Choose a layout"), layouts, QString(),
                [write](const Choice& picked) { write(A::ApplyLayout{QUuid(picked.id), picked.name}, true); }));
        }
    } else if (const auto* open = value.as<A::OpenApp>()) {
        column->addWidget(AutomationPickerWidgets::appMenu(open->name, sources, [write](const Core::LaunchableApp& picked) {
            write(A::OpenApp{picked.desktopID.value_or(QString()), picked.name}, true);
        }));
    } else if (const auto* script = value.as<A::RunScript>()) {
        auto shown = std::make_shared<A::RunScript>(*script);
        auto* row = new QHBoxLayout;
        row->addWidget(scriptMenu(shown->file, [write, shown](const Choice& picked) {
            shown->file = picked.id;
            write(*shown, true);
        }));
        row->addWidget(automationActionField(shown->arguments, QStringLiteral("Arguments"), 200, [write, shown](const QString& text) {
            shown->arguments = text;
            write(*shown, false);
        }));
        row->addStretch();
        column->addLayout(row);
    } else if (const auto* notify = value.as<A::Notify>()) {
        auto shown = std::make_shared<A::Notify>(*notify);
        column->addWidget(automationActionField(shown->title, QStringLiteral("Title"), 320, [write, shown](const QString& text) {
            shown->title = text;
            write(*shown, false);
        }));
        column->addWidget(automationActionField(shown->body, QStringLiteral("Message"), 320, [write, shown](const QString& text) {
            shown->body = text;
            write(*shown, false);
        }));
        noteText = QStringLiteral("{app}, {network}, {port}, {process}, {display} and {battery} are filled in from the trigger.");
    } else if (const auto* icons = value.as<A::MenuBarIcons>()) {
        column->addWidget(automationActionChoice(QStringLiteral("Show"), QStringLiteral("Hide"), icons->show,
                                                 [write](bool on) { write(A::MenuBarIcons{on}, false); }));
        // The tray here keeps its icons itself: say so rather than promise a delay.
        noteText = MenuBarSections::MenuBarSectionsService::unavailableReason();
    } else if (const auto* wait = value.as<A::Wait>()) {
        auto* stepper = new QSpinBox;
        stepper->setRange(1, 60);
        stepper->setSuffix(QStringLiteral(" seconds"));
        stepper->setValue(wait->seconds);
        stepper->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        connect(stepper, &QSpinBox::valueChanged, this, [write](int seconds) { write(A::Wait{seconds}, false); });
        column->addWidget(stepper);
    } else if (const auto* result = value.as<A::RunScriptForResult>()) {
        column->addWidget(scriptMenu(result->file, [write](const Choice& picked) { write(A::RunScriptForResult{picked.id}, true); }));
        noteText = QStringLiteral("Waits up to 30 seconds. What it prints becomes the result, and the result so far is "
                                  "handed to it as one argument.");
    } else if (value.as<A::CopyResult>()) {
        noteText = QStringLiteral("Puts the result on the clipboard, as copying it would.");
    } else if (value.as<A::ShowResultLarge>()) {
        noteText = QStringLiteral("Fills the screen with the result until a key or a click.");
    } else if (value.as<A::ShowResultHUD>()) {
        noteText = QStringLiteral("Shows the first line of the result for a moment.");
    } else if (value.as<A::OpenResultLink>()) {
        noteText = QStringLiteral("Only when the result is one http or https address. Anything else is refused.");
    } else if (value.as<A::PasteResult>()) {
        noteText = QStringLiteral("Only when you start the rule yourself, from Run Now, the palette or a shortcut. A "
                                  "trigger never pastes. Replaces the clipboard, and needs an X11 session.");
    }
    if (!noteText.isEmpty())
        column->addWidget(AutomationPickerWidgets::note(noteText));
}

} // namespace Features::Automation
