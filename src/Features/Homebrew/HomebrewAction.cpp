#include "Features/Homebrew/HomebrewAction.h"

#include <algorithm>

namespace Features::Homebrew {

namespace {

bool homebrewActionIsBlank(QChar character)
{
    return character == QLatin1Char('\t') || character.category() == QChar::Separator_Space;
}

} // namespace

QStringList HomebrewAction::arguments() const
{
    switch (kind) {
    case Kind::upgrade:
        return {QStringLiteral("upgrade"), name};
    case Kind::uninstall:
        return {QStringLiteral("uninstall"), name};
    case Kind::install:
        return {QStringLiteral("install"), name};
    case Kind::upgradeAll:
        break;
    }
    return {QStringLiteral("upgrade")};
}

QString HomebrewAction::description() const
{
    switch (kind) {
    case Kind::upgrade:
        return QStringLiteral("Upgrading ") + name;
    case Kind::uninstall:
        return QStringLiteral("Uninstalling ") + name;
    case Kind::install:
        return QStringLiteral("Installing ") + name;
    case Kind::upgradeAll:
        break;
    }
    return QStringLiteral("Upgrading everything out of date");
}

bool HomebrewAction::isValid() const
{
    if (kind == Kind::upgradeAll)
        return true;
    // A name from a tap's JSON that begins with "-" would reach brew as an option.
    if (name.startsWith(QLatin1Char('-')))
        return false;
    return std::any_of(name.cbegin(), name.cend(), [](QChar character) { return !homebrewActionIsBlank(character); });
}

} // namespace Features::Homebrew
