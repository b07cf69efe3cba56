#pragma once

#include "Features/Automation/AutomationEditorSources.h"

#include <QList>
#include <QString>

#include <functional>

class QLabel;
class QTimeEdit;
class QToolButton;
class QWidget;

namespace Features::Automation {

// The small controls the page and its editors share: plain texts, menus of
// apps, displays and other lists, the network field, the weekday toggles,
// the percent slider and the hour-and-minute field. Each reads the value it
// is given and hands the person's change to its handler; none keeps a value
// of its own.
class AutomationPickerWidgets {
public:
    // Plain wrapping text, dimmed when secondary.
    static QLabel* text(const QString& text, bool secondary = true);
    static QToolButton* appMenu(const QString& name, const AutomationEditorSources& sources,
                                std::function<void(const Core::LaunchableApp&)> onPick);
    static QToolButton* displayMenu(const QString& name, const AutomationEditorSources& sources,
                                    std::function<void(const QString&)> onPick);
    // A menu over a list; `emptyLine` stands alone when the list is empty.
    static QToolButton* choiceMenu(const QString& name, const QString& placeholder,
                                   const QList<AutomationEditorSources::Choice>& choices, const QString& emptyLine,
                                   std::function<void(const AutomationEditorSources::Choice&)> onPick);
    // Puts `choices` in place of what a choice menu's button offers.
    static void setChoices(QToolButton* button, const QList<AutomationEditorSources::Choice>& choices,
                           const QString& emptyLine, std::function<void(const AutomationEditorSources::Choice&)> onPick);
    static QWidget* networkField(const QString& network, const AutomationEditorSources& sources,
                                 std::function<void(const QString&, bool fromButton)> onChange);
    static QWidget* weekdayPicker(const QList<int>& days, std::function<void(const QList<int>&)> onChange);
    static QWidget* percentSlider(int percent, std::function<void(int)> onChange);
    // Minutes since midnight.
    static QTimeEdit* timeField(int minutes, std::function<void(int)> onChange);
    // Small dimmed text, plain.
    static QWidget* note(const QString& text);
};

} // namespace Features::Automation
