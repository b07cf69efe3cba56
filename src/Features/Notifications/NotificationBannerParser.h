#pragma once

#include "Features/Notifications/AXNodeSnapshot.h"
#include "Features/Notifications/ParsedBanner.h"

#include <QList>

namespace Features::Notifications {

// Finds the banners in copied windows and reads each one's app name, title,
// optional subtitle and body. Depends on the tree alone.
class NotificationBannerParser {
public:
    // Every banner that parses, over all windows, in tree order.
    static QList<ParsedBanner> banners(const std::vector<AXNodeSnapshot>& windows);
    // Banner nodes exist but none of them parses.
    static bool hasUnparsedBanner(const std::vector<AXNodeSnapshot>& windows);
    static std::optional<ParsedBanner> parse(const AXNodeSnapshot& banner);
    // The app name before ", " and the title in a banner's description.
    static std::optional<QString> appName(const std::optional<QString>& description, const QString& title);

private:
    struct Text {
        std::optional<QString> identifier;
        std::optional<QString> content;
    };

    static bool isBanner(const AXNodeSnapshot& node);
    static bool containsBannerGroup(const AXNodeSnapshot& node);
    static void collect(const AXNodeSnapshot& node, QList<ParsedBanner>& into);
    static void staticTexts(const AXNodeSnapshot& node, QList<Text>& into);
};

} // namespace Features::Notifications
