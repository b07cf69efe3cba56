#include "Features/Notifications/NotifyCallBanner.h"

#include "Base/Text/CappedText.h"
#include "Features/Notifications/NotificationMarkup.h"
#include "Platform/Desktop/Notifications/NotifyCall.h"

namespace Features::Notifications {

namespace {

AXNodeSnapshot staticText(const QString& label, const QString& text)
{
    AXNodeSnapshot node;
    node.role = QStringLiteral("AXStaticText");
    node.identifier = label;
    node.value = text;
    return node;
}

} // namespace

QString NotifyCallBanner::appName(const Platform::NotifyCall& call, const EntryName& entryName)
{
    QString name = call.appName.trimmed();
    if (name.isEmpty() && call.desktopEntry && entryName) {
        if (const std::optional<QString> entry = entryName(*call.desktopEntry))
            name = entry->trimmed();
    }
    return Base::cappedText(name, appNameLimit);
}

std::optional<QString> NotifyCallBanner::key(const Platform::NotifyCall& call)
{
    if (call.replacesId == 0)
        return std::nullopt;
    return call.sender + QLatin1Char(':') + QString::number(call.replacesId);
}

AXNodeSnapshot NotifyCallBanner::node(const Platform::NotifyCall& call, const EntryName& entryName)
{
    const QString app = appName(call, entryName);
    const QString summary = Base::cappedText(call.summary, summaryLimit);
    const QString body = NotificationMarkup::plainText(call.body, bodyLimit);
    QString description = app + QStringLiteral(", ") + summary;
    if (!body.isEmpty())
        description += QStringLiteral(", ") + body;

    AXNodeSnapshot banner;
    banner.role = QStringLiteral("AXGroup");
    banner.subrole = QStringLiteral("AXNotificationCenterBanner");
    banner.identifier = key(call);
    banner.description = description;
    banner.desktopEntry = call.desktopEntry;
    banner.picture = NotificationPicture::of(call);
    banner.children.push_back(staticText(QStringLiteral("title"), summary));
    banner.children.push_back(staticText(QStringLiteral("body"), body));
    return banner;
}

} // namespace Features::Notifications
