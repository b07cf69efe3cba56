#pragma once

#include "Features/AppUpdates/AppUpdateOutcome.h"
#include "Features/AppUpdates/SystemUpdates.h"
#include "Features/AppUpdates/UpdatableApp.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QUrl>

#include <optional>
#include <variant>

namespace Features::AppUpdates {

// The decision for one app, in the fixed order: a cask with a newer version,
// the system's software sources for what a manager installed, the app's own
// feed, a cask that is current, else nothing applies. Plain code: what needs
// the network is the feed alone, whose bytes are then judged here too.
class AppUpdateCheck {
public:
    // Either the verdict, or the feed to fetch first.
    using Step = std::variant<AppUpdateOutcome, QUrl>;

    // By the bundle names the casks install; a later cask wins a name.
    static QHash<QString, CaskApp> casksByAppName(const QList<CaskApp>& casks);
    // The cask of an app: by its file name, letter case included.
    static std::optional<CaskApp> caskFor(const UpdatableApp& app, const QHash<QString, CaskApp>& casks);

    static Step decide(const UpdatableApp& app, const std::optional<CaskApp>& cask, const SystemUpdates& system);

    // A feed's answer: an XML update feed, or a zsync header compared with
    // the installed file's SHA-1 (lower-case hex; none when unreadable).
    static AppUpdateOutcome fromFeed(const UpdatableApp& app, const QUrl& feed, const std::optional<QByteArray>& body,
        const std::optional<QByteArray>& installedSha1);

    // What a system list offers when it names no version.
    static QString unnamedVersion();
};

} // namespace Features::AppUpdates
