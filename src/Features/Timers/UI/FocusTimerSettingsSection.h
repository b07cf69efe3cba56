#pragma once

#include "Base/Threads/QueuedWork.h"

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QSpinBox;

namespace UI {
class ShortcutNameField;
}

namespace Features::Timers {

class TimersSettings;

// The Focus Timer pane: when the long break comes and how long it is, and
// the Shortcuts run around work stretches. Each control writes its key as it
// changes; showing writes nothing. The names are checked against the
// person's library, read off the GUI thread each time the pane is made; when
// it cannot be listed the pane says so once instead of flagging every name.
class FocusTimerSettingsSection : public QWidget {
    Q_OBJECT

public:
    using ReadLibrary = std::function<std::optional<QStringList>()>;

    FocusTimerSettingsSection(TimersSettings& settings, ReadLibrary readLibrary, QWidget* parent = nullptr);

private:
    void showLibrary(std::optional<QStringList> library);
    void refreshFooter();

    TimersSettings& m_settings;
    QComboBox* m_every = nullptr;
    QWidget* m_lengthRow = nullptr;
    QSpinBox* m_length = nullptr;
    UI::ShortcutNameField* m_startName = nullptr;
    UI::ShortcutNameField* m_endName = nullptr;
    QLabel* m_footer = nullptr;
    // Nothing until read; then the names, or nothing when they cannot be listed.
    std::optional<std::optional<QStringList>> m_library;
    Base::QueuedWork m_reading{QStringLiteral("com.tessary.timer.shortcuts")};
};

} // namespace Features::Timers
