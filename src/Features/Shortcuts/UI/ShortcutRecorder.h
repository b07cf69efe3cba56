#pragma once

#include "Features/Shortcuts/UI/ShortcutRecorderField.h"

#include <QWidget>

class QLabel;

namespace Features::Shortcuts {

class ShortcutCatalogue;

// A recorder as settings rows place it: the field, kept in step with the
// stored shortcut and the catalogue (refusing a combination another owner of
// the application holds), and optionally a short orange problem text.
class ShortcutRecorder : public QWidget {
    Q_OBJECT
public:
    using Shortcut = ShortcutRecorderField::Shortcut;

    struct Binding {
        std::function<Shortcut()> read;
        std::function<void(const Shortcut&)> write;
    };

    struct Options {
        // The catalogue id (or "action." + an action id) the shortcut is
        // registered under; none for a field that belongs to no owner yet.
        std::optional<QString> owner = {};
        std::optional<QString> label = {};
        bool showsProblem = true;
        // Off where the host redraws the recorder itself on those changes.
        bool followsChanges = true;
    };

    ShortcutRecorder(ShortcutCatalogue& catalogue, Binding binding, Options options, QWidget* parent,
                     ShortcutRecorderField::Hooks hooks);

    ShortcutRecorderField& field() { return *m_field; }
    // The short problem text beside the field; empty when none shows.
    QString problemText() const;

    // Reads the binding, the label and the state again.
    void refresh();

private:
    std::optional<QString> refusalFor(const Core::GlobalShortcut& candidate, const Shortcut& current) const;

    ShortcutCatalogue& m_catalogue;
    Binding m_binding;
    Options m_options;
    ShortcutRecorderField* m_field;
    QLabel* m_problem;
};

} // namespace Features::Shortcuts
