#pragma once

#include "Base/Threads/QueuedWork.h"
#include "Core/Settings/Setting.h"
#include "UI/Settings/ShortcutNameField.h"
#include "UI/Settings/ShortcutRecorderMaker.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;

namespace Core {
class Defaults;
}

namespace Features::Presentation {

// The Presentation pane: the shortcut that switches the mode, what it puts
// away, and the Shortcuts run when presenting starts and ends. Each control
// writes its key as it changes; the mode reads them when presenting starts.
// The names are checked against the person's library, read off the GUI
// thread each time the pane is made.
class PresentationSettingsSection : public QWidget {
    Q_OBJECT
public:
    using ReadLibrary = std::function<std::optional<QStringList>()>;
    using SaveShortcut = std::function<void(const std::optional<Core::GlobalShortcut>&)>;

    struct Dependencies {
        ReadLibrary readLibrary = {};
        // Saves the shortcut and has the mode register it again.
        SaveShortcut saveShortcut = {};
        UI::ShortcutRecorderMaker recorder = {};
    };

    PresentationSettingsSection(Core::Defaults& defaults, Dependencies dependencies, QWidget* parent = nullptr);

    QString footerText() const;

private:
    QCheckBox* toggle(const QString& title, const Core::Setting<bool>& setting);
    void showLibrary(std::optional<QStringList> library);
    void refreshFooter();

    Core::Defaults& m_defaults;
    UI::ShortcutNameField* m_startName = nullptr;
    UI::ShortcutNameField* m_endName = nullptr;
    QLabel* m_footer = nullptr;
    UI::ShortcutNameField::Library m_library;
    Base::QueuedWork m_reading{QStringLiteral("com.tessary.presentation.shortcuts")};
};

} // namespace Features::Presentation
