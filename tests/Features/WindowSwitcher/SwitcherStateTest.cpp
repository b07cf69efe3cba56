#include "Features/WindowSwitcher/AppRecency.h"
#include "Features/WindowSwitcher/SwitcherKeyMeaning.h"
#include "Features/WindowSwitcher/SwitcherOrdering.h"
#include "Features/WindowSwitcher/SwitcherState.h"

#include <gtest/gtest.h>

using namespace Features::WindowSwitcher;

namespace {

SwitcherApp app(qint32 pid, const QString& name, bool hidden = false)
{
    return {pid, std::nullopt, name, hidden};
}

SwitcherWindow window(qint32 pid, int index, const QString& title = {}, bool minimised = false)
{
    return {pid, index, title, minimised, QRectF(0, 0, 100, 100)};
}

QStringList idsOf(const QList<SwitcherItem>& items)
{
    QStringList ids;
    for (const SwitcherItem& item : items)
        ids.append(item.id());
    return ids;
}

QList<qint32> pidsOf(const QList<SwitcherApp>& apps)
{
    QList<qint32> pids;
    for (const SwitcherApp& each : apps)
        pids.append(each.pid);
    return pids;
}

SwitcherItem windowItem(const SwitcherApp& owner, int index, const QString& title = {})
{
    return {owner, window(owner.pid, index, title)};
}

} // namespace

TEST(SwitcherOrdering, UnminimisedWindowsFirstThenAppItems)
{
    const SwitcherOrdering::WindowsByPid windows{
        {10, {window(10, 0, {}, true), window(10, 2), window(10, 1)}}};
    const QList<SwitcherItem> items = SwitcherOrdering::items({app(10, "A"), app(20, "B")}, windows);
    EXPECT_EQ(idsOf(items), QStringList({"10.1", "10.2", "10.0", "20"}));
    EXPECT_EQ(idsOf(SwitcherOrdering::items({app(10, "A")}, std::nullopt)), QStringList({"10"}));
}

TEST(AppRecency, TouchMovesToFrontKeepsSixtyFourAndOrders)
{
    AppRecency recency;
    for (qint32 pid = 1; pid <= 65; ++pid)
        recency.touch(pid);
    EXPECT_EQ(recency.order().size(), 64);
    EXPECT_FALSE(recency.order().contains(1));
    recency.touch(30);
    EXPECT_EQ(recency.order().first(), 30);
    EXPECT_EQ(recency.order().count(30), 1);

    const QList<SwitcherApp> apps{app(100, "x"), app(200, "y"), app(300, "z"), app(400, "w")};
    EXPECT_EQ(pidsOf(AppRecency().ordered(apps, std::nullopt)), QList<qint32>({100, 200, 300, 400}));
    AppRecency recent;
    recent.touch(300);
    recent.touch(200);
    EXPECT_EQ(pidsOf(recent.ordered(apps, 400)), QList<qint32>({400, 200, 300, 100}));
    EXPECT_EQ(pidsOf(recent.ordered(apps, 200)), QList<qint32>({200, 300, 100, 400}));
    recent.forget(200);
    EXPECT_EQ(recent.order(), QList<qint32>({300}));
}

TEST(SwitcherState, InitialSelection)
{
    const SwitcherApp front = app(1, "Front");
    const SwitcherApp other = app(2, "Other");
    const QList<SwitcherItem> frontOnly{windowItem(front, 0), windowItem(front, 1)};
    EXPECT_EQ(SwitcherState::initial(frontOnly, 1, false)->id(), "1.1");
    EXPECT_EQ(SwitcherState::initial({windowItem(front, 0)}, 1, false)->id(), "1.0");
    EXPECT_EQ(SwitcherState::initial({windowItem(front, 0), windowItem(other, 0)}, 1, false)->id(), "2.0");
    EXPECT_EQ(SwitcherState::initial({windowItem(front, 0), windowItem(other, 0)}, std::nullopt, false)->id(), "1.0");
    EXPECT_EQ(SwitcherState::initial({windowItem(other, 0), windowItem(front, 0)}, 2, true)->id(), "1.0");
    EXPECT_FALSE(SwitcherState::initial({}, 1, false));
}

TEST(SwitcherState, StepsWrapAndFilterKeepsTheSelectionVisible)
{
    SwitcherState state({windowItem(app(1, "Safari"), 0, "Start"), windowItem(app(2, "Mail"), 0, "Inbox"),
                         windowItem(app(3, "Éditeur"), 0, "Notes")},
                        QStringLiteral("3.0"), std::nullopt);
    state.step(1);
    EXPECT_EQ(state.selected()->id(), "1.0");
    state.step(-1);
    EXPECT_EQ(state.selected()->id(), "3.0");
    state.setFilter(QStringLiteral("SAF"));
    EXPECT_EQ(idsOf(state.visibleItems()), QStringList({"1.0"}));
    EXPECT_EQ(state.selected()->id(), "1.0");
    state.setFilter(QStringLiteral("edit"));
    EXPECT_EQ(state.selected()->id(), "3.0");
    state.setFilter(QStringLiteral("zzz"));
    EXPECT_FALSE(state.selected());
    EXPECT_FALSE(state.selectedID());
    state.step(1);
    EXPECT_FALSE(state.selectedID());
    state.setFilter(QString());
    EXPECT_EQ(state.selected()->id(), "1.0");
    state.select(QStringLiteral("9.9"));
    EXPECT_EQ(state.selected()->id(), "1.0");
}

TEST(SwitcherState, ReplaceCarriesTheSelectionByIdThenAppThenInitial)
{
    const SwitcherApp mail = app(412, "Mail");
    const SwitcherApp notes = app(500, "Notes");
    SwitcherState state({windowItem(mail, 3), windowItem(notes, 0)}, QStringLiteral("412.3"), 1);
    state.replaceItems({windowItem(notes, 0), windowItem(mail, 3)});
    EXPECT_EQ(*state.selectedID(), "412.3");
    state.replaceItems({windowItem(notes, 0), windowItem(mail, 7), windowItem(mail, 5)});
    EXPECT_EQ(*state.selectedID(), "412.7");
    state.replaceItems({windowItem(notes, 0), windowItem(notes, 1)});
    EXPECT_EQ(*state.selectedID(), "500.0");
    SwitcherState opened({{mail, std::nullopt}}, QStringLiteral("412"), 1);
    opened.replaceItems({windowItem(mail, 2)});
    EXPECT_EQ(*opened.selectedID(), "412.2");
}

TEST(SwitcherState, RemoveSelectsWhatTakesItsPlace)
{
    const SwitcherApp a = app(1, "A");
    const SwitcherApp b = app(2, "B");
    SwitcherState state({windowItem(a, 0), windowItem(a, 1), windowItem(b, 0)}, QStringLiteral("2.0"), std::nullopt);
    state.remove(QStringLiteral("2.0"));
    EXPECT_EQ(*state.selectedID(), "1.1");
    state.remove(QStringLiteral("9.0"));
    EXPECT_EQ(state.items().size(), 2);
    state.select(QStringLiteral("1.0"));
    state.removeApp(1);
    EXPECT_TRUE(state.items().isEmpty());
    EXPECT_FALSE(state.selectedID());
}

TEST(SwitcherKeyMeaning, FirstKeysActLaterOnesFilter)
{
    using Kind = SwitcherKeyMeaning::Kind;
    struct Case {
        std::optional<QString> character;
        bool empty;
        SwitcherKeyMeaning meaning;
    };
    const QList<Case> cases{
        {QStringLiteral("Q"), true, {Kind::quitApp, {}}},
        {QStringLiteral("w"), true, {Kind::closeWindow, {}}},
        {QStringLiteral("q"), false, {Kind::text, QStringLiteral("q")}},
        {QStringLiteral(" "), true, {Kind::ignore, {}}},
        {QStringLiteral(" "), false, {Kind::text, QStringLiteral(" ")}},
        {QStringLiteral("\t"), false, {Kind::ignore, {}}},
        {QStringLiteral("ab"), false, {Kind::ignore, {}}},
        {std::nullopt, true, {Kind::ignore, {}}},
        {QStringLiteral("é"), true, {Kind::text, QStringLiteral("é")}},
    };
    for (const Case& each : cases)
        EXPECT_EQ(SwitcherKeyMeaning::of(each.character, each.empty), each.meaning)
            << each.character.value_or(QStringLiteral("none")).toStdString();
}

TEST(SwitcherItem, AccessibilityLabels)
{
    EXPECT_EQ((SwitcherItem{app(1, "Mail"), std::nullopt}.accessibilityLabel()), "Mail");
    EXPECT_EQ((SwitcherItem{app(1, "Mail"), window(1, 0, "Inbox")}.accessibilityLabel()), "Mail, Inbox");
    EXPECT_EQ((SwitcherItem{app(1, "Mail"), window(1, 0, "Mail")}.accessibilityLabel()), "Mail");
    EXPECT_EQ((SwitcherItem{app(1, "Viewer", true), window(1, 0, "Report", true)}.accessibilityLabel()),
              "Viewer, Report, minimised, hidden");
}
