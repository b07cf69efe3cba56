#pragma once

#include <QImage>
#include <QStringList>

namespace Platform {
struct NotifyCall;
}

namespace Features::Notifications {

// What a banner shows as its own picture, in the order a notification names
// them: the image it carried (the image-data hint) or a picture file it
// named (the image-path hint, then its app icon), else the theme icons it
// named in that order. Empty when it named none; its app's icon is looked
// up where it is shown.
struct NotificationPicture {
    QImage image;
    QStringList iconNames;

    bool isEmpty() const { return image.isNull() && iconNames.isEmpty(); }
    bool operator==(const NotificationPicture&) const = default;

    // Reads the files the call names: off the GUI thread.
    static NotificationPicture of(const Platform::NotifyCall& call);
};

} // namespace Features::Notifications
