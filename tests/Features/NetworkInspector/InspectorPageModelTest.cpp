#include "Features/NetworkInspector/Traffic/ExchangeCells.h"
#include "Features/NetworkInspector/InspectorPageModel.h"

#include <gtest/gtest.h>

#include <QTimeZone>

using namespace Features::NetworkInspector;
using Tone = ExchangeCells::Tone;
using Action = InspectorPageModel::MenuItem::Action;

namespace {

CapturedExchange pageExchange(const QString& host, qint64 second)
{
    CapturedExchange e;
    e.id = QUuid::createUuid();
    e.startedAt = QDateTime::fromSecsSinceEpoch(1'700'000'000 + second, QTimeZone::utc());
    e.method = "GET";
    e.host = host;
    e.url = "http://" + host + "/";
    return e;
}

} // namespace

TEST(ExchangeCells, StatusColoursAndWords)
{
    const struct {
        CapturedExchange::Outcome outcome;
        std::optional<qint64> code;
        ExchangeCells::Cell cell;
    } cases[] = {
        {CapturedExchange::Outcome::completed(), 199, {"199", Tone::bad, false}},
        {CapturedExchange::Outcome::completed(), 200, {"200", Tone::good, false}},
        {CapturedExchange::Outcome::completed(), 299, {"299", Tone::good, false}},
        {CapturedExchange::Outcome::completed(), 300, {"300", Tone::secondary, false}},
        {CapturedExchange::Outcome::completed(), 399, {"399", Tone::secondary, false}},
        {CapturedExchange::Outcome::completed(), 400, {"400", Tone::warning, false}},
        {CapturedExchange::Outcome::completed(), 499, {"499", Tone::warning, false}},
        {CapturedExchange::Outcome::completed(), 500, {"500", Tone::bad, false}},
        {CapturedExchange::Outcome::completed(), std::nullopt, {"…", Tone::tertiary, false}},
        {CapturedExchange::Outcome::failed("x"), 200, {"failed", Tone::warning, true}},
        {CapturedExchange::Outcome::blocked("x"), std::nullopt, {"blocked", Tone::blocked, true}},
        {CapturedExchange::Outcome::tunnelled(), std::nullopt, {"tunnel", Tone::tertiary, true}},
    };
    for (const auto& tried : cases) {
        CapturedExchange e;
        e.outcome = tried.outcome;
        e.statusCode = tried.code;
        EXPECT_EQ(ExchangeCells::status(e), tried.cell) << tried.cell.text.toStdString();
    }
}

TEST(ExchangeCells, DurationsSizesAndMilliseconds)
{
    const struct {
        CapturedExchange::Outcome outcome;
        std::optional<double> seconds;
        const char* text;
        Tone tone;
    } cases[] = {
        {CapturedExchange::Outcome::completed(), 0.0004, "0 ms", Tone::secondary},
        {CapturedExchange::Outcome::completed(), 0.9994, "999 ms", Tone::secondary},
        {CapturedExchange::Outcome::completed(), 1.0, "1.00 s", Tone::secondary},
        {CapturedExchange::Outcome::completed(), 2.0, "2.00 s", Tone::secondary},
        {CapturedExchange::Outcome::completed(), 2.01, "2.01 s", Tone::warning},
        {CapturedExchange::Outcome::tunnelled(), 60.0, "60.00 s", Tone::secondary},
        {CapturedExchange::Outcome::blocked("r"), 0.5, "—", Tone::secondary},
        {CapturedExchange::Outcome::completed(), std::nullopt, "—", Tone::secondary},
    };
    for (const auto& tried : cases) {
        CapturedExchange e;
        e.outcome = tried.outcome;
        e.duration = tried.seconds;
        const auto cell = ExchangeCells::duration(e);
        EXPECT_EQ(cell.text, QString::fromUtf8(tried.text));
        EXPECT_EQ(cell.tone, tried.tone) << tried.text;
    }

    CapturedExchange tunnel;
    tunnel.outcome = CapturedExchange::Outcome::tunnelled();
    tunnel.tunnelBytesUp = 1000;
    tunnel.tunnelBytesDown = 500;
    tunnel.responseBody.totalBytes = 999'999;
    EXPECT_EQ(ExchangeCells::size(tunnel), "1.5 KB");

    const struct {
        double seconds;
        const char* text;
    } times[] = {{-1, "<1 ms"}, {0.0004, "<1 ms"}, {0.0042, "4.2 ms"}, {0.01, "10 ms"},
                 {0.25, "250 ms"}, {0.9996, "1000 ms"}, {1.5, "1.50 s"}, {1.234, "1.23 s"}};
    for (const auto& tried : times)
        EXPECT_EQ(ExchangeCells::milliseconds(tried.seconds), QString::fromUtf8(tried.text)) << tried.seconds;
}

TEST(ExchangeCells, WhatCanBeSentAgain)
{
    const struct {
        const char* method;
        CapturedExchange::Outcome outcome;
        CapturedBody body;
        bool replay;
    } cases[] = {
        {"GET", CapturedExchange::Outcome::completed(), {}, true},
        {"POST", CapturedExchange::Outcome::failed("reset"), {"abc", 3, BodyKind::text}, true},
        {"POST", CapturedExchange::Outcome::completed(), {"ab", 3, BodyKind::text}, false},
        {"GET", CapturedExchange::Outcome::blocked("r"), {}, false},
        {"CONNECT", CapturedExchange::Outcome::tunnelled(), {}, false},
        {"CONNECT", CapturedExchange::Outcome::failed("refused"), {}, false},
    };
    for (const auto& tried : cases) {
        CapturedExchange e;
        e.method = tried.method;
        e.outcome = tried.outcome;
        e.requestBody = tried.body;
        EXPECT_EQ(ExchangeCells::canReplay(e), tried.replay) << tried.method;
    }
}

TEST(InspectorPageModel, RowMenuForNoneOneTwoAndThree)
{
    auto withApp = pageExchange("a.test", 1);
    withApp.processName = "curl";
    auto blocked = pageExchange("b.test", 2);
    blocked.outcome = CapturedExchange::Outcome::blocked("b.test");
    const auto third = pageExchange("c.test", 3);
    const QList<CapturedExchange> store{withApp, blocked, third};

    EXPECT_TRUE(InspectorPageModel::rowMenu(store, {}, true).isEmpty());
    EXPECT_TRUE(InspectorPageModel::rowMenu(store, {QUuid::createUuid()}, true).isEmpty());
    EXPECT_EQ(InspectorPageModel::rowMenu(store, {withApp.id}, true),
              (QList<InspectorPageModel::MenuItem>{{Action::copyUrl, "Copy URL", true},
                                                   {Action::copyCurl, "Copy as cURL", true},
                                                   {Action::replay, "Replay", true},
                                                   {Action::separator, "", true},
                                                   {Action::showOnly, "Show Only a.test", true},
                                                   {Action::block, "Block a.test", true},
                                                   {Action::blockForApp, "Block a.test for curl", true},
                                                   {Action::exportChosen, "Export…", true}}));
    const auto stopped = InspectorPageModel::rowMenu(store, {blocked.id}, false);
    ASSERT_EQ(stopped.size(), 7) << "one Block item without a process name";
    EXPECT_FALSE(stopped[2].enabled) << "no replay of a blocked request";
    EXPECT_FALSE(stopped[5].enabled) << "no rules while the proxy is stopped";
    EXPECT_EQ(InspectorPageModel::rowMenu(store, {third.id, blocked.id}, true),
              (QList<InspectorPageModel::MenuItem>{{Action::compare, "Compare", true},
                                                   {Action::exportChosen, "Export 2 Requests…", true}}));
    EXPECT_EQ(InspectorPageModel::rowMenu(store, {third.id, blocked.id, withApp.id}, true),
              (QList<InspectorPageModel::MenuItem>{{Action::exportChosen, "Export 3 Requests…", true}}));
}

TEST(InspectorPageModel, PairsTheEarlierOnTheLeft)
{
    const auto early = pageExchange("a", 1);
    const auto late = pageExchange("b", 5);
    auto sameTime = pageExchange("c", 5);
    EXPECT_EQ(InspectorPageModel::pair({late, early}), (InspectorPageModel::Pair{early.id, late.id}));
    EXPECT_EQ(InspectorPageModel::pair({sameTime, late}), (InspectorPageModel::Pair{sameTime.id, late.id}));
    EXPECT_EQ(InspectorPageModel::pair({early}), std::nullopt);
    EXPECT_EQ(InspectorPageModel::pair({early, late, sameTime}), std::nullopt);
}

TEST(InspectorPageModel, RoutingBannersAndNames)
{
    using Pointing = SystemProxy::Pointing;
    const auto here = InspectorPageModel::routing(Pointing{Pointing::Kind::here, {}}, false);
    EXPECT_EQ(here.title, "Stop Using Tessary for this computer");
    EXPECT_TRUE(here.enabled) << "also while the proxy is stopped";
    EXPECT_FALSE(here.turnsOn);
    for (const auto kind : {Pointing::Kind::notConfigured, Pointing::Kind::configuredButOff, Pointing::Kind::elsewhere}) {
        const auto stopped = InspectorPageModel::routing(Pointing{kind, "p:1"}, false);
        EXPECT_EQ(stopped.title, "Use Tessary for this computer");
        EXPECT_FALSE(stopped.enabled);
        EXPECT_EQ(stopped.tooltip, "Start the proxy first.");
        EXPECT_TRUE(InspectorPageModel::routing(Pointing{kind, "p:1"}, true).enabled);
    }
    EXPECT_EQ(InspectorPageModel::routingAdvice(Pointing{Pointing::Kind::configuredButOff, {}}, "127.0.0.1:8888"),
              "This computer is set to 127.0.0.1:8888 but the proxy is switched off in the desktop's Settings, so "
              "nothing is being sent to it.");
    EXPECT_EQ(InspectorPageModel::routingAdvice(Pointing{Pointing::Kind::elsewhere, "proxy.lan:3128"}, "x"),
              "This computer is currently using a different proxy, proxy.lan:3128.");

    EXPECT_EQ(InspectorPageModel::rulesBanner(0), std::nullopt);
    EXPECT_EQ(InspectorPageModel::rulesBanner(1), "1 block rule on. Rules end when the proxy stops.");
    EXPECT_EQ(InspectorPageModel::rulesBanner(3), "3 block rules on. Rules end when the proxy stops.");
    EXPECT_EQ(InspectorPageModel::captureFileName(QDateTime(QDate(2025, 3, 9), QTime(14, 15, 3, 600), QTimeZone::utc())),
              "Tessary capture 2025-03-09T141503.json");
}
