#include "Features/AppUpdates/AppUpdateOutcome.h"

#include "Base/Text/PlatformWording.h"

namespace Features::AppUpdates::UncheckedReason {

QString storeDidNotAnswer()
{
    return Base::PlatformWording::text(QStringLiteral("The App Store did not answer"));
}

QString notListedInStore()
{
    return Base::PlatformWording::text(QStringLiteral("Not listed in the App Store's lookup"));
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
    return Base::PlatformWording::text(QStringLiteral("Its update feed lists nothing this Mac can run"));
}

QString updatesItselfAnotherWay()
{
    return QStringLiteral("Updates itself another way");
}

} // namespace Features::AppUpdates::UncheckedReason
