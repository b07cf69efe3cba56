#pragma once

#include "Shell/Palette/Action.h"

#include <QString>

#include <optional>

namespace Features::Palette {

class CommandPaletteModel;

// A key pressed while the palette shows, as Qt names it. Ctrl with a key
// gives the palette's own commands.
struct PaletteKey {
    int key = 0; // Qt::Key
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;

    // Control and nothing else (not Shift, Alt, Meta or the keypad).
    bool commandAlone() const { return modifiers == Qt::ControlModifier; }
};

// What the palette does with a key.
struct PaletteKeyDecision {
    enum class Command {
        pass, // on to the focused field
        swallow,
        stopScript,
        runWithArguments,
        cancelArguments,
        close,
        runVerb,
        hideActions,
        moveUp,
        moveDown,
        run,
        runAlternate,
        showActions,
        beginArguments,
        complete,
        quickLook,
        largeType,
    };

    Command command = Command::pass;
    std::optional<Shell::Action> row = {}; // the row the command acts on
    QString text = {};              // complete: the new query; largeType: the text

    bool swallows() const { return command != Command::pass; }
};

// Every key the palette's window sees is decided here, first rule first:
// the script's stop, argument entry, script output, the verb list, the
// Ctrl keys, then the keys of the list.
class PaletteKeyTable {
public:
    struct Context {
        bool isShowing = false;
        bool scriptIsRunning = false;
        bool caretIsAtEnd = true;
    };

    static PaletteKeyDecision decide(const PaletteKey& key, const Context& context, const CommandPaletteModel& model);

private:
    static std::optional<PaletteKeyDecision> commandKey(const PaletteKey& key, const CommandPaletteModel& model);
    static PaletteKeyDecision listKey(const PaletteKey& key, const Context& context, const CommandPaletteModel& model);
};

} // namespace Features::Palette
