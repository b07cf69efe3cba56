#include "Features/Notifications/NotificationBannerParser.h"

#include <gtest/gtest.h>

using namespace Features::Notifications;

namespace {

AXNodeSnapshot treeNode(const QString& role, std::vector<AXNodeSnapshot> children = {})
{
    AXNodeSnapshot made;
    made.role = role;
    made.children = std::move(children);
    return made;
}

AXNodeSnapshot bannerText(std::optional<QString> identifier, std::optional<QString> value)
{
    AXNodeSnapshot made = treeNode(QStringLiteral("AXStaticText"));
    made.identifier = std::move(identifier);
    made.value = std::move(value);
    return made;
}

AXNodeSnapshot bannerNode(const QString& description, std::vector<AXNodeSnapshot> texts,
                      std::optional<QString> key = std::nullopt)
{
    AXNodeSnapshot made = treeNode(QStringLiteral("AXGroup"), std::move(texts));
    made.subrole = QStringLiteral("AXNotificationCenterBanner");
    made.description = description;
    made.identifier = std::move(key);
    return made;
}

} // namespace

TEST(NotificationBannerParser, ReadsTitlesAndBodiesFromLabelledAndUnlabelledTexts)
{
    struct Case {
        const char* name;
        std::vector<AXNodeSnapshot> texts;
        std::optional<ParsedBanner> expected;
    };
    const QString description = QStringLiteral("Mail, Lunch, Soon");
    const Case cases[] = {
        {"labelled", {bannerText("title", "Lunch"), bannerText("body", "Soon")}, ParsedBanner{{}, "Mail", "Lunch", {}, "Soon"}},
        {"no identifiers: first is the title, second the body",
         {bannerText({}, "Lunch"), bannerText({}, "Soon")}, ParsedBanner{{}, "Mail", "Lunch", {}, "Soon"}},
        {"title and subtitle only: body from the first unlabelled",
         {bannerText("title", "Lunch"), bannerText("subtitle", "Today"), bannerText({}, "Soon")},
         ParsedBanner{{}, "Mail", "Lunch", QString("Today"), "Soon"}},
        {"title and subtitle only, nothing else: empty body",
         {bannerText("title", "Lunch"), bannerText("subtitle", "Today")}, ParsedBanner{{}, "Mail", "Lunch", QString("Today"), ""}},
        {"an empty title and nothing unlabelled: no banner", {bannerText("title", ""), bannerText("body", "Soon")}, std::nullopt},
        {"first title empty: falls to the unlabelled, the second title is ignored",
         {bannerText("title", {}), bannerText("title", "Ignored"), bannerText({}, "Lunch"), bannerText({}, "Soon")},
         ParsedBanner{{}, "Mail", "Lunch", {}, "Soon"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotificationBannerParser::parse(bannerNode(description, c.texts)), c.expected) << c.name;

    // A text's content is the first non-empty of value, title and description.
    AXNodeSnapshot titled = bannerText("title", "");
    titled.title = QStringLiteral("");
    titled.description = QStringLiteral("Lunch");
    EXPECT_EQ(NotificationBannerParser::parse(bannerNode(description, {titled}))->title, "Lunch");
}

TEST(NotificationBannerParser, TakesTheAppNameFromTheDescription)
{
    struct Case {
        std::optional<QString> description;
        QString title;
        std::optional<QString> expected;
    };
    const Case cases[] = {
        {"Mail, Re: lunch, see you", "Re: lunch", "Mail"},
        {"Mail, Re: lunch, see you", "Elsewhere", "Mail"},
        {" \tMail , Lunch", "Lunch", "Mail"},
        {", Lunch, body", "Lunch", std::nullopt},
        {" , Lunch", "Lunch", std::nullopt},
        {", Other ", "Lunch", std::nullopt},
        {"Mail", "Lunch", std::nullopt},
        {" Mail", "Lunch", "Mail"},
        {"", "Lunch", std::nullopt},
        {std::nullopt, "Lunch", std::nullopt},
        {"A, B, C", "C", "A, B"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotificationBannerParser::appName(c.description, c.title), c.expected)
            << c.description.value_or("(none)").toStdString() << " / " << c.title.toStdString();
}

TEST(NotificationBannerParser, FindsBannersInTreeOrderAndNeverInsideAnother)
{
    AXNodeSnapshot inner = bannerNode("Inner, Nested", {bannerText("title", "Nested")});
    AXNodeSnapshot outer = bannerNode("Outer, First", {bannerText("title", "First"), inner});
    AXNodeSnapshot byChild = treeNode("AXGroup", {bannerText("title", "Second")});
    byChild.description = QStringLiteral("Chat, Second");
    // A "title" text only as a grandchild does not make a group a banner:
    // the inner group is one, without a description to name its app.
    AXNodeSnapshot notByGrandchild = treeNode("AXGroup", {treeNode("AXGroup", {bannerText("title", "Third")})});
    notByGrandchild.description = QStringLiteral("Outer group, Third");
    // Nor does an unlabelled text.
    AXNodeSnapshot unlabelled = treeNode("AXGroup", {bannerText({}, "Fourth")});
    unlabelled.description = QStringLiteral("Other, Fourth");
    const std::vector<AXNodeSnapshot> windows{treeNode("AXWindow", {outer, byChild}),
                                              treeNode("AXWindow", {notByGrandchild, unlabelled})};

    const QList<ParsedBanner> found = NotificationBannerParser::banners(windows);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].appName, "Outer");
    EXPECT_EQ(found[1].appName, "Chat");

    // A static text inside a static text is never seen.
    AXNodeSnapshot wrapped = bannerText({}, {});
    wrapped.children.push_back(bannerText("title", "Hidden"));
    EXPECT_FALSE(NotificationBannerParser::parse(bannerNode("App, Hidden", {wrapped})));
}

TEST(NotificationBannerParser, TellsAnUnreadableTreeFromOneWithoutBanners)
{
    const AXNodeSnapshot unreadable = bannerNode("NoSeparator", {bannerText("title", "Lunch")});
    const AXNodeSnapshot readable = bannerNode("Mail, Lunch", {bannerText("title", "Lunch")});
    EXPECT_TRUE(NotificationBannerParser::hasUnparsedBanner({treeNode("AXWindow", {unreadable})}));
    EXPECT_FALSE(NotificationBannerParser::hasUnparsedBanner({treeNode("AXWindow", {unreadable, readable})}));
    EXPECT_FALSE(NotificationBannerParser::hasUnparsedBanner({treeNode("AXWindow", {treeNode("AXButton")})}));
    EXPECT_FALSE(NotificationBannerParser::hasUnparsedBanner({}));
}

TEST(AXNodeSnapshot, OutlinesRolesAndShortIdentifiersOnly)
{
    AXNodeSnapshot twelve = bannerNode("Secret app, Secret title", {bannerText("title", "Secret title")},
                                   QStringLiteral("abcdefghijkl"));
    AXNodeSnapshot thirteen = twelve;
    thirteen.identifier = QStringLiteral("abcdefghijklm");
    const AXNodeSnapshot window = treeNode("AXWindow", {twelve, thirteen});

    EXPECT_EQ(window.shape(0, 8), "AXWindow\n"
                                  "  AXGroup/AXNotificationCenterBanner #abcdefghijkl\n"
                                  "    AXStaticText #title\n"
                                  "  AXGroup/AXNotificationCenterBanner #id\n"
                                  "    AXStaticText #title");
    EXPECT_EQ(window.shape(0, 0), "AXWindow");
    EXPECT_EQ(window.shape(0, 1), "AXWindow\n"
                                  "  AXGroup/AXNotificationCenterBanner #abcdefghijkl\n"
                                  "  AXGroup/AXNotificationCenterBanner #id");
    EXPECT_FALSE(window.shape(0, 8).contains("Secret"));
    EXPECT_EQ(window.nodeCount(), 5);
}
