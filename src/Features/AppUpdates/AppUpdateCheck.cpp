#include "Features/AppUpdates/AppUpdateCheck.h"

#include "Features/AppUpdates/Appcast.h"
#include "Features/AppUpdates/AppVersion.h"
#include "Features/AppUpdates/ZsyncHeader.h"

#include <QFileInfo>

namespace Features::AppUpdates {

namespace {

const std::optional<QHash<QString, QString>>& appUpdateCheckListOf(const SystemUpdates& system, SoftwareManager manager)
{
    switch (manager) {
    case SoftwareManager::apt:
        return system.apt;
    case SoftwareManager::flatpak:
        return system.flatpak;
    case SoftwareManager::snap:
        break;
    }
    return system.snap;
}

bool appUpdateCheckLooksLikeXml(const QByteArray& body)
{
    for (const char byte : body) {
        if (byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n')
            continue;
        return byte == '<';
    }
    return false;
}

AppUpdateOutcome appUpdateCheckFromAppcast(const UpdatableApp& app, const QByteArray& body)
{
    // No item names a Linux version to need, so none is left out for it.
    const auto item = Appcast::latest(Appcast::read(body), std::nullopt);
    if (!item)
        return UncheckedApp{app, UncheckedReason::feedListsNothing()};
    const std::optional<QString> installed = item->version ? (app.build ? app.build : app.shortVersion)
                                                           : (app.shortVersion ? app.shortVersion : app.build);
    if (!installed)
        return UncheckedApp{app, UncheckedReason::noVersion()};
    const QString offered = item->version ? *item->version : *item->shortVersion;
    if (!AppVersion::isNewer(offered, *installed))
        return app;
    return AppUpdate{app, item->shortVersion ? *item->shortVersion : *item->version,
        AppUpdate::DeveloperFeed{item->releaseNotes, std::nullopt}};
}

} // namespace

QHash<QString, CaskApp> AppUpdateCheck::casksByAppName(const QList<CaskApp>& casks)
{
    QHash<QString, CaskApp> index;
    for (const CaskApp& cask : casks) {
        for (const QString& name : cask.appNames)
            index.insert(name, cask);
    }
    return index;
}

std::optional<CaskApp> AppUpdateCheck::caskFor(const UpdatableApp& app, const QHash<QString, CaskApp>& casks)
{
    const auto found = casks.constFind(QFileInfo(app.path).fileName());
    return found == casks.cend() ? std::nullopt : std::optional(*found);
}

QString AppUpdateCheck::unnamedVersion()
{
    return QStringLiteral("newer");
}

AppUpdateCheck::Step AppUpdateCheck::decide(const UpdatableApp& app, const std::optional<CaskApp>& cask, const SystemUpdates& system)
{
    if (cask && cask->available)
        return AppUpdateOutcome{AppUpdate{app, *cask->available, AppUpdate::Homebrew{cask->token}}};
    if (app.isFromAppStore && app.manager) {
        // The manager decides; its versions (epochs and all) are never compared here.
        const auto& list = appUpdateCheckListOf(system, *app.manager);
        if (!list)
            return AppUpdateOutcome{UncheckedApp{app, UncheckedReason::storeDidNotAnswer()}};
        const auto listed = list->constFind(app.package);
        if (listed == list->cend())
            return AppUpdateOutcome{app};
        return AppUpdateOutcome{AppUpdate{app, listed->isEmpty() ? unnamedVersion() : *listed,
            AppUpdate::SoftwareCentre{*app.manager, app.package, app.desktopID}}};
    }
    if (app.feedURL)
        return *app.feedURL;
    if (cask)
        return AppUpdateOutcome{app};
    return AppUpdateOutcome{UncheckedApp{app, UncheckedReason::updatesItselfAnotherWay()}};
}

AppUpdateOutcome AppUpdateCheck::fromFeed(const UpdatableApp& app, const QUrl& feed, const std::optional<QByteArray>& body,
    const std::optional<QByteArray>& installedSha1)
{
    if (!body)
        return UncheckedApp{app, UncheckedReason::feedDidNotAnswer()};
    if (appUpdateCheckLooksLikeXml(*body))
        return appUpdateCheckFromAppcast(app, *body);
    const auto header = ZsyncHeader::parse(*body);
    if (!header)
        return UncheckedApp{app, UncheckedReason::feedListsNothing()};
    if (!installedSha1)
        return UncheckedApp{app, UncheckedReason::noVersion()};
    if (header->sha1 == installedSha1->toLower())
        return app;
    // The new file's address, relative to the feed's; only an https one is offered.
    std::optional<QUrl> download;
    if (!header->url.isEmpty()) {
        const QUrl resolved = feed.resolved(QUrl(header->url));
        if (resolved.isValid() && resolved.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
            download = resolved;
    }
    const QString available = header->filename.isEmpty() ? QFileInfo(feed.path()).completeBaseName() : ZsyncHeader::versionIn(header->filename);
    return AppUpdate{app, available, AppUpdate::DeveloperFeed{std::nullopt, download}};
}

} // namespace Features::AppUpdates
