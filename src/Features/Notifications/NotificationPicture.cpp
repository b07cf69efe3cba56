#include "Features/Notifications/NotificationPicture.h"

#include "Features/Notifications/NotificationImage.h"
#include "Platform/Desktop/Notifications/NotifyCall.h"

#include <QDir>
#include <QUrl>

namespace Features::Notifications {

NotificationPicture NotificationPicture::of(const Platform::NotifyCall& call)
{
    NotificationPicture picture;
    if (call.imageData)
        picture.image = NotificationImage::fromData(*call.imageData);
    for (const QString& named : {call.imagePath.value_or(QString()), call.appIcon}) {
        if (!picture.image.isNull())
            break;
        const QString name = named.trimmed();
        if (name.isEmpty())
            continue;
        const bool isAddress = name.startsWith(QLatin1String("file:"));
        if (isAddress || QDir::isAbsolutePath(name)) {
            // A file after a theme name would be shown before it.
            if (picture.iconNames.isEmpty())
                picture.image = NotificationImage::fromFile(isAddress ? QUrl(name).toLocalFile() : name);
        } else if (!name.contains(QLatin1Char('/'))) {
            picture.iconNames.append(name);
        }
    }
    return picture;
}

} // namespace Features::Notifications
