#pragma once

#include "Features/NotchHub/NotchSpaceStatus.h"
#include "Shell/Controls/Control.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QToolButton;
class QVBoxLayout;

namespace Core {
class SettingsRules;
}

namespace UI {
class SettingsGroup;
}

namespace Features::NotchHub {

// The "Notch hub" section of its pane: the hub on or off, hiding for a
// full-screen app, level changes in it, and up to four switches from the
// catalogue for the open pill. Each change is stored at once; the first two
// switches then have the controller follow.
class NotchHubSettingsSection : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> apply = {};
        std::function<NotchSpaceStatus()> spaceStatus = [] { return NotchSpaceStatus(); };
        std::function<QStringList()> missing = [] { return QStringList(); };
        // The catalogue's switches, built without the login switch.
        std::function<QList<Shell::Control>()> available = [] { return QList<Shell::Control>(); };
    };

    NotchHubSettingsSection(Core::SettingsRules& rules, Hooks hooks, QWidget* parent = nullptr);

    QCheckBox* enabledSwitch() const { return m_enabled; }
    QCheckBox* fullScreenSwitch() const { return m_fullScreen; }
    QCheckBox* levelSwitch() const { return m_levels; }
    QToolButton* addMenu() const { return m_add; }
    const QStringList& picked() const { return m_picked; }
    // The titles of the rows of picked switches, in order.
    QStringList pickedTitles() const;
    UI::SettingsGroup* group() const { return m_group; }

    // Keeps the first four, shows and stores them.
    void save(const QStringList& ids);
    // Removes `id` as its row's button does.
    void remove(const QString& id);

private:
    void rebuildPicks();

    Core::SettingsRules& m_rules;
    Hooks m_hooks;
    UI::SettingsGroup* m_group;
    QCheckBox* m_enabled;
    QCheckBox* m_fullScreen;
    QCheckBox* m_levels;
    QToolButton* m_add;
    QWidget* m_rows;
    QVBoxLayout* m_rowsLayout;
    QStringList m_picked;
};

} // namespace Features::NotchHub
