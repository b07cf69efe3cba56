#include "Features/Scratchpad/UI/ScratchpadView.h"
#include "Features/Scratchpad/UI/ScratchpadWindowController.h"

#include "Base/Files/ApplicationSupport.h"
#include "Core/FileSearch/ManualGatheringClock.h"
#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Scratchpad/ScratchpadService.h"
#include "Features/Scratchpad/ScratchpadSettings.h"
#include "Features/Scratchpad/ScratchpadStore.h"
#include "Features/Scratchpad/ScratchpadWindowModel.h"
#include "Features/Scratchpad/UI/ScratchpadFeature.h"
#include "Features/Scratchpad/UI/ScratchpadTab.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Settings/Fake/FakeUserDefaults.h"
#include "Shell/Contributions.h"
#include "Support/Eventually.h"
#include "Support/FeatureTestContext.h"
#include "Support/OpenedUrls.h"
#include "Support/ShownPicture.h"
#include "Support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolButton>

using namespace Features::Scratchpad;

namespace {

// The scratchpad's window over its own notes, settings and folder.
struct ScratchpadWindowRig {
    QTemporaryDir folder;
    ManualGatheringClock timers;
    Platform::Fake::FakeUserDefaults settings;
    Core::Defaults defaults{settings};
    ScratchpadService service{std::make_unique<ScratchpadStore>(folder.path()), timers};
    ScratchpadWindowController controller{service, defaults};

    ScratchpadView& view()
    {
        if (!controller.window())
            controller.show();
        return *controller.window();
    }
    QByteArray stored() const
    {
        QFile file(folder.filePath(QStringLiteral("scratchpad.json")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QStringList tabTitles()
    {
        QStringList titles;
        for (ScratchpadTab* tab : view().tabs())
            titles.append(tab->titleButton()->text());
        return titles;
    }
};

void pressScratchpadDialogButton(QMessageBox* dialog, const QString& title)
{
    ASSERT_NE(dialog, nullptr);
    for (QAbstractButton* button : dialog->buttons()) {
        if (button->text() == title)
            button->click();
    }
}

} // namespace

TEST(ScratchpadWindow, TheWindowIsMadeOnceAndCentredOnlyTheFirstTime)
{
    ScratchpadWindowRig rig;
    rig.controller.show();
    ScratchpadView* window = rig.controller.window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Scratchpad"));
    EXPECT_EQ(window->size(), QSize(560, 420));
    EXPECT_EQ(window->minimumSize(), QSize(380, 240));
    window->move(20, 30);
    rig.controller.show();
    EXPECT_EQ(rig.controller.window(), window);
    EXPECT_EQ(window->pos(), QPoint(20, 30));

    // The next run's window opens where this one was closed.
    window->resize(600, 450);
    window->close();
    ScratchpadWindowController nextRun{rig.service, rig.defaults};
    nextRun.show();
    EXPECT_EQ(nextRun.window()->size(), QSize(600, 450));
    EXPECT_EQ(nextRun.window()->pos(), QPoint(20, 30));
}

TEST(ScratchpadFeature, BindsTheShortcutAtLaunchAndFlushesAtQuit)
{
    TemporaryHome home;
    FeatureTestContext features;
    ScratchpadFeature& scratchpad = features.install<ScratchpadFeature>(features.defaults());
    const Shell::Contributions& contributions = features.contributions();
    ASSERT_EQ(contributions.shortcutOwners().size(), 1);
    EXPECT_EQ(contributions.shortcutOwners().first().owner, QStringLiteral("scratchpadShortcut"));
    // Beside the shell's own steps.
    const auto launch = std::find_if(contributions.launchSteps().cbegin(), contributions.launchSteps().cend(), [](const auto& entry) {
        return entry.step == Shell::LaunchStep::registerPresentationScratchpadAndRadialMenu;
    });
    ASSERT_NE(launch, contributions.launchSteps().cend());
    features.defaults().setShortcut(Core::GlobalShortcut{45, Core::GlobalShortcut::controlKey, QStringLiteral("n")},
                                    ScratchpadSettings::shortcut);
    launch->run();
    EXPECT_TRUE(scratchpad.window().isShortcutRegistered());

    ASSERT_EQ(contributions.teardownSteps().size(), 1);
    EXPECT_EQ(contributions.teardownSteps().first().step, Shell::TeardownStep::flushScratchpad);
    scratchpad.service().update(scratchpad.service().notes().first().id, QStringLiteral("typed before quitting"));
    contributions.teardownSteps().first().run();
    EXPECT_FALSE(scratchpad.service().isSavePending());
    QFile file(Base::ApplicationSupport::directory() + QStringLiteral("/scratchpad.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("typed before quitting"));
}

TEST(ScratchpadWindow, ClosingWritesTheNotesAtOnceAndKeepsTheFrame)
{
    ScratchpadWindowRig rig;
    rig.view().editor()->setPlainText(QStringLiteral("typed just now"));
    EXPECT_TRUE(rig.service.isSavePending());
    rig.view().close();
    EXPECT_FALSE(rig.service.isSavePending());
    EXPECT_TRUE(rig.stored().contains("typed just now"));
    EXPECT_TRUE(rig.settings.data(QLatin1String(ScratchpadWindowController::frameKey)).has_value());
    EXPECT_NE(rig.controller.window(), nullptr);
}

TEST(ScratchpadWindow, TheShortcutShowsTheWindowAndAnUnavailableOneIsLogged)
{
    ScratchpadWindowRig rig;
    Platform::Fake::FakeHotKeyBackend hotKeys;
    Core::HotKeyCenter center{hotKeys};
    Core::ShortcutRegistry registry{center};
    rig.controller.registerShortcut(registry);
    EXPECT_FALSE(rig.controller.isShortcutRegistered());

    const Core::GlobalShortcut shortcut{45, Core::GlobalShortcut::cmdKey | Core::GlobalShortcut::shiftKey,
                                        QStringLiteral("n")};
    rig.defaults.setShortcut(shortcut, ScratchpadSettings::shortcut);
    rig.controller.registerShortcut(registry);
    ASSERT_TRUE(rig.controller.isShortcutRegistered());
    ASSERT_EQ(hotKeys.grabbedIds().size(), 1);
    hotKeys.press(hotKeys.grabbedIds().first());
    ASSERT_TRUE(eventually([&] { return rig.controller.window() && rig.controller.window()->isVisible(); }));

    // Cleared: the old binding goes and none comes.
    rig.defaults.setShortcut(std::nullopt, ScratchpadSettings::shortcut);
    rig.controller.registerShortcut(registry);
    EXPECT_FALSE(rig.controller.isShortcutRegistered());
    EXPECT_TRUE(hotKeys.grabbedIds().isEmpty());

    rig.defaults.setShortcut(shortcut, ScratchpadSettings::shortcut);
    hotKeys.holdElsewhere(shortcut.keyCode, shortcut.carbonModifiers);
    Platform::Fake::FakeBackends::installed().fakeLogSink().clear();
    rig.controller.registerShortcut(registry);
    EXPECT_FALSE(rig.controller.isShortcutRegistered());
    bool logged = false;
    for (const Base::LogEntry& entry : Platform::Fake::FakeBackends::installed().fakeLogSink().entries())
        logged = logged || entry.message.endsWith(QStringLiteral(" is unavailable; the scratchpad has no shortcut"));
    EXPECT_TRUE(logged);
}

TEST(ScratchpadWindow, TabsFollowTheNotesAndTheEditorFollowsTheSelection)
{
    ScratchpadWindowRig rig;
    ScratchpadView& view = rig.view();
    view.editor()->setPlainText(QStringLiteral("# Groceries\n- eggs"));
    view.newNoteButton()->click();
    view.editor()->setPlainText(QStringLiteral("Call back & confirm"));
    EXPECT_EQ(rig.tabTitles(), (QStringList{QStringLiteral("Groceries"), QStringLiteral("Call back && confirm")}));
    EXPECT_TRUE(view.tabs().last()->isSelected());
    EXPECT_EQ(view.tabs().last()->closeButton()->accessibleName(), QStringLiteral("Close Call back & confirm"));

    view.tabs().first()->titleButton()->click();
    EXPECT_EQ(rig.service.selectedID(), rig.service.notes().first().id);
    EXPECT_EQ(view.editor()->toPlainText(), QStringLiteral("# Groceries\n- eggs"));
    EXPECT_TRUE(view.tabs().first()->isSelected());
    EXPECT_FALSE(view.tabs().last()->isSelected());

    // A tab with text asks; Delete removes it.
    view.tabs().first()->closeButton()->click();
    QMessageBox* dialog = view.deleteConfirmation();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->text(), QStringLiteral("Delete this note?"));
    EXPECT_EQ(dialog->informativeText(), QStringLiteral("Its text is not kept anywhere else."));
    pressScratchpadDialogButton(dialog, QStringLiteral("Delete"));
    EXPECT_EQ(rig.tabTitles(), QStringList{QStringLiteral("Call back && confirm")});
    EXPECT_EQ(view.editor()->toPlainText(), QStringLiteral("Call back & confirm"));
}

TEST(ScratchpadWindow, PreviewShowsTheRenderedNoteAndOpensOnlyWebAndMailLinks)
{
    ScratchpadWindowRig rig;
    ScratchpadView& view = rig.view();
    view.editor()->setPlainText(QStringLiteral("**Plan**\n[site](https://example.org)"));
    view.previewButton()->click();
    EXPECT_TRUE(view.isPreviewShown());
    EXPECT_TRUE(view.preview()->toHtml().contains(QStringLiteral("https://example.org")));
    EXPECT_EQ(view.preview()->toPlainText(), QStringLiteral("Plan\nsite"));

    OpenedUrls web(QStringLiteral("https"));
    OpenedUrls files(QStringLiteral("file"));
    emit view.preview()->anchorClicked(QUrl(QStringLiteral("https://example.org")));
    emit view.preview()->anchorClicked(QUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_EQ(web.urls, QList<QUrl>{QUrl(QStringLiteral("https://example.org"))});
    EXPECT_TRUE(files.urls.isEmpty());

    view.newNoteButton()->click();
    EXPECT_FALSE(view.isPreviewShown());
    EXPECT_FALSE(view.previewButton()->isChecked());
    EXPECT_EQ(view.editor()->toPlainText(), QString());
}

TEST(ScratchpadWindow, ExportProposesTheTitleAndWritesUtf8OrSaysWhyNot)
{
    ScratchpadWindowRig rig;
    ScratchpadView& view = rig.view();
    view.editor()->setPlainText(QStringLiteral("a/b\nnaïve café"));
    QString proposed;
    QString destination = rig.folder.filePath(QStringLiteral("note.md"));
    view.setExportDestination([&](const QString& name) {
        proposed = name;
        return destination;
    });
    view.exportButton()->click();
    EXPECT_EQ(proposed, QStringLiteral("a-b.md"));
    QFile written(destination);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QStringLiteral("a/b\nnaïve café").toUtf8());
    EXPECT_EQ(view.exportAlert(), nullptr);

    destination = rig.folder.filePath(QStringLiteral("missing/note.md"));
    view.exportButton()->click();
    ASSERT_NE(view.exportAlert(), nullptr);
    EXPECT_EQ(view.exportAlert()->text(), QStringLiteral("The note could not be exported."));
    EXPECT_EQ(view.exportAlert()->informativeText(), QStringLiteral("No such file or directory"));

    // A cancelled dialog does nothing.
    view.exportAlert()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(view.exportAlert(), nullptr);
    destination.clear();
    view.exportButton()->click();
    EXPECT_EQ(view.exportAlert(), nullptr);
}

TEST(ScratchpadWindow, KeepOnTopTogglesTheWindowsHint)
{
    ScratchpadWindowRig rig;
    ScratchpadView& view = rig.view();
    view.onTopButton()->click();
    EXPECT_TRUE(view.model().isOnTop());
    EXPECT_TRUE(view.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(view.isVisible());
    view.onTopButton()->click();
    EXPECT_FALSE(view.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST(ScratchpadWindow, RendersOffscreenForScreenshots)
{
    ScratchpadWindowRig rig;
    ScratchpadView& view = rig.view();
    view.editor()->setPlainText(QStringLiteral("# Release notes\n- ship the **scratchpad**\n- check `flush()`"));
    view.newNoteButton()->click();
    view.editor()->setPlainText(QStringLiteral(
        "Meeting, *Thursday*\n\nAgenda:\n1. **Budget** for Q3\n2. Review `deploy.sh`\n\nNotes at [the wiki](https://example.org/wiki)."));
    view.previewButton()->click();
    QCoreApplication::processEvents();
    // The second note, rendered: the markup is gone, the words stay.
    EXPECT_TRUE(view.isPreviewShown());
    const QString rendered = view.preview()->toPlainText();
    EXPECT_TRUE(rendered.contains(QStringLiteral("Budget for Q3"))) << rendered.toStdString();
    EXPECT_FALSE(rendered.contains(u'*'));
    shownPicture(view, QSize(), QStringLiteral("scratchpad.png"));
}
