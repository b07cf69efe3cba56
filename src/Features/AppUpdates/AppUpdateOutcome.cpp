#include "Features/AppUpdates/AppUpdateOutcome.h"

namespace Features::AppUpdates::UncheckedReason {

QString storeDidNotAnswer()
{
    return QStringLiteral("The Software Centre did not answer");
}

QString noVersion()
{
    return QStringLiteral("No version in the app");
}

QString feedDidNotAnswer()
{
    return QStringLiteral("Its update feed did not answer");
}

QString feedListsNothing()
{
    return QStringLiteral("Its update feed lists nothing this computer can run");
}

QString updatesItselfAnotherWay()
{
    return QStringLiteral("Updates itself another way");
}

} // namespace Features::AppUpdates::UncheckedReason
