#include "Core/FileSearch/ManualGatheringClock.h"
#include "Features/Servers/PortText.h"
#include "Features/Servers/SSHServer.h"
#include "Features/Servers/Tunnel.h"
#include "Features/Servers/TunnelRowLook.h"
#include "Features/Servers/TunnelService.h"
#include "Features/Servers/TunnelState.h"
#include "Features/Servers/UI/TunnelEditor.h"
#include "Features/Servers/UI/TunnelRow.h"
#include "Features/Servers/UI/TunnelsCardView.h"
#include "Features/Servers/UI/TunnelsEditorSection.h"
#include "Features/Servers/FakeTunnelProcess.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTimeZone>

using namespace Features::Servers;

namespace {

const Tunnel sample{.id = QUuid::createUuid(), .serverID = QUuid::createUuid(), .name = QStringLiteral("db"),
                    .kind = Tunnel::Kind::local, .localPort = 15432, .targetHost = QStringLiteral("db"),
                    .remotePort = 5432};

// A tunnel service on fakes, for the views.
struct ViewRig {
    QTemporaryDir folder;
    ManualGatheringClock clock;
    SSHServer server = SSHServer::blank();
    TunnelService service{TunnelService::Environment{
        .directory = folder.path(),
        .home = folder.path(),
        .executable = QStringLiteral("/usr/bin/ssh"),
        .startProcess = [](const QString&, const QStringList& arguments) -> std::unique_ptr<TunnelProcess> {
            return std::make_unique<FakeTunnelProcess>(9, arguments);
        },
        .serverLookup = [this](const QUuid&) { return std::optional(server); },
        .clock = &clock,
        .now = [] { return QDateTime::currentDateTimeUtc(); },
        .isListening = [](qint64) { return false; },
        .endLeftover = [](const RecordedProcess&) { return false; },
    }};
};

} // namespace

TEST(TunnelRowLook, EachStateReadsItsOwnWay)
{
    const QDateTime now(QDate(2026, 5, 1), QTime(9, 0), QTimeZone::utc());
    using D = TunnelRowLook::Dot;
    const QString summary = sample.summary();
    struct Case {
        TunnelState state;
        TunnelRowLook look;
    };
    const QList<Case> cases{
        {TunnelState::up(now), {D::green, summary, false, true, "Stop the tunnel"}},
        {TunnelState::connecting(), {D::yellow, "Connecting\u2026  " + summary, false, true, "Stop the tunnel"}},
        {TunnelState::retrying(now.addMSecs(4500), "refused"), {D::yellow, "Retrying in 5s: refused", true, true,
                                                                "Stop the tunnel"}},
        {TunnelState::retrying(now.addMSecs(4499), "refused"), {D::yellow, "Retrying in 4s: refused", true, true,
                                                                "Stop the tunnel"}},
        {TunnelState::retrying(now.addSecs(-3), "refused"), {D::yellow, "Retrying in 0s: refused", true, true,
                                                             "Stop the tunnel"}},
        {TunnelState::failed("The port is already in use."), {D::orange, "The port is already in use.", true, false,
                                                              "Start the tunnel"}},
        {TunnelState::stopped(), {D::dim, summary, false, false, "Start the tunnel"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TunnelRowLook::of(sample, c.state, now), c.look) << c.look.detail.toStdString();
}

TEST(PortText, ReadsPortsTheTwoWaysTheFormsDo)
{
    const QList<std::pair<QString, qint64>> loose{
        {"80a81", 8081}, {"-22", 22}, {"", 0}, {"99999999999999999999", 0}, {"\u0663\u0664", 0}, {"x", 0}};
    for (const auto& [text, port] : loose)
        EXPECT_EQ(PortText::numericOnly(text), port) << text.toStdString();
    EXPECT_EQ(PortText::strict(QStringLiteral("22")), 22);
    EXPECT_EQ(PortText::strict(QStringLiteral("+70000")), 70000);
    EXPECT_EQ(PortText::strict(QStringLiteral("-1")), -1);
    EXPECT_FALSE(PortText::strict(QStringLiteral("22a")));
    EXPECT_FALSE(PortText::strict(QString()));
    EXPECT_FALSE(PortText::strict(QStringLiteral("99999999999999999999")));
    EXPECT_EQ(PortText::shown(0), QString());
}

TEST(TunnelEditor, SaveFollowsTheProblemAndHiddenFieldsKeepTheirValues)
{
    std::optional<Tunnel> saved;
    bool cancelled = false;
    Tunnel fresh = sample;
    fresh.name.clear();
    TunnelEditor editor(fresh, [&](const Tunnel& tunnel) { saved = tunnel; }, [&] { cancelled = true; });
    EXPECT_FALSE(editor.saveButton()->isEnabled());
    EXPECT_EQ(editor.problemText(), u"A name is needed.");

    editor.nameField()->setText(QStringLiteral("Staging db"));
    emit editor.nameField()->textEdited(QStringLiteral("Staging db"));
    EXPECT_TRUE(editor.saveButton()->isEnabled());

    QLineEdit* far = editor.portField(QStringLiteral("Port on that host"));
    ASSERT_TRUE(far);
    emit far->textEdited(QStringLiteral("80a81"));
    EXPECT_EQ(editor.draft().remotePort, 8081);
    emit far->textEdited(QString());
    EXPECT_EQ(editor.draft().remotePort, 0);
    EXPECT_EQ(editor.problemText(), u"The far port has to be between 1 and 65535.");
    emit far->textEdited(QStringLiteral("5432"));

    editor.kindPicker()->setCurrentIndex(2); // SOCKS
    EXPECT_FALSE(editor.isHostShown());
    EXPECT_FALSE(editor.portField(QStringLiteral("Port on that host")));
    editor.kindPicker()->setCurrentIndex(0);
    EXPECT_TRUE(editor.isHostShown());
    EXPECT_EQ(editor.hostField()->text(), u"db");
    EXPECT_EQ(editor.draft().remotePort, 5432);

    editor.saveButton()->click();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, u"Staging db");
    EXPECT_FALSE(cancelled);

    TunnelEditor dropped(sample, [&](const Tunnel&) { FAIL(); }, [&] { cancelled = true; });
    dropped.cancelButton()->click();
    EXPECT_TRUE(cancelled);
}

TEST(TunnelsCardView, ShowsEveryTunnelOrNothingAtAll)
{
    ViewRig rig;
    TunnelsCardView card(rig.service, false);
    EXPECT_FALSE(card.isVisibleTo(nullptr));
    EXPECT_EQ(card.rowCount(), 0);
    Tunnel tunnel = sample;
    tunnel.serverID = rig.server.id;
    rig.service.save(tunnel);
    EXPECT_EQ(card.rowCount(), 1);
    EXPECT_FALSE(card.isHidden());

    // The switch starts it; flipped again it stops it.
    card.findChild<TunnelRow*>()->flipSwitch();
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.service.state(tunnel.id).kind, TunnelState::Kind::connecting);
    EXPECT_TRUE(card.findChild<TunnelRow*>()->isSwitchOn());
    card.findChild<TunnelRow*>()->flipSwitch();
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.service.state(tunnel.id).kind, TunnelState::Kind::stopped);
}

TEST(TunnelsEditorSection, AddsEditsAndDeletesTheServersTunnels)
{
    ViewRig rig;
    TunnelsEditorSection section(rig.server.id, rig.service);
    EXPECT_TRUE(section.showsIntroduction());
    section.addTunnel();
    TunnelEditor* editor = section.editor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->draft().localPort, 15432);
    EXPECT_EQ(editor->draft().targetHost, u"localhost");
    EXPECT_EQ(editor->draft().remotePort, 5432);
    EXPECT_EQ(editor->draft().serverID, rig.server.id);
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    emit editor->nameField()->textEdited(QStringLiteral("Postgres"));
    editor->saveButton()->click();
    QCoreApplication::processEvents();
    ASSERT_EQ(rig.service.tunnels().size(), 1);
    EXPECT_FALSE(section.showsIntroduction());

    // Cancel leaves the list as it was.
    section.edit(rig.service.tunnels().first());
    emit section.editor()->nameField()->textEdited(QStringLiteral("Changed"));
    section.editor()->cancelButton()->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.service.tunnels().first().name, u"Postgres");

    // Delete goes at once, without a question.
    QList<QToolButton*> buttons = section.findChildren<QToolButton*>();
    const auto remove = std::find_if(buttons.begin(), buttons.end(), [](QToolButton* button) {
        return button->accessibleName() == u"Delete Postgres";
    });
    ASSERT_NE(remove, buttons.end());
    (*remove)->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.service.tunnels().isEmpty());
}
