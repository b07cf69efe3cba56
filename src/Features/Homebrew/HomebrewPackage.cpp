#include "Features/Homebrew/HomebrewPackage.h"

namespace Features::Homebrew {

QString HomebrewPackage::rawValue(Kind kind)
{
    return kind == Kind::cask ? QStringLiteral("cask") : QStringLiteral("formula");
}

std::optional<HomebrewPackage::Kind> HomebrewPackage::kindFrom(const QString& rawValue)
{
    if (rawValue == QLatin1String("formula"))
        return Kind::formula;
    if (rawValue == QLatin1String("cask"))
        return Kind::cask;
    return std::nullopt;
}

QString HomebrewPackage::id() const
{
    return rawValue(kind) + QLatin1Char(':') + name;
}

QString HomebrewPackage::versionDescription() const
{
    QString text = installedVersions.isEmpty() ? QStringLiteral("unknown") : installedVersions.last();
    if (availableVersion)
        text += QStringLiteral(" \u2192 ") + *availableVersion;
    return text;
}

} // namespace Features::Homebrew
