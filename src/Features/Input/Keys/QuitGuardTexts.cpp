#include "Features/Input/Keys/QuitGuardTexts.h"

#include "Base/Text/KeyNames.h"
#include "Features/Input/Keys/KeyCodes.h"

namespace Features::Input {

namespace {

QString chordOf(int64_t keyCode)
{
    return Base::KeyNames::combination(Base::KeyNames::control,
                                       keyCode == KeyCodes::w ? QStringLiteral("w") : QStringLiteral("q"));
}

QString verbOf(int64_t keyCode)
{
    return keyCode == KeyCodes::w ? QStringLiteral("close a window of") : QStringLiteral("quit");
}

QString nameOrTheApp(const std::optional<QString>& appName)
{
    return appName && !appName->isEmpty() ? *appName : QStringLiteral("the app");
}

} // namespace

QString QuitGuardTexts::holding(int64_t keyCode, const std::optional<QString>& appName)
{
    return QStringLiteral("Hold %1 to %2 %3").arg(chordOf(keyCode), verbOf(keyCode), nameOrTheApp(appName));
}

QString QuitGuardTexts::pressAgain(int64_t keyCode, const std::optional<QString>& appName)
{
    return QStringLiteral("Press %1 again to %2 %3").arg(chordOf(keyCode), verbOf(keyCode), nameOrTheApp(appName));
}

} // namespace Features::Input
