#include "Features/Uninstaller/UI/AppIcons.h"

#include "UI/Kit/Symbols.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

namespace Features::Uninstaller {

namespace {

// The picture an AppImage carries is outside input: drawn at most at the
// largest size shown, whatever size it claims.
QPixmap appImagePicture(const QByteArray& data)
{
    constexpr int largest = 128;
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    const QSize claimed = reader.size();
    if (!claimed.isValid() || claimed.isEmpty())
        return {};
    if (claimed.width() > largest || claimed.height() > largest)
        reader.setScaledSize(claimed.scaled(largest, largest, Qt::KeepAspectRatio));
    return QPixmap::fromImage(reader.read());
}

} // namespace

QIcon AppIcons::icon(const InstalledApp& app)
{
    if (QDir::isAbsolutePath(app.icon) && QFileInfo(app.icon).isFile())
        return QIcon(app.icon);
    if (!app.icon.isEmpty() && UI::Symbols::hasThemeIcon(app.icon))
        return UI::Symbols::fromTheme(app.icon);
    if (!app.iconData.isEmpty()) {
        // Decoded once per picture, however often the list is drawn.
        const QString key = QStringLiteral("tessary.appimage.") + QString::number(qHash(app.iconData), 16);
        QPixmap picture;
        if (QPixmapCache::find(key, &picture))
            return QIcon(picture);
        picture = appImagePicture(app.iconData);
        if (!picture.isNull()) {
            QPixmapCache::insert(key, picture);
            return QIcon(picture);
        }
    }
    return UI::Symbols::fromTheme(QStringLiteral("application-x-executable"));
}

} // namespace Features::Uninstaller
