#include "Features/Docker/UI/DockerCardView.h"

#include "Features/Docker/DockerService.h"
#include "Support/Eventually.h"
#include "Support/FakeDockerEngine.h"
#include "Support/ShownPicture.h"
#include "Support/ScopedEnvironment.h"
#include "UI/Panel/PanelSpinner.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using Features::Docker::DockerCardView;
using Features::Docker::DockerClient;
using Features::Docker::DockerService;

namespace {

QByteArray cardContainer(const QByteArray& id, const QByteArray& name, const QByteArray& state, const QByteArray& project)
{
    const QByteArray labels = project.isEmpty() ? "{}" : "{\"com.docker.compose.project\":\"" + project + "\"}";
    const QByteArray ports = state == "running" ? R"([{"IP":"0.0.0.0","PrivatePort":80,"PublicPort":8080,"Type":"tcp"}])" : "[]";
    return "{\"Id\":\"" + id.leftJustified(64, '0') + "\",\"Names\":[\"/" + name + "\"],\"Image\":\"nginx:1.25\","
           "\"ImageID\":\"sha256:1\",\"Command\":\"nginx\",\"Created\":1700000000,\"State\":\"" + state
         + "\",\"Status\":\"" + (state == "running" ? "Up 2 hours" : "Exited (0) 1 hour ago") + "\",\"Ports\":" + ports
         + ",\"Labels\":" + labels + ",\"HostConfig\":{\"NetworkMode\":\"default\"},\"NetworkSettings\":{\"Networks\":{}},"
           "\"Mounts\":[]}";
}

// The person's docker client pointed at a stand-in engine, its own configuration kept out.
struct CardEngine {
    FakeDockerEngine engine;
    QTemporaryDir config;
    ScopedEnvironment environment;
    CardEngine()
    {
        environment.set("DOCKER_HOST", engine.host());
        environment.set("DOCKER_CONFIG", config.path().toUtf8());
        environment.set("DOCKER_CONTEXT", "default");
    }
};

QStringList cardTexts(QWidget& view)
{
    QStringList texts;
    for (QLabel* label : view.findChildren<QLabel*>()) {
        if (label->isVisibleTo(&view))
            texts << label->text();
    }
    return texts;
}

QToolButton* cardButton(QWidget* row, const QString& name)
{
    for (QToolButton* button : row->findChildren<QToolButton*>()) {
        if (button->accessibleName() == name)
            return button;
    }
    return nullptr;
}

} // namespace

TEST(DockerCardView, ListsCollapsedActsOnContainersAndShowsTheirLogThroughTheRealClient)
{
    if (!DockerClient().executable())
        GTEST_SKIP() << "no docker client installed (scripts/setup installs docker.io)";
    CardEngine stand;
    ASSERT_TRUE(stand.engine.isListening());
    QByteArrayList containers{cardContainer("aa01", "web", "running", "shop")};
    for (int index = 2; index <= 7; ++index)
        containers << cardContainer("aa0" + QByteArray::number(index), "job" + QByteArray::number(index), "exited", {});
    stand.engine.setContainers('[' + containers.join(',') + ']');
    stand.engine.setLog("listening on :80\n", "");

    DockerService service;
    DockerCardView card(service, 6);
    card.resize(360, 500);
    service.refresh(true);
    ASSERT_TRUE(eventually([&] { return service.containers().size() == 7 && !service.isLoading(); }, 20000));
    auto* all = card.findChild<QPushButton*>(QStringLiteral("showAll"));
    EXPECT_EQ(all->text(), QStringLiteral("Show All 7"));
    EXPECT_EQ(card.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^container:"))).size(), 6);
    all->click();
    EXPECT_EQ(card.findChildren<QWidget*>(QRegularExpression(QStringLiteral("^container:"))).size(), 7);
    EXPECT_EQ(all->text(), QStringLiteral("Show Fewer"));
    EXPECT_TRUE(cardTexts(card).contains(QStringLiteral("1 running")));

    QWidget* web = card.findChild<QWidget*>(QStringLiteral("container:aa0100000000"));
    ASSERT_TRUE(web);
    EXPECT_TRUE(cardButton(web, QStringLiteral("Restart")));
    QWidget* job = card.findChild<QWidget*>(QStringLiteral("container:aa0200000000"));
    ASSERT_TRUE(job);
    EXPECT_FALSE(cardButton(job, QStringLiteral("Restart"))) << "an exited container only starts";
    EXPECT_TRUE(cardButton(job, QStringLiteral("Start")));

    cardButton(web, QStringLiteral("Stop"))->click();
    EXPECT_TRUE(service.busy().contains(QStringLiteral("aa0100000000")));
    web = card.findChild<QWidget*>(QStringLiteral("container:aa0100000000"));
    EXPECT_TRUE(web->findChild<UI::PanelSpinner*>()) << "one spinner in place of the buttons";
    EXPECT_FALSE(cardButton(web, QStringLiteral("Log")));
    ASSERT_TRUE(eventually([&] { return service.busy().isEmpty() && !service.isLoading(); }, 20000));
    EXPECT_TRUE(stand.engine.requests().contains(QStringLiteral("POST /containers/aa0100000000/stop")))
        << stand.engine.requests().join(u'\n').toStdString();

    web = card.findChild<QWidget*>(QStringLiteral("container:aa0100000000"));
    cardButton(web, QStringLiteral("Log"))->click();
    ASSERT_TRUE(card.logPopover());
    auto* log = card.logPopover()->findChild<QPlainTextEdit*>();
    ASSERT_TRUE(log && log->isReadOnly());
    ASSERT_TRUE(eventually([&] { return log->toPlainText().contains(QStringLiteral("listening on :80")); }, 20000));
    shownPicture(*card.logPopover(), QSize(), QStringLiteral("containers-log"));
    card.logPopover()->close();
    shownPicture(card, QSize(360, 0), QStringLiteral("containers"));
}

TEST(DockerCardView, WithoutAClientSaysWhereItLooked)
{
    QTemporaryDir empty;
    DockerService service(DockerClient({empty.filePath(QStringLiteral("docker"))}));
    DockerCardView card(service, 6);
    service.refresh(true);
    ASSERT_TRUE(eventually([&] { return service.availability().kind == DockerService::Availability::Kind::notInstalled; }, 5000));
    const QStringList texts = cardTexts(card);
    EXPECT_TRUE(texts.contains(QStringLiteral("Docker not found")));
    EXPECT_TRUE(texts.contains(DockerClient::notInstalledExplanation()));
    EXPECT_FALSE(card.findChild<QPushButton*>(QStringLiteral("showAll"))->isVisibleTo(&card));
}
