#include "Features/Palette/Engine/PaletteKeyTable.h"

#include "Base/Text/SpacesAndTabs.h"
#include "Features/Palette/Engine/CommandPaletteModel.h"

namespace Features::Palette {

namespace {

using Command = PaletteKeyDecision::Command;

bool isReturnKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

PaletteKeyDecision decision(Command command, std::optional<Shell::Action> row = std::nullopt, QString text = {})
{
    return {command, std::move(row), std::move(text)};
}

PaletteKeyDecision argumentKey(int key)
{
    if (isReturnKey(key))
        return decision(Command::runWithArguments);
    if (key == Qt::Key_Escape)
        return decision(Command::cancelArguments);
    if (key == Qt::Key_Tab || key == Qt::Key_Up || key == Qt::Key_Down)
        return decision(Command::swallow);
    return decision(Command::pass);
}

PaletteKeyDecision verbListKey(int key, const CommandPaletteModel& model)
{
    if (isReturnKey(key)) {
        const auto verb = model.selected();
        return verb ? decision(Command::runVerb, verb) : decision(Command::swallow);
    }
    if (key == Qt::Key_Escape || key == Qt::Key_Left)
        return decision(Command::hideActions);
    if (key == Qt::Key_Up)
        return decision(Command::moveUp);
    if (key == Qt::Key_Down)
        return decision(Command::moveDown);
    return decision(Command::pass);
}

} // namespace

PaletteKeyDecision PaletteKeyTable::decide(const PaletteKey& key, const Context& context,
                                           const CommandPaletteModel& model)
{
    if (!context.isShowing)
        return decision(Command::pass);
    if (key.commandAlone() && key.key == Qt::Key_Period && context.scriptIsRunning)
        return decision(Command::stopScript);
    if (model.isEnteringArguments())
        return argumentKey(key.key);
    if (model.showingOutput())
        return decision(key.key == Qt::Key_Escape ? Command::close : Command::pass);
    if (model.actionsTarget())
        return verbListKey(key.key, model);
    if (key.commandAlone()) {
        if (auto decided = commandKey(key, model))
            return *decided;
    }
    return listKey(key, context, model);
}

std::optional<PaletteKeyDecision> PaletteKeyTable::commandKey(const PaletteKey& key, const CommandPaletteModel& model)
{
    const std::optional<Shell::Action> selected = model.selected();
    if (key.key >= Qt::Key_0 && key.key <= Qt::Key_9) {
        if (auto favourite = model.favourite(key.key - Qt::Key_0))
            return decision(Command::run, favourite);
        return std::nullopt;
    }
    switch (key.key) {
    case Qt::Key_K:
        return selected ? decision(Command::showActions, selected) : decision(Command::swallow);
    case Qt::Key_Y:
        return selected && selected->previewURL() ? decision(Command::quickLook, selected) : decision(Command::swallow);
    case Qt::Key_L: {
        const QString text = selected && selected->largeText() ? *selected->largeText() : model.query();
        if (Base::trimmedOfSpacesAndTabs(text).isEmpty())
            return decision(Command::swallow);
        return decision(Command::largeType, std::nullopt, text);
    }
    default:
        return std::nullopt;
    }
}

PaletteKeyDecision PaletteKeyTable::listKey(const PaletteKey& key, const Context& context,
                                            const CommandPaletteModel& model)
{
    const std::optional<Shell::Action> selected = model.selected();
    if (isReturnKey(key.key)) {
        if (!selected)
            return decision(Command::swallow);
        if (key.commandAlone() && selected->alternate())
            return decision(Command::runAlternate, selected);
        return decision(Command::run, selected);
    }
    switch (key.key) {
    case Qt::Key_Tab:
        if (selected && selected->argumentPrompt())
            return decision(Command::beginArguments, selected);
        if (selected && selected->completion())
            return decision(Command::complete, selected, *selected->completion());
        return decision(Command::swallow);
    case Qt::Key_Escape:
        return decision(Command::close);
    case Qt::Key_Up:
        return decision(Command::moveUp);
    case Qt::Key_Down:
        return decision(Command::moveDown);
    case Qt::Key_Right:
        if (selected && !selected->requirement() && model.hasVerbs(*selected) && context.caretIsAtEnd)
            return decision(Command::showActions, selected);
        return decision(Command::pass);
    default:
        return decision(Command::pass);
    }
}

} // namespace Features::Palette
