#include "FuzzTarget.h"

#include "Features/Notifications/NotificationBannerParser.h"
#include "Features/Notifications/NotifyCallBanner.h"
#include "Platform/Desktop/Notifications/NotifyCall.h"

#include <QList>

// Any program on the session bus fills a Notify call. The input holds its
// fields apart by NUL bytes: sender, app name, replaced id (decimal),
// summary, body and the desktop-entry hint.
TESSARY_FUZZ_TARGET(NotifyBanner)
{
    const QList<QByteArray> fields = fuzzBytes(data, size).split('\0');
    auto field = [&fields](qsizetype index) { return QString::fromUtf8(fields.value(index)); };
    Platform::NotifyCall call{field(0), field(1), field(2).toUInt(), field(3), field(4), std::nullopt};
    if (fields.size() > 5)
        call.desktopEntry = field(5);
    const auto entryName = [](const QString& id) -> std::optional<QString> {
        return id.isEmpty() ? std::nullopt : std::optional(id.left(40));
    };
    const Features::Notifications::AXNodeSnapshot node =
        Features::Notifications::NotifyCallBanner::node(call, entryName);
    const auto banner = Features::Notifications::NotificationBannerParser::parse(node);
    using Limits = Features::Notifications::NotifyCallBanner;
    if (banner && (banner->appName.isEmpty() || banner->title.isEmpty() || banner->appName.size() > Limits::appNameLimit
                   || banner->title.size() > Limits::summaryLimit || banner->body.size() > Limits::bodyLimit))
        __builtin_trap();
    return 0;
}
