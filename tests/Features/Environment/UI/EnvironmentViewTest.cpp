#include "Features/Environment/UI/EnvironmentView.h"

#include "Features/Environment/EnvironmentService.h"
#include "Features/Environment/PathInspector.h"
#include "Support/Eventually.h"
#include "Support/ShownPicture.h"
#include "UI/Kit/CapsuleBadge.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <atomic>

using namespace Features::Environment;
using ViewCommand = BrewServicesReader::Command;
using ViewManagement = LocalService::Management::Kind;

namespace {

LocalService viewService(const char* id, const char* name, LocalService::Status status, ViewManagement kind,
                         std::optional<quint16> port)
{
    LocalService service{QString::fromLatin1(id), QString::fromLatin1(name)};
    service.status = status;
    service.management = {kind, kind == ViewManagement::homebrew ? QString::fromLatin1(id) : QString()};
    service.listeningPort = port;
    return service;
}

struct EnvironmentViewFixture : testing::Test {
    std::atomic<int> actions = 0;
    std::optional<QString> actionFailure = QStringLiteral("Stop failed: brew said no");
    EnvironmentService service{{
        [] { return std::optional<QString>(); }, // the login shell does not answer
        [](const QString&) {
            const auto isFolder = [](const QString& path) { return path == QLatin1String("/usr/bin"); };
            const auto exists = [](const QString& path) { return path == QLatin1String("/usr/bin") || path == QLatin1String("/etc/hosts"); };
            return PathInspector::inspect(QStringLiteral("/usr/bin::/usr/bin:/opt/brew/bin:bin:/etc/hosts"), {exists, isFolder});
        },
        [](const QString&) {
            const Tool git{QStringLiteral("git"), QStringLiteral("Git"), QStringLiteral("git"), {}};
            const Tool go{QStringLiteral("go"), QStringLiteral("Go"), QStringLiteral("go"), {}};
            const Tool rust{QStringLiteral("rust"), QStringLiteral("Rust"), QStringLiteral("rustc"), {}};
            return QList<ToolVersion>{
                {git, QStringLiteral("2.39.5"), QStringLiteral("/usr/bin/git"), QStringLiteral("git version 2.39.5")},
                {go, std::nullopt, QStringLiteral("/usr/local/go/bin/go"), std::nullopt},
                {rust}};
        },
        [] {
            using Status = LocalService::Status;
            return QList<LocalService>{
                viewService("postgresql", "PostgreSQL", Status::running, ViewManagement::homebrew, 5432),
                viewService("redis", "Redis", Status::stopped, ViewManagement::homebrew, std::nullopt),
                viewService("mysql", "MySQL", Status::running, ViewManagement::homebrewAsRoot, 3306),
                viewService("nginx", "nginx", Status::running, ViewManagement::unknown, 80)};
        },
        [this](ViewCommand, const QString&) {
            ++actions;
            return actionFailure ? Base::Result<void>(Base::failure(*actionFailure)) : Base::Result<void>();
        },
        [] { return qint64(0); },
    }};
    Shell::MainWindowNavigation navigation{{[] { return QStringList(); }, [](const QStringList&) {}}};
    QStringList copied, revealed;

    std::unique_ptr<EnvironmentView> makeView()
    {
        return std::make_unique<EnvironmentView>(
            service, navigation,
            EnvironmentView::Actions{[this](const QString& text) { copied << text; },
                                     [this](const QString& path) { revealed << path; }});
    }
    void settle()
    {
        ASSERT_TRUE(eventually([&] { return !service.isLoading() && !service.busyServiceID(); }));
        service.waitForBackgroundWork();
        QCoreApplication::processEvents();
    }
};

QStringList labelTexts(const QWidget& view)
{
    QStringList texts;
    for (const QLabel* label : view.findChildren<QLabel*>())
        if (label->isVisibleTo(&view) && !label->text().isEmpty())
            texts << label->text();
    return texts;
}

QPushButton* buttonTitled(const QWidget& view, const QString& title, int index = 0)
{
    QList<QPushButton*> found;
    for (QPushButton* button : view.findChildren<QPushButton*>())
        if (button->text() == title)
            found << button;
    return index < found.size() ? found[index] : nullptr;
}

} // namespace

TEST_F(EnvironmentViewFixture, ShowsTheToolsWithTheFallbackWarningAndCopiesAndReveals)
{
    service.refresh();
    settle();
    auto view = makeView();
    const QStringList texts = labelTexts(*view);
    EXPECT_TRUE(texts.first().startsWith(QStringLiteral("Your login shell did not answer"))) << texts.join(u'|').toStdString();
    for (const char* shown : {"Git", "2.39.5", "installed", "not found"})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(shown))) << shown;
    // Git has a version and a path; Go only a path; Rust nothing.
    ASSERT_NE(buttonTitled(*view, QStringLiteral("Copy")), nullptr);
    EXPECT_EQ(buttonTitled(*view, QStringLiteral("Copy"), 1), nullptr);
    buttonTitled(*view, QStringLiteral("Copy"))->click();
    buttonTitled(*view, QStringLiteral("Reveal"), 1)->click();
    EXPECT_EQ(buttonTitled(*view, QStringLiteral("Reveal"), 2), nullptr);
    EXPECT_EQ(copied, QStringList{QStringLiteral("2.39.5")});
    EXPECT_EQ(revealed, QStringList{QStringLiteral("/usr/local/go/bin/go")});
    shownPicture(*view, {640, 460}, QStringLiteral("environment-tools.png"));
}

TEST_F(EnvironmentViewFixture, PathModeBadgesEveryIssueAndCopiesThePath)
{
    service.refresh();
    settle();
    navigation.setEnvironmentMode(Shell::EnvironmentMode::path);
    auto view = makeView();
    QStringList badges;
    for (const QWidget* widget : view->findChildren<QWidget*>())
        if (const auto* badge = dynamic_cast<const UI::CapsuleBadge*>(widget))
            badges << badge->text();
    EXPECT_EQ(badges, (QStringList{QStringLiteral("empty entry"), QStringLiteral("duplicate"), QStringLiteral("missing"),
                                   QStringLiteral("relative"), QStringLiteral("not a directory")}));
    const QStringList texts = labelTexts(*view);
    EXPECT_TRUE(texts.contains(QStringLiteral("6 entries")));
    buttonTitled(*view, QStringLiteral("Copy PATH"))->click();
    EXPECT_EQ(copied, QStringList{*service.resolvedPath()});
    shownPicture(*view, {640, 460}, QStringLiteral("environment-path.png"));
}

TEST_F(EnvironmentViewFixture, ServicesModeActsOnBrewsOwnOneAtATimeAndFollowsTheNavigation)
{
    service.refresh();
    settle();
    auto view = makeView();
    navigation.setEnvironmentMode(Shell::EnvironmentMode::services);
    view->showNavigationMode();
    QCoreApplication::processEvents();
    const QStringList texts = labelTexts(*view);
    EXPECT_TRUE(texts.contains(QStringLiteral("Started as root, so only an administrator can change it")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Not started by Homebrew, so Tessary will not stop it")));
    EXPECT_TRUE(texts.contains(QStringLiteral("port 5432")));
    // PostgreSQL runs (Stop, Restart), Redis does not (Start); the others have none.
    ASSERT_NE(buttonTitled(*view, QStringLiteral("Stop")), nullptr);
    EXPECT_EQ(buttonTitled(*view, QStringLiteral("Stop"), 1), nullptr);
    ASSERT_NE(buttonTitled(*view, QStringLiteral("Start")), nullptr);
    shownPicture(*view, {640, 460}, QStringLiteral("environment-services.png"));

    buttonTitled(*view, QStringLiteral("Stop"))->click();
    // Rebuilt at once; the old rows go on the next turn of the loop.
    EXPECT_FALSE(view->findChildren<QProgressBar*>().isEmpty());
    EXPECT_FALSE(buttonTitled(*view, QStringLiteral("Start"), 1)->isEnabled());
    settle();
    EXPECT_EQ(actions, 1);
    EXPECT_TRUE(labelTexts(*view).contains(QStringLiteral("Stop failed: brew said no")));

    // The mode picker writes the navigation's mode.
    view->modePicker()->findChildren<QAbstractButton*>().first()->click();
    EXPECT_EQ(navigation.environmentMode(), Shell::EnvironmentMode::tools);
}
