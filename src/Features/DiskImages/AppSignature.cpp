#include "Features/DiskImages/AppSignature.h"

#include "Features/Uninstaller/AppImageHeader.h"

namespace Features::DiskImages {

AppSignature AppSignature::check(const QString& path)
{
    if (!Uninstaller::AppImageHeader::squashfsOffsetOf(path))
        return invalidApp(QStringLiteral("unreadable"));
    return unsignedApp();
}

} // namespace Features::DiskImages
