#pragma once

#include "Base/Result.h"
#include "Features/Shortcuts/UI/ShortcutRecorderField.h"

#include <QDialog>

class QLabel;

namespace Features::Shortcuts {

class ShortcutCatalogue;
class ShortcutRecorder;

// The small always-on-top "Shortcut" window of one palette action: its
// title, one recorder and the sentence of the last refused assignment. Each
// recorded value goes to `assign` at once; a refusal puts the keys shown
// before back into the field.
class ActionShortcutWindow : public QDialog {
    Q_OBJECT
public:
    using Shortcut = ShortcutRecorderField::Shortcut;
    using Assign = std::function<Base::Result<void>(const Shortcut&)>;

    ActionShortcutWindow(ShortcutCatalogue& catalogue, const QString& title, const Shortcut& current, Assign assign,
                         ShortcutRecorderField::Hooks hooks);

    const Shortcut& shortcut() const { return m_shortcut; }
    const std::optional<QString>& problem() const { return m_problem; }
    ShortcutRecorder& recorder() { return *m_recorder; }

private:
    void write(const Shortcut& shortcut);

    Assign m_assign;
    Shortcut m_shortcut;
    std::optional<QString> m_problem;
    ShortcutRecorder* m_recorder = nullptr;
    QWidget* m_problemRow = nullptr;
    QLabel* m_problemText = nullptr;
};

} // namespace Features::Shortcuts
