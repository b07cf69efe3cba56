#include "Features/WindowSwitcher/SwitcherKeyMeaning.h"

#include <QChar>
#include <QList>

namespace Features::WindowSwitcher {

SwitcherKeyMeaning SwitcherKeyMeaning::of(const std::optional<QString>& character, bool filterIsEmpty)
{
    if (!character || character->isEmpty())
        return {};
    const QList<uint> scalars = character->toUcs4();
    if (scalars.size() != 1)
        return {};
    const char32_t scalar = scalars.first();
    if (QChar::category(scalar) == QChar::Other_Control)
        return {};
    if (QChar::isSpace(scalar) && scalar != U' ')
        return {};
    if (!filterIsEmpty)
        return {Kind::text, *character};
    const QString lower = character->toLower();
    if (lower == QLatin1String("q"))
        return {Kind::quitApp, {}};
    if (lower == QLatin1String("w"))
        return {Kind::closeWindow, {}};
    if (scalar == U' ')
        return {};
    return {Kind::text, *character};
}

} // namespace Features::WindowSwitcher
