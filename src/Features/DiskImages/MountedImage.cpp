#include "Features/DiskImages/MountedImage.h"

#include <QFileInfo>

namespace Features::DiskImages {

QString MountedImage::name() const
{
    if (!mountPoints.isEmpty())
        return QFileInfo(mountPoints.first()).fileName();
    return QFileInfo(imagePath).completeBaseName();
}

} // namespace Features::DiskImages
