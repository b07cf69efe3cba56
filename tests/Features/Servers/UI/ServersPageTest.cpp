#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Servers/ServerService.h"
#include "Features/Servers/ServersPageModel.h"
#include "Features/Servers/TunnelService.h"
#include "Features/Servers/UI/ServersPage.h"
#include "Features/Servers/UI/TunnelsEditorSection.h"
#include "Features/Servers/FakeTunnelProcess.h"
#include "Support/Eventually.h"
#include "Support/StoreFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Features::Servers;

namespace {

// The page over real services in a private folder and home.
struct PageRig {
    QTemporaryDir folder;
    ManualGatheringClock clock;
    QStringList commands;
    ServerService servers{ServerService::Environment{
        .directory = folder.filePath(QStringLiteral("support")),
        .home = folder.filePath(QStringLiteral("home")),
        .runInTerminal = [this](const QString& command) -> Base::Result<void> {
            commands << command;
            return {};
        },
        .now = [] { return QDateTime::currentDateTimeUtc(); },
    }};
    TunnelService tunnels{TunnelService::Environment{
        .directory = folder.filePath(QStringLiteral("support")),
        .home = folder.path(),
        .executable = QStringLiteral("/usr/bin/ssh"),
        .startProcess = [](const QString&, const QStringList& arguments) -> std::unique_ptr<TunnelProcess> {
            return std::make_unique<FakeTunnelProcess>(9, arguments);
        },
        .serverLookup = [this](const QUuid& id) { return servers.server(id); },
        .clock = &clock,
        .now = [] { return QDateTime::currentDateTimeUtc(); },
        .isListening = [](qint64) { return false; },
        .endLeftover = [](const RecordedProcess&) { return false; },
    }};
    ServersPage page{servers, tunnels};

    void type(const QString& label, const QString& text)
    {
        QLineEdit* field = page.field(label);
        field->setText(text);
        emit field->textEdited(text);
    }

    void addTunnelFor(const QUuid& serverID, const QString& name)
    {
        tunnels.save(Tunnel{.id = QUuid::createUuid(), .serverID = serverID, .name = name, .kind = Tunnel::Kind::local,
                            .localPort = 15432, .targetHost = QStringLiteral("db"), .remotePort = 5432});
    }
};

} // namespace

TEST(ServersPage, AFreshFormShowsNoProblemUntilThePersonBegins)
{
    PageRig rig;
    EXPECT_TRUE(rig.page.showsEmptyState());
    EXPECT_FALSE(rig.page.minusButton()->isEnabled());
    EXPECT_EQ(rig.page.saveButton()->text(), u"Add");
    EXPECT_FALSE(rig.page.saveButton()->isEnabled());
    EXPECT_EQ(rig.page.problemText(), QString());
    EXPECT_FALSE(rig.page.tunnelsSection());

    rig.type(QStringLiteral("Name"), QStringLiteral("   "));
    EXPECT_EQ(rig.page.problemText(), u"A name is needed.");
    rig.type(QStringLiteral("Name"), QStringLiteral("Web"));
    rig.type(QStringLiteral("Host"), QStringLiteral("web.example"));
    for (const QString& port : {QStringLiteral("0"), QStringLiteral("70000")}) {
        rig.type(QStringLiteral("Port"), port);
        EXPECT_EQ(rig.page.problemText(), u"The port has to be between 1 and 65535.");
        EXPECT_FALSE(rig.page.saveButton()->isEnabled());
    }
    rig.type(QStringLiteral("Port"), QStringLiteral("22a"));
    EXPECT_FALSE(rig.page.model().draft().port);
    EXPECT_TRUE(rig.page.saveButton()->isEnabled());
    EXPECT_EQ(rig.page.field(QStringLiteral("Port"))->text(), u"22a");
}

TEST(ServersPage, AddingTurnsTheFormIntoTheServersEditor)
{
    PageRig rig;
    rig.type(QStringLiteral("Name"), QStringLiteral("Web"));
    rig.type(QStringLiteral("Host"), QStringLiteral("web.example"));
    rig.type(QStringLiteral("User"), QStringLiteral("ops"));
    rig.type(QStringLiteral("Port"), QStringLiteral("2222"));
    rig.page.saveButton()->click();
    ASSERT_EQ(rig.servers.servers().size(), 1);
    EXPECT_FALSE(rig.page.showsEmptyState());
    EXPECT_EQ(rig.page.model().selection(), rig.servers.servers().first().id);
    EXPECT_EQ(rig.page.saveButton()->text(), u"Save");
    EXPECT_TRUE(rig.page.connectButton()->isVisibleTo(&rig.page));
    EXPECT_TRUE(rig.page.tunnelsSection());
    EXPECT_EQ(rig.servers.servers().first().destinationDescription(), u"ops@web.example:2222");

    // Clearing the user stores none; Save replaces the stored server.
    rig.type(QStringLiteral("User"), QString());
    rig.page.saveButton()->click();
    EXPECT_EQ(rig.servers.servers().first().destinationDescription(), u"web.example:2222");

    // Connect takes the editor's values, saved or not.
    rig.type(QStringLiteral("Host"), QStringLiteral("other.example"));
    rig.page.connectButton()->click();
    EXPECT_EQ(rig.commands, QStringList{QStringLiteral("ssh -p 2222 -- 'other.example'")});

    // Plus gives a blank form and no selection.
    rig.page.findChildren<QToolButton*>().first()->click();
    EXPECT_TRUE(rig.page.model().isNew());
    EXPECT_FALSE(rig.page.model().selection());
    EXPECT_EQ(rig.page.field(QStringLiteral("Name"))->text(), QString());
}

TEST(ServersPage, ImportSaysHowManyHostsCameIn)
{
    PageRig rig;
    const auto importSays = [&rig] {
        const std::optional<QString> before = rig.page.model().importMessage();
        rig.page.importButton()->click();
        eventually([&] { return rig.page.model().importMessage() != before; });
        return rig.page.model().importMessage().value_or(QString());
    };
    EXPECT_EQ(importSays(), u"Nothing new in ~/.ssh/config");
    StoreFolder::write(rig.folder.filePath(QStringLiteral("home/.ssh/config")), "Host a\n");
    EXPECT_EQ(importSays(), u"Imported 1 host");
    StoreFolder::write(rig.folder.filePath(QStringLiteral("home/.ssh/config")), "Host a\nHost b\nHost c\n");
    EXPECT_EQ(importSays(), u"Imported 2 hosts");
    StoreFolder::write(rig.folder.filePath(QStringLiteral("home/.ssh/config")), "Include /dev/zero\nHost d\n");
    EXPECT_EQ(importSays(), u"Imported 1 host; 1 file was not read");
    EXPECT_EQ(ServersPageModel::importText(0, 2), u"Nothing new in ~/.ssh/config; 2 files were not read");
}

TEST(ServersPage, DeletingAsksWithTheTunnelCountAndTakesThemAlong)
{
    EXPECT_EQ(ServersPageModel::deleteMessage(0), u"It is removed from Tessary. ~/.ssh/config is not touched.");
    EXPECT_EQ(ServersPageModel::deleteMessage(1), u"Its tunnel is deleted with it. ~/.ssh/config is not touched.");
    EXPECT_EQ(ServersPageModel::deleteMessage(2), u"Its 2 tunnels are deleted with it. ~/.ssh/config is not touched.");

    PageRig rig;
    SSHServer server = SSHServer::blank();
    server.name = QString();
    server.host = QStringLiteral("web.example");
    server.name = QStringLiteral("x");
    rig.servers.add(server);
    server.name.clear();
    rig.servers.update(server); // a nameless server, stored as it is
    SSHServer other = SSHServer::blank();
    other.name = QStringLiteral("other");
    other.host = QStringLiteral("o");
    rig.servers.add(other);
    rig.addTunnelFor(server.id, QStringLiteral("one"));
    rig.addTunnelFor(server.id, QStringLiteral("two"));
    rig.addTunnelFor(other.id, QStringLiteral("kept"));

    rig.page.model().select(server.id);
    rig.page.minusButton()->click();
    QMessageBox* question = rig.page.deleteConfirmation();
    ASSERT_TRUE(question);
    EXPECT_EQ(rig.page.model().deleteTitle(), u"Delete web.example?");
    EXPECT_EQ(rig.page.model().deleteText(), u"Its 2 tunnels are deleted with it. ~/.ssh/config is not touched.");
    QList<QAbstractButton*> buttons = question->buttons();
    const auto remove = std::find_if(buttons.begin(), buttons.end(),
                                     [](QAbstractButton* button) { return button->text() == u"Delete"; });
    ASSERT_NE(remove, buttons.end());
    (*remove)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.servers.servers().size(), 1);
    ASSERT_EQ(rig.tunnels.tunnels().size(), 1);
    EXPECT_EQ(rig.tunnels.tunnels().first().name, u"kept");
    EXPECT_TRUE(rig.page.model().isNew());
    EXPECT_FALSE(rig.page.model().selection());
    EXPECT_EQ(rig.page.model().title(), u"New server");
}
