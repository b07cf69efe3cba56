#pragma once

#include "UI/Settings/SettingsGroup.h"

#include <functional>

class QCheckBox;

namespace Core {
class SettingsRules;
}

namespace Features::Uninstaller {

// The Disks pane's "Leftovers": the offer to review what an app thrown away
// left behind. Reads its key once, when made; a flip saves it and has the
// launcher start or stop the Trash watch. The note and the footer follow
// whether the Trash can be read, asked again each time the pane is shown.
class TrashLeftoverSettingSection : public UI::SettingsGroup {
    Q_OBJECT
public:
    struct Parts {
        Core::SettingsRules& rules;
        std::function<void()> reconcile = {};
        std::function<bool()> canReadTrash = {};
        std::function<void()> openPermissions = {};
    };

    explicit TrashLeftoverSettingSection(Parts parts, QWidget* parent = nullptr);

    static QString footer(bool isOn, bool canReadTrash);
    static QStringList labels();

    QCheckBox* offerSwitch() const { return m_switch; }
    QWidget* note() const { return m_note; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    Parts m_parts;
    QCheckBox* m_switch = nullptr;
    QWidget* m_note = nullptr;
};

} // namespace Features::Uninstaller
