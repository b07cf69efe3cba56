#include "Features/Environment/UI/DevServersSection.h"

#include "Base/Process/ChildProcess.h"
#include "Features/Environment/EnvironmentService.h"
#include "Features/Environment/UI/DevServerPortRow.h"
#include "Features/Ports/PortReader.h"
#include "Features/Ports/PortsService.h"
#include "Platform/Network/Sockets/LinuxSocketTable.h"
#include "Platform/Network/Sockets/ProcSocketHolders.h"
#include "Support/Eventually.h"
#include "Support/ListeningChild.h"
#include "Support/ShownPicture.h"
#include "Support/ScreenshotPair.h"
#include "UI/Panel/HoverRow.h"
#include "UI/Panel/PanelWarningLine.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTcpServer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

using Features::Environment::DevServerPortRow;
using Features::Environment::DevServersSection;
using Features::Environment::EnvironmentService;
using Features::Environment::LocalService;
using Features::Ports::ListeningPort;
using Features::Ports::PortsService;

namespace {

// An environment service whose services read answers at once.
struct DevServersEnvironment {
    QList<LocalService> services;
    EnvironmentService service{EnvironmentService::Sources{
        [] { return std::optional<QString>(QStringLiteral("/usr/bin")); },
        [](const QString&) { return QList<Features::Environment::PathEntry>(); },
        [](const QString&) { return QList<Features::Environment::ToolVersion>(); },
        [this] { return services; },
        [](Features::Environment::BrewServicesReader::Command, const QString&) { return Base::Result<void>(); },
        [] { return qint64(0); },
    }};
    ~DevServersEnvironment() { service.waitForBackgroundWork(); }
};

// A ports service that reads what the test puts in `listed`.
struct ListedPorts {
    QList<ListeningPort> listed;
    PortsService service{PortsService::Environment{
        .read = [this] { return listed; },
        .firstEphemeralPort = [] { return quint16(32768); },
        .open = [](const QString&) {},
        .ownPid = qint32(::getpid()),
    }};
    void publish(QList<ListeningPort> ports)
    {
        listed = std::move(ports);
        service.refresh();
        eventually([this] { return !service.isReading() && service.ports() == listed; }, 5000);
    }
};

ListeningPort devServersPort(quint16 number, qint32 pid = 4242)
{
    return {.port = number, .pid = pid, .processName = QStringLiteral("node"), .isOwnedByUser = true};
}

QPushButton* devServersLink(DevServersSection& section, const char* name)
{
    return section.findChild<QPushButton*>(QString::fromUtf8(name));
}

QList<DevServerPortRow*> devServersRows(DevServersSection& section)
{
    return section.findChildren<DevServerPortRow*>();
}

// The notes shown in the ports card.
QStringList devServersNotes(DevServersSection& section)
{
    QStringList notes;
    for (const QLabel* label : section.findChildren<QLabel*>())
        if (label->isVisibleTo(&section) && label->text().contains(QStringLiteral("listening")))
            notes << label->text();
    return notes;
}

} // namespace

TEST(DevServersSection, ListsEightRegularPortsUntilAllAreAskedForAndEphemeralOnesOnRequest)
{
    DevServersEnvironment environment;
    ListedPorts ports;
    QList<ListeningPort> listed;
    for (quint16 number = 3000; number < 3009; ++number)
        listed.append(devServersPort(number));
    listed.append({devServersPort(40000), devServersPort(50000)});
    ports.publish(listed);
    DevServersSection section(ports.service, environment.service, {[](const ListeningPort&) {}, [](const QString&) {}, 1});

    EXPECT_EQ(devServersRows(section).size(), 8);
    QPushButton* all = devServersLink(section, "showAll");
    QPushButton* ephemeral = devServersLink(section, "ephemeral");
    EXPECT_EQ(all->text(), QStringLiteral("Show All 9"));
    EXPECT_EQ(ephemeral->text(), QStringLiteral("2 Ephemeral"));
    EXPECT_EQ(ephemeral->toolTip(), QStringLiteral("Ports 32768 and above, where Linux puts outgoing connections"));

    ephemeral->click();
    EXPECT_EQ(devServersRows(section).size(), 10) << "ephemeral ports are never cut to eight";
    all->click();
    EXPECT_EQ(devServersRows(section).size(), 11);
    EXPECT_EQ(all->text(), QStringLiteral("Show Fewer"));
    EXPECT_EQ(ephemeral->text(), QStringLiteral("Hide Ephemeral"));

    // Shrinking keeps the switches as they are; rows that did not change are kept.
    DevServerPortRow* first = devServersRows(section).first();
    const QString firstName = first->objectName();
    ports.publish({devServersPort(3000), devServersPort(3001)});
    EXPECT_EQ(devServersRows(section).size(), 2);
    EXPECT_TRUE(all->isVisibleTo(&section));
    EXPECT_EQ(all->text(), QStringLiteral("Show Fewer"));
    EXPECT_FALSE(ephemeral->isVisibleTo(&section));
    EXPECT_EQ(section.findChild<DevServerPortRow*>(firstName), first);

    ports.publish({devServersPort(50000)});
    all->click();
    ephemeral->click();
    EXPECT_TRUE(devServersRows(section).isEmpty());
    EXPECT_EQ(ephemeral->text(), QStringLiteral("1 Ephemeral"));
    // The note above the link says the same as the link.
    EXPECT_EQ(devServersNotes(section), QStringList{QStringLiteral("Only ephemeral ports are listening")});
    ports.publish({});
    EXPECT_EQ(devServersNotes(section), QStringList{QStringLiteral("Nothing is listening")});
}

TEST(DevServersSection, ServicesCardSaysWhatItIsDoing)
{
    DevServersEnvironment environment;
    ListedPorts ports;
    DevServersSection section(ports.service, environment.service, {[](const ListeningPort&) {}, [](const QString&) {}, 1});
    const auto visibleTexts = [&section] {
        QStringList texts;
        for (QLabel* label : section.findChildren<QLabel*>()) {
            if (label->isVisibleTo(&section))
                texts << label->text();
        }
        return texts;
    };
    EXPECT_TRUE(visibleTexts().contains(QStringLiteral("No PostgreSQL, MySQL, Redis or the like found")));

    using Kind = LocalService::Management::Kind;
    environment.services = {
        {.id = QStringLiteral("postgresql"), .name = QStringLiteral("PostgreSQL"), .status = LocalService::Status::running,
         .management = {Kind::homebrew, QStringLiteral("postgresql@16")}, .listeningPort = 5432},
        {.id = QStringLiteral("redis"), .name = QStringLiteral("Redis"), .status = LocalService::Status::notInstalled},
    };
    environment.service.refreshServices();
    ASSERT_TRUE(eventually([&] { return !environment.service.services().isEmpty(); }, 5000));
    EXPECT_TRUE(visibleTexts().contains(QStringLiteral(":5432")));
    EXPECT_FALSE(visibleTexts().contains(QStringLiteral("Redis")));
    shownPicture(section, QSize(360, 0), QStringLiteral("dev-servers-services"));
}

TEST(DevServersSection, StopsARealListenerAfterAskingAndNeverOffersToStopItself)
{
    if (!ListeningChild::canListen())
        GTEST_SKIP() << "no python3 to listen with";
    ListeningChild listener("AF_INET", "127.0.0.1");
    ASSERT_NE(listener.port, 0);
    const std::unique_ptr<Base::ChildProcess>& child = listener.child;
    const quint16 childPort = listener.port;
    QTcpServer own;
    ASSERT_TRUE(own.listen(QHostAddress::LocalHost));

    Platform::Linux::LinuxSocketTable table;
    Platform::Linux::ProcSocketHolders holders;
    Features::Ports::PortReader reader(table, holders, quint32(::getuid()));
    PortsService ports(PortsService::Environment{
        .read = [&reader] { return reader.listening(); },
        .signal = Base::ProcessSignal::sendChecked,
        .program = [&holders](qint32 pid) { return holders.program(pid); },
        .owner = [&holders](qint32 pid) { return holders.effectiveUser(pid); },
        .open = [](const QString&) {},
        .ownPid = qint32(::getpid()),
        .ownUser = quint32(::getuid()),
    });
    DevServersEnvironment environment;
    DevServersSection section(ports, environment.service,
                              {[](const ListeningPort&) {}, [](const QString&) {}, qint32(::getpid())});
    section.resize(360, 400);
    const auto rowOf = [&](quint16 port) -> DevServerPortRow* {
        for (DevServerPortRow* row : devServersRows(section)) {
            if (row->look().port.port == port)
                return row;
        }
        return nullptr;
    };
    // Both listeners took ports from the kernel's range for outgoing connections.
    devServersLink(section, "ephemeral")->click();
    devServersLink(section, "showAll")->click();
    ports.refresh();
    ASSERT_TRUE(eventually([&] { return rowOf(childPort) && rowOf(own.serverPort()); }, 10000));

    const auto buttonNamed = [](QWidget* row, const QString& name) -> QToolButton* {
        for (QToolButton* button : row->findChildren<QToolButton*>()) {
            if (button->accessibleName() == name)
                return button;
        }
        return nullptr;
    };
    EXPECT_FALSE(buttonNamed(rowOf(own.serverPort()), QStringLiteral("Stop…"))) << "Tessary will not stop itself";
    DevServerPortRow* childRow = rowOf(childPort);
    QToolButton* stop = buttonNamed(childRow, QStringLiteral("Stop…"));
    ASSERT_TRUE(stop);
    QWidget* buttons = stop->parentWidget();
    EXPECT_TRUE(buttons->testAttribute(Qt::WA_TransparentForMouseEvents)) << "hidden until hovered";
    childRow->setHovering(true);
    EXPECT_FALSE(buttons->testAttribute(Qt::WA_TransparentForMouseEvents));
    shownPicture(section, QSize(360, 0), QStringLiteral("dev-servers-ports"));

    stop->click();
    QMessageBox* question = section.stopConfirmation();
    ASSERT_TRUE(question);
    EXPECT_TRUE(question->text().startsWith(QStringLiteral("Stop python3"))) << question->text().toStdString();
    EXPECT_TRUE(question->text().endsWith(QStringLiteral(" on port %1?").arg(childPort)));
    saveScreenshotPair(section, *question, QStringLiteral("dev-servers-stop-question"));
    QAbstractButton* confirm = nullptr;
    for (QAbstractButton* button : question->buttons()) {
        if (question->buttonRole(button) == QMessageBox::DestructiveRole)
            confirm = button;
    }
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->text(), QStringLiteral("Stop"));
    confirm->click();
    ASSERT_TRUE(eventually([&] { return child->hasExited(); }, 5000));
    child->reap();
    EXPECT_EQ(child->status(), SIGTERM);
    EXPECT_TRUE(eventually([&] { return !rowOf(childPort); }, 5000)) << "the list is read again after the stop";
}
