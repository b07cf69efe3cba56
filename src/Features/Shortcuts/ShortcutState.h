#pragma once

#include <QString>

#include <optional>

namespace Features::Shortcuts {

// The state of one global shortcut of the application, with its sentence.
struct ShortcutState {
    enum class Kind { duplicate, unset, fine, idle, taken, system };

    Kind kind = Kind::unset;
    QString holder; // the other owner's display name, for duplicate

    static ShortcutState duplicate(const QString& name) { return {Kind::duplicate, name}; }
    static ShortcutState of(Kind kind) { return {kind, {}}; }

    bool operator==(const ShortcutState&) const = default;

    // Duplicate, taken and system; the others are no problem.
    bool isProblem() const;
    std::optional<QString> message() const;
    // The few words a settings row shows beside its recorder.
    std::optional<QString> shortText() const;
};

} // namespace Features::Shortcuts
