#include "Features/NetworkInspector/Traffic/CaptureFile.h"
#include "Features/NetworkInspector/InspectorPageModel.h"
#include "Features/NetworkInspector/Proxy/InspectorSurroundings.h"
#include "Features/NetworkInspector/NetworkInspectorService.h"
#include "Features/NetworkInspector/UI/BlockRulesView.h"
#include "Features/NetworkInspector/UI/ComparisonView.h"
#include "Features/NetworkInspector/UI/ExchangeDetailView.h"
#include "Features/NetworkInspector/UI/ExchangeTableModel.h"
#include "Features/NetworkInspector/UI/InspectorSettingsView.h"
#include "Features/NetworkInspector/UI/JsonTreeView.h"
#include "Features/NetworkInspector/UI/NetworkInspectorPage.h"
#include "Features/NetworkInspector/UI/RequestEditorView.h"
#include "Features/NetworkInspector/UI/TimingView.h"
#include "Features/NetworkInspector/UI/TrafficStatisticsView.h"
#include "Base/Text/JsonFormatter.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Network/Proxy/LinuxProxySockets.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Support/Eventually.h"
#include "Support/FakeFilePicker.h"
#include "Support/LoopbackOrigin.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTableView>
#include <QTimeZone>

using namespace Features::NetworkInspector;

namespace {

// The service over loopback sockets and a fake desktop proxy, the page over it.
struct InspectorPageRig : InspectorSurroundings {
    Platform::Linux::LinuxProxySockets sockets;
    Platform::Linux::LinuxSocketTable table;
    NetworkInspectorService service{{sockets, table, {}, rules, systemProxy}};
    Platform::Fake::FakePasteboard pasteboard;
    FakeFilePicker files;

    // Opens a capture file of these exchanges, as the page's Open Capture does.
    bool load(const QList<CapturedExchange>& exchanges)
    {
        const QString path = folder.filePath(QStringLiteral("capture.json"));
        QFile file(path);
        const auto bytes = CaptureFile::encode(exchanges);
        if (!bytes || !file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size())
            return false;
        file.close();
        service.openCapture(path);
        return eventually([&] { return service.openedCapture().has_value(); });
    }
};

CapturedExchange inspectorExchange(int second, const QString& host, std::optional<qint64> code)
{
    CapturedExchange e;
    e.id = QUuid::createUuid();
    e.startedAt = QDateTime::fromSecsSinceEpoch(1'800'000'000 + second, QTimeZone::utc());
    e.method = QStringLiteral("GET");
    e.scheme = QStringLiteral("http");
    e.host = host;
    e.path = QStringLiteral("/api/items?page=2");
    e.url = QStringLiteral("http://") + host + e.path;
    e.statusCode = code;
    e.duration = 0.25 + second / 10.0;
    e.processName = QStringLiteral("firefox-esr");
    e.requestHeaders.insert(QStringLiteral("Accept"), QStringLiteral("application/json"));
    e.requestHeaders.insert(QStringLiteral("Cookie"), QStringLiteral("session=abc"));
    e.responseHeaders.insert(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
    e.responseBody = CapturedBody::make(R"({"items":[{"id":1,"name":"first"}],"next":null})",
                                        QStringLiteral("application/json"), std::nullopt, 131072);
    e.timing = ExchangeTiming{{{ExchangeTiming::Phase::resolve, 0, 0.0002},
                               {ExchangeTiming::Phase::connect, 0.0002, 0.02},
                               {ExchangeTiming::Phase::send, 0.0202, 0.001},
                               {ExchangeTiming::Phase::wait, 0.0212, 0.2},
                               {ExchangeTiming::Phase::receive, 0.2212, 0.0288}},
                              0.25};
    return e;
}

bool inspectorShows(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) < 12 && std::abs(pixel.green() - colour.green()) < 12
                && std::abs(pixel.blue() - colour.blue()) < 12)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(NetworkInspectorPage, GuideUntilTrafficThenNewestFirst)
{
    InspectorPageRig rig;
    NetworkInspectorPage page(rig.service, rig.pasteboard, rig.files);
    EXPECT_TRUE(page.showsGuide());
    EXPECT_EQ(page.model().guideSteps()[0].title, "Start the proxy");
    EXPECT_EQ(page.model().guideSteps()[1].detail,
              "Nothing is routed here yet. Use the button below, or point one app at 127.0.0.1:8888 yourself.");
    EXPECT_EQ(page.model().curlExample(), "curl -x http://127.0.0.1:8888 http://example.com/");

    const auto older = inspectorExchange(1, QStringLiteral("old.test"), 200);
    const auto newer = inspectorExchange(2, QStringLiteral("new.test"), 404);
    ASSERT_TRUE(rig.load({older, newer}));
    EXPECT_FALSE(page.showsGuide());
    auto* rows = static_cast<ExchangeTableModel*>(page.table()->model());
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Warning);
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->idAt(0), newer.id) << "the newest on top";
    EXPECT_EQ(rows->data(rows->index(0, ExchangeTableModel::status), Qt::DisplayRole), "404");
    EXPECT_EQ(page.windowTitle(), "2 shown");
    EXPECT_EQ(page.model().headerCount(), "2 in this file");

    // A filter that keeps nothing empties the table, not back to the guide.
    page.model().setQuery(QStringLiteral("host:nowhere"));
    EXPECT_EQ(rows->rowCount(), 0);
    EXPECT_FALSE(page.showsGuide());
    EXPECT_EQ(page.windowTitle(), "0 shown");
    page.model().setQuery(QString());

    // Back to live: the file's exchanges go, the selection with them.
    page.table()->selectRow(0);
    EXPECT_EQ(page.model().detail(), InspectorPageModel::Detail::one);
    page.model().backToLive();
    EXPECT_TRUE(page.model().selection().isEmpty());
    EXPECT_TRUE(page.showsGuide());
}

TEST(NetworkInspectorPage, RowsArriveAtTheTopWithoutAReset)
{
    InspectorPageRig rig;
    QList<CapturedExchange> traffic;
    for (int i = 0; i < 3; ++i)
        traffic.append(inspectorExchange(i, QStringLiteral("h%1.test").arg(i), 200));
    ASSERT_TRUE(rig.load(traffic));
    InspectorPageModel model(rig.service);
    ExchangeTableModel rows(model);
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    // A replay records a new exchange; closing the capture first lets it in.
    rig.service.closeCapture();
    EXPECT_EQ(resets.size(), 1) << "the store was emptied";
    CapturedExchange again = traffic[0];
    again.url = QStringLiteral("http://127.0.0.1:9/");
    rig.service.replay(again);
    rig.service.replay(again);
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(inserted.size(), 2);
    EXPECT_EQ(rows.idAt(0), rig.service.store().exchanges.last().id) << "the newest on top";
    EXPECT_EQ(resets.size(), 1) << "a new exchange is inserted, not reset";
}

// While the proxy runs, a burst of rows is painted about once a frame, not
// once each, and the held table paints with all of them at the frame's end.
TEST(NetworkInspectorPage, LiveChangesArePaintedOncePerFrame)
{
    InspectorPageRig rig;
    LoopbackOrigin origin;
    rig.service.setConfiguration({0, 500, 131072});
    rig.service.start();
    ASSERT_TRUE(eventually([&] { return rig.service.isRunning(); }));
    ASSERT_TRUE(rig.load({inspectorExchange(1, QStringLiteral("a.test"), 404), inspectorExchange(2, QStringLiteral("b.test"), 404)}));
    NetworkInspectorPage page(rig.service, rig.pasteboard, rig.files);
    page.resize(900, 600);
    page.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(page.table()->isVisible());

    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    page.table()->viewport()->installEventFilter(&counter);
    // Each replay is a row on top at once, and its answer changes that row a moment later.
    CapturedExchange again = rig.service.store().exchanges.first();
    again.url = QStringLiteral("http://127.0.0.1:%1/").arg(origin.port());
    QElapsedTimer burst;
    burst.start();
    constexpr int changes = 40;
    for (int i = 0; i < changes; ++i) {
        rig.service.replay(again);
        QCoreApplication::processEvents();
    }
    EXPECT_LE(counter.paints, burst.elapsed() / 16 + 3) << "of " << changes << " rows";
    EXPECT_EQ(page.table()->model()->rowCount(), changes + 2);

    ASSERT_TRUE(eventually([&] { return rig.service.store().exchanges.last().statusCode == 200; }));
    EXPECT_TRUE(eventually([&] { return page.table()->updatesEnabled(); }));
    // The last answers reach the table at its next paced frame.
    EXPECT_TRUE(eventually([&] { return inspectorShows(page.table()->grab().toImage(), QColor(0x34, 0xc7, 0x59)); }))
        << "the answered rows are drawn";
}

// With a query set, the rows it keeps follow exchanges added, changed where
// they stand and dropped past the limit, as filtering afresh would.
TEST(InspectorPageModel, KeptRowsFollowTheStoreAsFilteringAfreshWould)
{
    InspectorPageRig rig;
    rig.service.setConfiguration({0, 3, 131072});
    InspectorPageModel model(rig.service);
    model.setQuery(QStringLiteral("is:failed method:get"));
    const auto afresh = [&] {
        QList<qsizetype> kept = TrafficFilter{model.filter().query}.matchingPositions(rig.service.store().exchanges);
        std::reverse(kept.begin(), kept.end());
        return kept;
    };
    CapturedExchange refused = inspectorExchange(1, QStringLiteral("127.0.0.1"), std::nullopt);
    refused.url = QStringLiteral("http://127.0.0.1:9/");
    for (int i = 0; i < 5; ++i) {
        rig.service.replay(refused);
        EXPECT_EQ(model.shownPositions(), afresh()) << "added " << i;
        ASSERT_TRUE(eventually([&] {
            return rig.service.store().exchanges.last().outcome.kind == CapturedExchange::Outcome::Kind::failed;
        }));
        EXPECT_EQ(model.shownPositions(), afresh()) << "failed " << i;
    }
    EXPECT_EQ(model.shownPositions(), (QList<qsizetype>{2, 1, 0}));
    model.setQuery(QStringLiteral("-is:failed"));
    EXPECT_TRUE(model.shownPositions().isEmpty());
}

TEST(ExchangeDetailView, OverviewNoticesSizesAndReplay)
{
    auto cut = inspectorExchange(1, QStringLiteral("a.test"), 200);
    cut.requestBody = {QByteArray(512, 'a'), 3000, BodyKind::text};
    EXPECT_EQ(ExchangeDetailView::sizeText(cut.requestBody), "3.0 KB, kept 512 B");
    EXPECT_EQ(ExchangeDetailView::sizeText(CapturedBody()), "empty");
    EXPECT_EQ(ExchangeDetailView::notice(cut), std::nullopt);

    auto blocked = cut;
    blocked.outcome = CapturedExchange::Outcome::blocked(QStringLiteral("Matched ads.test"));
    EXPECT_EQ(ExchangeDetailView::notice(blocked)->second,
              "Matched ads.test. The request never left this computer. Remove the rule from Block Rules to let it "
              "through.");

    InspectorPageRig rig;
    ExchangeDetailView view(rig.service, rig.pasteboard);
    view.show(cut);
    auto* replay = view.findChildren<QPushButton*>().at(2);
    EXPECT_FALSE(replay->isEnabled());
    EXPECT_EQ(replay->toolTip(),
              "The body was longer than the capture limit, so the request cannot be repeated exactly.");
    auto* copyCurl = view.findChildren<QPushButton*>().at(1);
    EXPECT_EQ(copyCurl->toolTip(), "This request carries an authorization header. The command will contain it.");
    copyCurl->click();
    EXPECT_TRUE(rig.pasteboard.text()->startsWith("curl 'http://a.test/api/items?page=2'"));
    EXPECT_EQ(rig.pasteboard.data(QStringLiteral("x-kde-passwordManagerHint")), "secret") << "kept out of histories";

    // Shown again as it was, as with every change the page hears of, the pane
    // stays; an exchange that changed is built again.
    auto* scroll = view.findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(scroll, nullptr);
    const QPointer<QWidget> built = scroll->widget();
    view.show(cut);
    EXPECT_EQ(scroll->widget(), built.data());
    auto answered = cut;
    answered.statusCode = 404;
    view.show(answered);
    EXPECT_TRUE(built.isNull());
    EXPECT_NE(scroll->widget(), nullptr);
}

TEST(TimingView, MessagesAndBars)
{
    CapturedExchange e;
    EXPECT_EQ(TimingView::message(e), "Still in progress.");
    e.duration = 1;
    EXPECT_EQ(TimingView::message(e), "No timing was recorded for this request.");
    e.isReplay = true;
    e.duration.reset();
    EXPECT_TRUE(TimingView::message(e)->startsWith("A replay is sent directly"));
    e.timing = ExchangeTiming{{{ExchangeTiming::Phase::send, 0, 1}}, 0};
    EXPECT_TRUE(TimingView::message(e).has_value()) << "a total of 0 draws no bars";
    e.timing->total = 2;
    EXPECT_EQ(TimingView::message(e), std::nullopt);

    const ExchangeTiming::Segment tiny{ExchangeTiming::Phase::resolve, 1.0, 0.0002};
    EXPECT_EQ(TimingView::bar(tiny, 2.0, 200), (std::pair<double, double>{100, 2}));
    const ExchangeTiming::Segment half{ExchangeTiming::Phase::wait, 0.5, 1.0};
    EXPECT_EQ(TimingView::bar(half, 2.0, 200), (std::pair<double, double>{50, 100}));
}

TEST(NetworkInspectorScreenshots, GuideTrafficAndTiming)
{
    InspectorPageRig rig;
    NetworkInspectorPage page(rig.service, rig.pasteboard, rig.files);
    shownPicture(page, {980, 620}, QStringLiteral("network-inspector-guide.png"));

    QList<CapturedExchange> traffic;
    for (int i = 0; i < 6; ++i)
        traffic.append(inspectorExchange(i, QStringLiteral("api%1.example.com").arg(i % 3), i == 4 ? 503 : 200));
    auto failed = inspectorExchange(7, QStringLiteral("down.test"), std::nullopt);
    failed.outcome = CapturedExchange::Outcome::failed(QStringLiteral("The connection was refused."));
    traffic.append(failed);
    ASSERT_TRUE(rig.load(traffic));
    page.table()->selectRow(1);
    const QImage overview = shownPicture(page, {980, 620}, QStringLiteral("network-inspector-traffic.png"));
    EXPECT_TRUE(inspectorShows(overview, QColor(0xff, 0x3b, 0x30))) << "the failure insight's red dot";

    TimingView timing(traffic[2]);
    const QImage bars = shownPicture(timing, {360, 260}, QStringLiteral("network-inspector-timing.png"));
    EXPECT_TRUE(inspectorShows(bars, QColor(0x00, 0x7a, 0xff))) << "the download bar";
    EXPECT_TRUE(inspectorShows(bars, QColor(0x34, 0xc7, 0x59))) << "the waiting bar";
}

TEST(RequestEditorView, ProblemsKeepTheDraftFromGoingOut)
{
    auto get = inspectorExchange(1, QStringLiteral("a.test"), 200);
    std::optional<RequestDraft> sent;
    int cancelled = 0;
    RequestEditorView editor(
        RequestDraft(get), [&](const RequestDraft& draft) { sent = draft; }, [&] { ++cancelled; });
    EXPECT_TRUE(editor.sendButton()->isEnabled());
    EXPECT_TRUE(editor.bottomText().startsWith("Sent directly, not through the proxy"));

    const struct {
        std::function<void()> change;
        const char* problem;
        std::function<void()> mend;
    } cases[] = {
        {[&] { editor.methodField()->setText(QString()); }, "The method is not valid.",
         [&] { editor.methodField()->setText(QStringLiteral("PATCH")); }},
        {[&] { editor.urlField()->setText(QStringLiteral("ftp://a.test/")); },
         "The URL needs to be an http or https address.",
         [&] { editor.urlField()->setText(QStringLiteral("http://a.test/edited")); }},
        {[&] { editor.headersField()->setPlainText(QStringLiteral("Accept: */*\nno colon here")); },
         "Each header needs to be written as Name: value.",
         [&] { editor.headersField()->setPlainText(QStringLiteral("Accept: */*")); }},
    };
    for (const auto& c : cases) {
        c.change();
        EXPECT_EQ(editor.bottomText(), c.problem);
        EXPECT_FALSE(editor.sendButton()->isEnabled());
        editor.accept(); // what Return does
        EXPECT_FALSE(sent.has_value()) << c.problem;
        c.mend();
        EXPECT_TRUE(editor.sendButton()->isEnabled()) << c.problem;
    }
    editor.bodyField()->setPlainText(QStringLiteral("not { json"));
    EXPECT_TRUE(editor.sendButton()->isEnabled()) << "a body is never a problem";
    editor.sendButton()->click();
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->method, "PATCH");
    EXPECT_EQ(sent->url, "http://a.test/edited");
    EXPECT_EQ(sent->body, "not { json");
    editor.reject();
    EXPECT_EQ(cancelled, 1);
}

TEST(ExchangeDetailView, EditAndReplayOnlyWhereTheRequestCanBeRebuilt)
{
    auto plain = inspectorExchange(1, QStringLiteral("a.test"), 200);
    auto image = plain;
    image.requestBody = {QByteArray(16, 'x'), 16, BodyKind::image};
    auto cut = plain;
    cut.requestBody = {QByteArray(8, 'a'), 3000, BodyKind::text};
    auto tunnel = plain;
    tunnel.method = QStringLiteral("CONNECT");
    tunnel.outcome = CapturedExchange::Outcome::tunnelled();
    auto failedConnect = tunnel;
    failedConnect.outcome = CapturedExchange::Outcome::failed(QStringLiteral("refused"));
    const std::pair<const CapturedExchange*, bool> cases[] = {
        {&plain, true}, {&image, false}, {&cut, false}, {&tunnel, false}, {&failedConnect, false}};
    for (const auto& [exchange, editable] : cases)
        EXPECT_EQ(ExchangeDetailView::canEdit(*exchange), editable) << exchange->method.toStdString();

    // An edited send records a new row and opens it beside the original.
    InspectorPageRig rig;
    plain.url = QStringLiteral("http://127.0.0.1:9/");
    ASSERT_TRUE(rig.load({plain}));
    rig.service.closeCapture();
    rig.service.replay(plain);
    ASSERT_EQ(rig.service.store().exchanges.size(), 1);
    NetworkInspectorPage page(rig.service, rig.pasteboard, rig.files);
    page.table()->selectRow(0);
    ExchangeDetailView& detail = *page.detailView();
    ASSERT_TRUE(detail.editButton()->isEnabled());
    detail.editAndReplay();
    ASSERT_NE(detail.editor(), nullptr);
    detail.editor()->methodField()->setText(QStringLiteral("DELETE"));
    detail.editor()->accept();
    ASSERT_EQ(rig.service.store().exchanges.size(), 2);
    const auto pair = page.model().comparing();
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->left, rig.service.store().exchanges[0].id);
    EXPECT_EQ(pair->right, rig.service.store().exchanges[1].id);
    EXPECT_EQ(rig.service.store().exchanges[1].method, "DELETE");
    ASSERT_NE(page.comparison(), nullptr);
    page.comparison()->accept();
    EXPECT_FALSE(page.model().comparing().has_value()) << "Done ends the comparison";
}

TEST(ComparisonView, FollowsTheStoreAndMarksDifferences)
{
    InspectorPageRig rig;
    auto earlier = inspectorExchange(1, QStringLiteral("a.test"), 200);
    auto later = earlier;
    later.id = QUuid::createUuid();
    later.startedAt = earlier.startedAt.addSecs(5);
    later.isReplay = true;
    later.duration = 0.75;
    later.path.clear();
    later.requestHeaders.insert(QStringLiteral("X-Trace"), QStringLiteral("1"));
    later.responseBody = CapturedBody::make(R"({"items":[{"id":2,"name":"first"}],"next":null})",
                                            QStringLiteral("application/json"), std::nullopt, 131072);
    ASSERT_TRUE(rig.load({earlier, later}));
    int closed = 0;
    ComparisonView view(rig.service, earlier.id, later.id, [&] { ++closed; });

    view.setDifferencesOnly(true);
    EXPECT_EQ(view.shownRows(), QStringList{"* Duration | 350 ms | 750 ms"});
    view.setPart(ComparisonView::Part::requestHeaders);
    EXPECT_EQ(view.shownRows(), QStringList{"* x-trace | — | 1"}) << "a header only on the later one";
    view.setPart(ComparisonView::Part::requestBody);
    EXPECT_EQ(view.message(), "Both are empty.");
    view.setPart(ComparisonView::Part::responseBody);
    ASSERT_EQ(view.shownRows().size(), 2) << view.shownRows().join('\n').toStdString();
    EXPECT_TRUE(view.shownRows()[0].startsWith('-') && view.shownRows()[0].contains("\"id\": 1"));
    EXPECT_TRUE(view.shownRows()[1].startsWith('+') && view.shownRows()[1].contains("\"id\": 2"));
    view.setPart(ComparisonView::Part::responseHeaders);
    EXPECT_EQ(view.message(), "No differences.");

    EXPECT_EQ(ComparisonView::heading(later, QStringLiteral("Later")).first, "Later, replay");
    EXPECT_TRUE(ComparisonView::heading(later, QStringLiteral("Later")).second.endsWith("  GET /"));

    rig.service.closeCapture();
    EXPECT_EQ(view.message(), "One of the two requests has been cleared.");
    view.accept();
    EXPECT_EQ(closed, 1);
}

// The sheet redraws when one of its two is answered or trimmed past the
// limit, not for the rest of the traffic.
TEST(ComparisonView, FollowsItsPairsAnswersAndTrims)
{
    InspectorPageRig rig;
    rig.service.setConfiguration({0, 3, 131072});
    CapturedExchange refused = inspectorExchange(1, QStringLiteral("127.0.0.1"), std::nullopt);
    refused.url = QStringLiteral("http://127.0.0.1:9/");
    rig.service.replay(refused);
    rig.service.replay(refused);
    const auto& exchanges = rig.service.store().exchanges;
    ComparisonView view(rig.service, exchanges[0].id, exchanges[1].id, [] {});
    const auto status = [&] {
        const QStringList rows = view.shownRows().filter(QStringLiteral("Status |"));
        return rows.value(0);
    };
    const auto drawn = [&] { return view.findChild<QScrollArea*>()->widget(); };
    EXPECT_EQ(status(), "  Status | Pending | Pending");
    ASSERT_TRUE(eventually([&] { return status().count(QStringLiteral("Failed: ")) == 2; })) << status().toStdString();

    QPointer<QWidget> before = drawn();
    rig.service.replay(refused);
    ASSERT_TRUE(eventually([&] { return exchanges.last().outcome.kind == CapturedExchange::Outcome::Kind::failed; }));
    EXPECT_EQ(drawn(), before.data()) << "another exchange, added and answered, leaves the sheet as it was";
    EXPECT_FALSE(view.message().has_value());

    rig.service.replay(refused);
    EXPECT_EQ(view.message(), "One of the two requests has been cleared.") << "the earlier went past the limit";
}

TEST(TrafficStatisticsView, FiguresListsAndFilters)
{
    TrafficStatistics empty;
    EXPECT_EQ(TrafficStatisticsView::figures(empty),
              (QList<std::pair<QString, QString>>{{"Requests", "0"}, {"Per minute", "0.0"}, {"Sent", "0 B"}, {"Received", "0 B"}}));
    EXPECT_TRUE(TrafficStatisticsView::lists(empty).isEmpty());
    EXPECT_EQ(TrafficStatisticsView::footer(500),
              "Counted over what is in the list now, which holds the most recent 500 requests.");

    TrafficStatistics stats;
    stats.topDomains = {{QStringLiteral("api"), 4}};
    stats.topApps = {{QStringLiteral("curl"), 2}};
    stats.slowest = {{QStringLiteral("GET a.test/x"), 0.0004, QStringLiteral("host:a.test")},
                     {QStringLiteral("GET b.test/y"), 2.5, QStringLiteral("host:b.test")}};
    for (int i = 0; i < 12; ++i)
        stats.failures.append({QStringLiteral("GET f%1.test/").arg(i), 3, QStringLiteral("HTTP 502"), {}, QStringLiteral("host:f%1.test").arg(i)});
    const auto lists = TrafficStatisticsView::lists(stats);
    ASSERT_EQ(lists.size(), 4);
    EXPECT_EQ(lists[0].rows[0], (TrafficStatisticsView::Row{"api", "4", QStringLiteral("host:api")}));
    EXPECT_EQ(lists[1].rows[0].filter, std::nullopt) << "app rows do nothing";
    EXPECT_EQ(lists[2].rows[0].value, "<1 ms");
    EXPECT_EQ(lists[2].rows[1].value, "2.50 s");
    EXPECT_EQ(lists[3].title, "Failures by endpoint");
    EXPECT_EQ(lists[3].rows.size(), 8);
    EXPECT_EQ(lists[3].rows[0].value, "3x, HTTP 502");
}

TEST(BlockRulesView, AddsOnlyValidRulesWhileRunning)
{
    InspectorPageRig rig;
    BlockRulesView view(rig.service);
    EXPECT_TRUE(view.showsStoppedNote());
    view.patternField()->setText(QStringLiteral("ads.test"));
    EXPECT_FALSE(view.addButton()->isEnabled()) << "rules apply only while the proxy runs";
    view.patternField()->setText(QStringLiteral("ads.test/banner"));
    EXPECT_TRUE(view.showsPathWarning());
    view.patternField()->setText(QStringLiteral("ads.test"));
    EXPECT_FALSE(view.showsPathWarning());

    EXPECT_EQ(BlockRulesView::draft(QStringLiteral("a.test"), QStringLiteral("   ")).app, std::nullopt);
    EXPECT_EQ(BlockRulesView::draft(QStringLiteral("a.test"), QStringLiteral(" Mail ")).app, " Mail ");

    rig.service.setConfiguration({0, 500, 131072});
    rig.service.start();
    ASSERT_TRUE(eventually([&] { return rig.service.isRunning(); }));
    EXPECT_FALSE(view.showsStoppedNote());
    for (const char* refused : {"   ", "*", "*."}) {
        view.patternField()->setText(QString::fromLatin1(refused));
        EXPECT_FALSE(view.addButton()->isEnabled()) << refused;
    }
    view.patternField()->setText(QStringLiteral("HTTPS://Ads.Test"));
    view.appField()->setText(QStringLiteral(" Mail "));
    ASSERT_TRUE(view.addButton()->isEnabled());
    view.addButton()->click();
    ASSERT_EQ(rig.service.blockRules().size(), 1);
    EXPECT_EQ(rig.service.blockRules()[0].summary(), "ads.test for  Mail ");
    EXPECT_TRUE(view.patternField()->text().isEmpty());
    EXPECT_TRUE(view.appField()->text().isEmpty());

    auto* on = view.findChild<QCheckBox*>();
    ASSERT_NE(on, nullptr);
    on->click();
    EXPECT_TRUE(eventually([&] { return !rig.service.blockRules()[0].isEnabled; })) << "kept, switched off";
    view.findChild<QToolButton*>()->click();
    EXPECT_TRUE(eventually([&] { return rig.service.blockRules().isEmpty(); }));
    rig.service.stop(false);
}

TEST(InspectorSettingsView, CommitsClampAndRefuse)
{
    using Field = InspectorSettingsView::Field;
    const Core::ProxyConfiguration start{8888, 500, 131072};
    const QLocale c(QLocale::c());
    const struct {
        Field field;
        const char* text;
        std::optional<Core::ProxyConfiguration> result;
    } cases[] = {
        {Field::maximumExchanges, "0", Core::ProxyConfiguration{8888, 1, 131072}},
        {Field::maximumBodyBytes, "-5", Core::ProxyConfiguration{8888, 500, 0}},
        {Field::maximumBodyBytes, "16777216", Core::ProxyConfiguration{8888, 500, 16777216}},
        {Field::maximumBodyBytes, "16777217", std::nullopt},
        {Field::port, "70000", std::nullopt},
        {Field::port, "0", Core::ProxyConfiguration{0, 500, 131072}},
        {Field::port, "80a", std::nullopt},
        {Field::maximumExchanges, "", std::nullopt},
    };
    for (const auto& c2 : cases)
        EXPECT_EQ(InspectorSettingsView::committed(start, c2.field, QString::fromLatin1(c2.text), c), c2.result) << c2.text;
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(InspectorSettingsView::shown({18888, 5000, 131072}, Field::port, english), "18888");
    EXPECT_EQ(InspectorSettingsView::shown({18888, 5000, 131072}, Field::maximumExchanges, english), "5,000");
    EXPECT_EQ(InspectorSettingsView::committed(start, Field::maximumExchanges, QStringLiteral("5,000"), english)->maximumExchanges,
              5000);

    InspectorPageRig rig;
    InspectorSettingsView view(rig.service);
    EXPECT_FALSE(view.showsRestart());
    view.field(Field::port)->setText(QStringLiteral("70000"));
    emit view.field(Field::port)->editingFinished();
    EXPECT_EQ(rig.service.configuration().port, 8888);
    EXPECT_EQ(view.field(Field::port)->text(), "8888") << "a refused text gives way";
    view.field(Field::maximumExchanges)->setText(QStringLiteral("0"));
    emit view.field(Field::maximumExchanges)->editingFinished();
    EXPECT_EQ(rig.service.configuration().maximumExchanges, 1);
}

TEST(JsonTreeView, RowsSearchAndCopies)
{
    const auto parsed = Base::JsonFormatter::parse(QStringLiteral(R"({"user":{"id":7,"tags":["a","b"]},"ok":true})"));
    const auto& root = std::get<Base::JsonValue>(parsed);
    InspectorPageRig rig;
    JsonTreeView view(root, rig.pasteboard);
    EXPECT_EQ(view.rows().size(), 6);
    view.collapseAll();
    EXPECT_EQ(view.rows().size(), 2) << "the root's members, closed";
    view.toggle(view.rows()[0]);
    EXPECT_EQ(view.rows().size(), 4);
    EXPECT_FALSE(view.rows()[2].isOpen) << "tags stays closed";

    view.setQuery(QStringLiteral("ZZZ"));
    EXPECT_EQ(view.emptyText(), "Nothing matches.");
    view.setQuery(QStringLiteral("ID"));
    ASSERT_EQ(view.rows().size(), 1);
    EXPECT_EQ(view.rows()[0].label, "user.id");
    view.copyValue(view.rows()[0]);
    EXPECT_EQ(rig.pasteboard.text(), "7");
    EXPECT_EQ(rig.pasteboard.data(QStringLiteral("x-kde-passwordManagerHint")), "secret");
    EXPECT_EQ(view.footer(), "Copied the value of user.id");
    view.setQuery(QString());
    view.copyPath(view.rows()[0]);
    EXPECT_EQ(view.footer(), "Copied user");
    EXPECT_EQ(view.rows().size(), 4) << "searching left the closed paths alone";

    JsonTreeView scalar(Base::JsonValue::number(QStringLiteral("3")), rig.pasteboard);
    EXPECT_EQ(scalar.emptyText(), "Empty");
}

TEST(NetworkInspectorPage, CompareAndPopoversFromTheToolbar)
{
    InspectorPageRig rig;
    const auto a = inspectorExchange(1, QStringLiteral("a.test"), 200);
    const auto b = inspectorExchange(2, QStringLiteral("b.test"), 500);
    ASSERT_TRUE(rig.load({a, b}));
    NetworkInspectorPage page(rig.service, rig.pasteboard, rig.files);
    page.table()->selectRow(0);
    EXPECT_FALSE(page.compareButton()->isEnabled());
    page.table()->selectAll();
    ASSERT_TRUE(page.compareButton()->isEnabled());
    page.compareButton()->click();
    ASSERT_NE(page.comparison(), nullptr);
    EXPECT_EQ(page.model().comparing(), (InspectorPageModel::Pair{a.id, b.id})) << "earlier on the left";
    page.comparison()->reject();
    EXPECT_FALSE(page.model().comparing().has_value());

    page.openStatistics();
    ASSERT_NE(page.popover(), nullptr);
    auto* stats = page.popover()->findChild<TrafficStatisticsView*>();
    ASSERT_NE(stats, nullptr);
    page.openRules();
    EXPECT_NE(page.popover()->findChild<BlockRulesView*>(), nullptr) << "one popover at a time";
    page.openSettings();
    EXPECT_NE(page.popover()->findChild<InspectorSettingsView*>(), nullptr);
    page.popover()->close();
}

TEST(NetworkInspectorScreenshots, SheetsTreeAndPopovers)
{
    InspectorPageRig rig;
    auto earlier = inspectorExchange(1, QStringLiteral("api.example.com"), 200);
    auto later = inspectorExchange(9, QStringLiteral("api.example.com"), 503);
    later.requestHeaders.insert(QStringLiteral("X-Trace"), QStringLiteral("b41c"));
    later.responseBody = CapturedBody::make(R"({"items":[{"id":2,"name":"second"}],"next":"/api/items?page=3"})",
                                            QStringLiteral("application/json"), std::nullopt, 131072);
    ASSERT_TRUE(rig.load({earlier, later}));

    const auto parsed = Base::JsonFormatter::parse(ExchangeDetailView::bodyText(later.responseBody));
    JsonTreeView tree(std::get<Base::JsonValue>(parsed), rig.pasteboard);
    const QImage treePicture = shownPicture(tree, {380, 240}, QStringLiteral("network-inspector-json-tree.png"));
    EXPECT_TRUE(inspectorShows(treePicture, QColor(0x00, 0x7a, 0xff))) << "a number in blue";

    ComparisonView comparison(rig.service, earlier.id, later.id, [] {});
    comparison.setPart(ComparisonView::Part::responseBody);
    const QImage sheet = shownPicture(comparison, {760, 560}, QStringLiteral("network-inspector-comparison.png"));
    // The marker's stroke is thinner than a pixel at the comparison's 10
    // pixels: red, half covering the row's pink.
    const auto reddish = [&] {
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                if (const QColor pixel = sheet.pixelColor(x, y); pixel.red() - pixel.green() > 70 && pixel.red() > 200)
                    return true;
        return false;
    };
    EXPECT_TRUE(reddish()) << "a removed line's marker";

    RequestEditorView editor(RequestDraft(earlier), [](const RequestDraft&) {}, [] {});
    editor.urlField()->setText(QStringLiteral("ftp://api.example.com/"));
    const QImage problem = shownPicture(editor, {620, 520}, QStringLiteral("network-inspector-editor-problem.png"));
    EXPECT_TRUE(inspectorShows(problem, QColor(0xff, 0x95, 0x00))) << "the problem's orange symbol";

    const auto stats = TrafficStatistics::compute(rig.service.store().exchanges, later.startedAt);
    TrafficStatisticsView statistics(stats, 500, [](const QString&) {});
    shownPicture(statistics, {380, 520}, QStringLiteral("network-inspector-statistics.png"));
    BlockRulesView rules(rig.service);
    rules.patternField()->setText(QStringLiteral("ads.example.com/banner"));
    shownPicture(rules, rules.sizeHint(), QStringLiteral("network-inspector-block-rules.png"));
    EXPECT_TRUE(rules.showsPathWarning());
    InspectorSettingsView settings(rig.service);
    shownPicture(settings, settings.sizeHint(), QStringLiteral("network-inspector-settings.png"));
    EXPECT_EQ(settings.field(InspectorSettingsView::Field::port)->text(), "8888");
}
