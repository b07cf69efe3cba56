#include "Core/Settings/SettingsRules.h"
#include "Features/NetworkInspector/CaptureFile.h"
#include "Features/NetworkInspector/InspectorPageModel.h"
#include "Features/NetworkInspector/NetworkInspectorService.h"
#include "Features/NetworkInspector/ProxyEnvironmentFile.h"
#include "Features/NetworkInspector/UI/ExchangeDetailView.h"
#include "Features/NetworkInspector/UI/ExchangeTableModel.h"
#include "Features/NetworkInspector/UI/NetworkInspectorPage.h"
#include "Features/NetworkInspector/UI/TimingView.h"
#include "Platform/Clipboard/Fake/FakePasteboard.h"
#include "Platform/Network/Fake/FakeDesktopProxy.h"
#include "Platform/Network/LinuxProxySockets.h"
#include "Platform/Network/LinuxSocketTable.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Support/Eventually.h"
#include "Support/FakeFilePicker.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace Features::NetworkInspector;

namespace {

// The service over loopback sockets and a fake desktop proxy, the page over it.
struct InspectorPageRig {
    QTemporaryDir folder;
    Platform::Fake::FakeUserDefaults store;
    Core::SettingsRules rules{store};
    Platform::Fake::FakeDesktopProxy desktop;
    SystemProxy systemProxy{[this]() -> Platform::DesktopProxy& { return desktop; }, rules,
                            ProxyEnvironmentFile(folder.path())};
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

QImage inspectorPicture(QWidget& widget, const QSize& size, const char* name)
{
    widget.resize(size);
    widget.show();
    QCoreApplication::processEvents();
    const QImage image = widget.grab().toImage();
    if (const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS"); !folder.isEmpty())
        image.save(folder + u'/' + QString::fromLatin1(name));
    return image;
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
    inspectorPicture(page, {980, 620}, "network-inspector-guide.png");

    QList<CapturedExchange> traffic;
    for (int i = 0; i < 6; ++i)
        traffic.append(inspectorExchange(i, QStringLiteral("api%1.example.com").arg(i % 3), i == 4 ? 503 : 200));
    auto failed = inspectorExchange(7, QStringLiteral("down.test"), std::nullopt);
    failed.outcome = CapturedExchange::Outcome::failed(QStringLiteral("The connection was refused."));
    traffic.append(failed);
    ASSERT_TRUE(rig.load(traffic));
    page.table()->selectRow(1);
    const QImage overview = inspectorPicture(page, {980, 620}, "network-inspector-traffic.png");
    EXPECT_TRUE(inspectorShows(overview, QColor(0xff, 0x3b, 0x30))) << "the failure insight's red dot";

    TimingView timing(traffic[2]);
    const QImage bars = inspectorPicture(timing, {360, 260}, "network-inspector-timing.png");
    EXPECT_TRUE(inspectorShows(bars, QColor(0x00, 0x7a, 0xff))) << "the download bar";
    EXPECT_TRUE(inspectorShows(bars, QColor(0x34, 0xc7, 0x59))) << "the waiting bar";
}
