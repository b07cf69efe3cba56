#include "Shell/AppLocation/MoveOffer.h"

namespace Shell {

bool MoveOffer::isOffered(const AppLocation::Situation& situation)
{
    switch (situation.kind) {
    case AppLocation::Kind::systemInstall:
    case AppLocation::Kind::userInstall:
    case AppLocation::Kind::buildFolder:
    case AppLocation::Kind::imageMount:
    case AppLocation::Kind::downloads:
    case AppLocation::Kind::elsewhere: break;
    }
    return false;
}

} // namespace Shell
