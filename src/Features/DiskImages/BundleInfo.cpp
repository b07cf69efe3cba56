#include "Features/DiskImages/BundleInfo.h"

#include "Core/Applications/AppImageFile.h"

namespace Features::DiskImages {

BundleInfo BundleInfo::of(Core::AppImageFile& appImages, const QString& path)
{
    const auto contents = appImages.read(path);
    if (!contents)
        return {};
    BundleInfo info;
    if (!contents->id.isEmpty())
        info.identifier = contents->id;
    if (!contents->keys.version.isEmpty())
        info.version = contents->keys.version;
    return info;
}

} // namespace Features::DiskImages
