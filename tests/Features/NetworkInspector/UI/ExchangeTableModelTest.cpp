#include "Features/NetworkInspector/UI/ExchangeTableModel.h"

#include "Features/NetworkInspector/InspectorPageModel.h"
#include "Features/NetworkInspector/Proxy/InspectorSurroundings.h"
#include "Features/NetworkInspector/NetworkInspectorService.h"
#include "Platform/Network/Fake/FakeProxySockets.h"
#include "Platform/Network/Fake/FakeSocketTable.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>

#include <unistd.h>

#include <utility>

using namespace Features::NetworkInspector;

namespace {

// The service's proxy on sockets in memory, origin.test serving port 80, and
// the table over the page's model: an exchange goes through one step at a time.
struct ExchangeTableRig : InspectorSurroundings {
    ExchangeTableRig()
    {
        table.everyOwner = ::getuid();
        sockets.names = {{"origin.test", {QStringLiteral("10.0.0.1")}}};
        sockets.serve(QStringLiteral("10.0.0.1"), 80);
        service.setConfiguration({8888, 3, 131072});
        service.start();
        settle();
    }

    void settle()
    {
        sockets.run();
        QCoreApplication::processEvents();
    }

    // A client's request through the proxy, left waiting for its reply.
    std::shared_ptr<Platform::Fake::FakeProxyPeer> request(int number)
    {
        const QByteArray path = "/" + QByteArray::number(number);
        auto client = sockets.connectClient(8888);
        if (client)
            client->write("GET http://origin.test" + path + " HTTP/1.1\r\nHost: origin.test\r\n\r\n");
        settle();
        return client;
    }

    // The origin's reply to the newest request.
    void reply(int status)
    {
        const auto origins = sockets.accepted(QStringLiteral("10.0.0.1"), 80);
        ASSERT_FALSE(origins.isEmpty());
        origins.last()->write("HTTP/1.1 " + QByteArray::number(status) + " Whatever\r\nContent-Length: 2\r\n\r\nok");
        settle();
    }

    Platform::Fake::FakeProxySockets sockets;
    Platform::Fake::FakeSocketTable table;
    NetworkInspectorService service{{sockets, table, {}, rules, systemProxy}};
    InspectorPageModel page{service};
    ExchangeTableModel rows{page};
};

// What the table told its views since the last look, in order: "inserted 0-0",
// "removed 2-2", "changed 0-0 columns 0-6", "reset" or "layout".
class ExchangeTableSignals {
public:
    explicit ExchangeTableSignals(ExchangeTableModel& rows)
    {
        const auto rowsSaid = [this](const char* name) {
            return [this, name](const QModelIndex&, int first, int last) {
                m_said.append(QStringLiteral("%1 %2-%3").arg(QLatin1String(name)).arg(first).arg(last));
            };
        };
        QObject::connect(&rows, &QAbstractItemModel::rowsInserted, &m_context, rowsSaid("inserted"));
        QObject::connect(&rows, &QAbstractItemModel::rowsRemoved, &m_context, rowsSaid("removed"));
        QObject::connect(&rows, &QAbstractItemModel::dataChanged, &m_context,
                         [this](const QModelIndex& top, const QModelIndex& bottom) {
                             m_said.append(QStringLiteral("changed %1-%2 columns %3-%4")
                                               .arg(top.row()).arg(bottom.row()).arg(top.column()).arg(bottom.column()));
                         });
        QObject::connect(&rows, &QAbstractItemModel::modelReset, &m_context, [this] { m_said.append("reset"); });
        QObject::connect(&rows, &QAbstractItemModel::layoutChanged, &m_context, [this] { m_said.append("layout"); });
    }

    QStringList taken() { return std::exchange(m_said, {}); }

private:
    QObject m_context;
    QStringList m_said;
};

} // namespace

// A new exchange is one row inserted at the top (the oldest going from the
// bottom past the limit); its reply changes that one row, nothing else.
TEST(ExchangeTableModel, AnExchangeInsertsOneRowAndItsReplyChangesThatRowAlone)
{
    ExchangeTableRig rig;
    ASSERT_TRUE(rig.service.isRunning());
    QAbstractItemModelTester tester(&rig.rows, QAbstractItemModelTester::FailureReportingMode::Warning);
    ExchangeTableSignals told(rig.rows);
    const QString lastColumn = QString::number(ExchangeTableModel::columnCount_ - 1);
    for (int number = 1; number <= 5; ++number) {
        const auto client = rig.request(number);
        ASSERT_TRUE(client);
        QStringList expected{QStringLiteral("inserted 0-0")};
        if (number > 3)
            expected.prepend(QStringLiteral("removed 2-2"));
        EXPECT_EQ(told.taken(), expected) << "request " << number;
        EXPECT_EQ(rig.rows.rowCount(), std::min(number, 3));
        EXPECT_EQ(rig.rows.data(rig.rows.index(0, ExchangeTableModel::host), Qt::DisplayRole), "origin.test");

        rig.reply(200 + number);
        EXPECT_EQ(told.taken(), QStringList{QStringLiteral("changed 0-0 columns 0-") + lastColumn}) << "reply " << number;
        EXPECT_EQ(rig.rows.data(rig.rows.index(0, ExchangeTableModel::status), Qt::DisplayRole),
                  QString::number(200 + number));
    }
    EXPECT_EQ(rig.service.store().totalCaptured, 5);
}

// With a filter, a reply that brings its exchange in inserts its row where it
// belongs, and one that takes it out removes that row.
TEST(ExchangeTableModel, AReplyThatChangesWhatTheFilterKeepsInsertsOrRemovesItsRow)
{
    ExchangeTableRig rig;
    ASSERT_TRUE(rig.service.isRunning());
    QAbstractItemModelTester tester(&rig.rows, QAbstractItemModelTester::FailureReportingMode::Warning);
    rig.page.setQuery(QStringLiteral("-status:4xx"));
    ExchangeTableSignals told(rig.rows);
    rig.request(1);
    rig.reply(200);
    const auto waiting = rig.request(2);
    EXPECT_EQ(told.taken(), (QStringList{QStringLiteral("inserted 0-0"),
                                         QStringLiteral("changed 0-0 columns 0-") + QString::number(ExchangeTableModel::columnCount_ - 1),
                                         QStringLiteral("inserted 0-0")}));
    rig.reply(404);
    EXPECT_EQ(told.taken(), QStringList{QStringLiteral("removed 0-0")});
    ASSERT_EQ(rig.rows.rowCount(), 1);
    EXPECT_EQ(rig.rows.idAt(0), rig.service.store().exchanges.first().id);

    rig.page.setQuery(QStringLiteral("status:4xx"));
    told.taken();
    rig.request(3);
    EXPECT_TRUE(told.taken().isEmpty()) << "in flight, it has no status yet";
    rig.reply(418);
    EXPECT_EQ(told.taken(), QStringList{QStringLiteral("inserted 0-0")});
    ASSERT_EQ(rig.rows.rowCount(), 2);
    EXPECT_EQ(rig.rows.idAt(0), rig.service.store().exchanges.last().id);
}
