#include "Features/Clipboard/ClipboardPanelModel.h"
#include "Features/Clipboard/ClipboardRig.h"
#include "Features/Clipboard/ClipboardThumbnailCache.h"
#include "Features/Clipboard/Paster.h"
#include "Features/Clipboard/UI/ClipboardEntryRow.h"
#include "Features/Clipboard/UI/ClipboardPanelController.h"
#include "Features/Clipboard/UI/ClipboardPanelView.h"

#include "Core/Shortcuts/GlobalShortcut.h"
#include "Core/Shortcuts/HotKeyCenter.h"
#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Platform/Input/Fake/FakeHotKeyBackend.h"
#include "Platform/Input/Fake/FakeInputTapMaker.h"
#include "Platform/Input/Fake/FakeKeyboardLayout.h"
#include "Platform/Permissions/Fake/FakePermissionProbe.h"
#include "Support/ImageBytes.h"
#include "Support/ShownPicture.h"

#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Features::Clipboard;
using Declared = Features::Clipboard::ClipboardSettings::Declared;

namespace {

// The panel over a history of texts (newest first), pasting through fakes.
struct PanelWindowRig : ClipboardTesting::ClipboardRig {
    Platform::Fake::FakeInputTapMaker input;
    Platform::Fake::FakeKeyboardLayout layout;
    Platform::Fake::FakePermissionProbe permissions;
    Paster paster{pasteboard, frontmost, input, layout, permissions, [] { return false; }};
    Platform::Fake::FakeOwnWindows ownWindows;
    ClipboardPanelController controller{{service, paster, permissions, frontmost, settings, ownWindows}};

    explicit PanelWindowRig(const QStringList& newestFirst = {})
    {
        permissions.accessibilityTrusted = true;
        paster.setActivationDelay(0);
        for (auto text = newestFirst.crbegin(); text != newestFirst.crend(); ++text)
            copy(*text);
        QCoreApplication::processEvents();
        service.start();
    }
    // A second later each time, so what a key uses becomes the latest.
    bool press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        clock = clock.addSecs(1);
        const QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return controller.handle(event);
    }
    ClipboardPanelModel& model() { return controller.model(); }
    ClipboardPanelView* view() const { return controller.panel()->findChild<ClipboardPanelView*>(); }
    void addImage(const QString& fileName, QSize size)
    {
        QFile file(QDir(imageFolder).filePath(fileName));
        QDir().mkpath(imageFolder);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0x3a, 0x86, 0xd4));
        for (int y = size.height() / 2; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixelColor(x, y, QColor(0x4c, 0xaf, 0x50));
        file.write(encodedImage(image, "PNG"));
        file.close();
        clock = clock.addSecs(1);
        service.record(ClipboardCapture{
            Core::Payload::image(Core::StoredImage{fileName, file.size(), size.width(), size.height(), fileName}),
            QStringLiteral("org.gimp.GIMP"), QStringLiteral("GNU Image Manipulation Program")});
    }
};

} // namespace

TEST(ClipboardPanelController, TheKeyTable)
{
    struct Case {
        const char* name;
        QString query;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool consumed;
        int selected;
        int entries;
        bool shown;
    };
    const Case cases[] = {
        {"down", {}, Qt::Key_Down, Qt::NoModifier, true, 1, 2, true},
        {"shift down moves like down", {}, Qt::Key_Down, Qt::ShiftModifier, true, 1, 2, true},
        {"up on the first row stays", {}, Qt::Key_Up, Qt::NoModifier, true, 0, 2, true},
        {"command 3 with two rows does nothing", {}, Qt::Key_3, Qt::ControlModifier, true, 0, 2, true},
        {"command delete with an empty search deletes", {}, Qt::Key_Backspace, Qt::ControlModifier, true, 0, 1, true},
        {"command delete while searching edits the search", QStringLiteral("b"), Qt::Key_Backspace,
         Qt::ControlModifier, false, 0, 2, true},
        {"delete alone goes to the search", {}, Qt::Key_Backspace, Qt::NoModifier, false, 0, 2, true},
        {"escape closes", {}, Qt::Key_Escape, Qt::ShiftModifier, true, 0, 2, false},
        {"an unbound command key goes on", {}, Qt::Key_X, Qt::ControlModifier, false, 0, 2, true},
        {"a letter goes to the search", {}, Qt::Key_A, Qt::NoModifier, false, 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelWindowRig rig({QStringLiteral("a"), QStringLiteral("b")});
        rig.controller.show(std::nullopt);
        rig.model().setQuery(c.query);
        EXPECT_EQ(rig.press(c.key, c.modifiers), c.consumed);
        EXPECT_EQ(rig.model().selectedIndex(), c.selected);
        EXPECT_EQ(rig.service.entries().size(), c.entries);
        EXPECT_EQ(rig.controller.isShown(), c.shown);
        EXPECT_EQ(rig.pasteboard.changeCount(), 0);
    }

    PanelWindowRig rig({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_FALSE(rig.press(Qt::Key_Down)); // hidden: the keys are not ours
    rig.controller.show(std::nullopt);
    rig.press(Qt::Key_Down);
    rig.press(Qt::Key_Down);
    rig.press(Qt::Key_Down);
    EXPECT_EQ(rig.model().selectedIndex(), 2);
    EXPECT_TRUE(rig.press(Qt::Key_P, Qt::ControlModifier));
    EXPECT_TRUE(rig.service.entries().first().isPinned);
    EXPECT_EQ(*rig.model().selectedEntry()->payload.textValue(), QStringLiteral("c"));
}

TEST(ClipboardPanelController, ChoosingPastesIntoTheWindowThatWasInFront)
{
    PanelWindowRig rig({QStringLiteral("first"), QStringLiteral("second")});
    rig.frontmost.bringForward(QStringLiteral("org.example.Editor"), {}, 7);
    rig.controller.show(7);
    EXPECT_TRUE(rig.press(Qt::Key_2, Qt::ControlModifier));
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("second"));
    EXPECT_FALSE(rig.controller.isShown());
    EXPECT_EQ(rig.service.entries().first().payload, Core::Payload::text(QStringLiteral("second")));
    ASSERT_TRUE(eventually([&] { return rig.input.synthesised().size() == 2; }));
    // Our own write is not a copy of its own.
    rig.tick();
    EXPECT_EQ(rig.service.entries().size(), 2);

    // Command-Return only copies, even with pasting on.
    rig.input.clearSynthesised();
    rig.controller.show(7);
    rig.press(Qt::Key_Down);
    EXPECT_TRUE(rig.press(Qt::Key_Return, Qt::ControlModifier));
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("first"));
    EXPECT_FALSE(rig.controller.isShown());

    // Without the permission the entry is copied and the panel asks for it.
    rig.permissions.accessibilityTrusted = false;
    rig.controller.show(7);
    rig.press(Qt::Key_Down);
    EXPECT_TRUE(rig.press(Qt::Key_Enter));
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("second"));
    EXPECT_TRUE(rig.controller.isShown());
    EXPECT_TRUE(rig.model().needsAccessibilityNotice());
    EXPECT_TRUE(rig.input.synthesised().empty());

    // Pasting off: Return copies and closes.
    rig.store.setObject(Declared::pasteOnSelect.key, false);
    rig.controller.show(7);
    rig.press(Qt::Key_Down);
    EXPECT_TRUE(rig.press(Qt::Key_Return));
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("first"));
    EXPECT_FALSE(rig.controller.isShown());
    EXPECT_TRUE(rig.input.synthesised().empty());
}

TEST(ClipboardPanelController, TheShortcutOpensThePanelOverTheWindowInFrontAndClosesIt)
{
    PanelWindowRig rig({QStringLiteral("a")});
    Platform::Fake::FakeHotKeyBackend hotKeys;
    Core::HotKeyCenter center{hotKeys};
    Core::ShortcutRegistry registry{center};
    rig.controller.registerShortcut(registry);
    EXPECT_FALSE(rig.controller.isShortcutRegistered()); // none stored, none built in

    rig.defaults.setShortcut(Core::GlobalShortcut{9, Core::GlobalShortcut::cmdKey | Core::GlobalShortcut::shiftKey,
                                                  QStringLiteral("v")},
                             Declared::panelShortcut);
    rig.controller.registerShortcut(registry);
    ASSERT_TRUE(rig.controller.isShortcutRegistered());
    ASSERT_EQ(hotKeys.grabbedIds().size(), 1);
    const uint32_t id = hotKeys.grabbedIds().first();

    rig.frontmost.bringForward(QStringLiteral("org.example.Editor"), {}, 7);
    hotKeys.press(id);
    ASSERT_TRUE(eventually([&] { return rig.controller.isShown(); }));
    EXPECT_EQ(rig.controller.pasteTarget(), 7u);
    hotKeys.press(id);
    ASSERT_TRUE(eventually([&] { return !rig.controller.isShown(); }));

    // Registering again replaces the binding rather than adding one.
    rig.controller.registerShortcut(registry);
    EXPECT_EQ(hotKeys.grabbedIds().size(), 1);
}

TEST(ClipboardPanelController, OurOwnWindowInFrontIsNoPasteTarget)
{
    PanelWindowRig rig({QStringLiteral("only")});
    rig.controller.show(std::nullopt);
    const quint64 ours = rig.controller.panel()->winId();
    rig.controller.hide();
    rig.controller.show(ours);
    EXPECT_EQ(rig.controller.pasteTarget(), std::nullopt);
    rig.press(Qt::Key_Return);
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("only"));
    EXPECT_FALSE(rig.controller.isShown());
    QCoreApplication::processEvents();
    EXPECT_TRUE(rig.input.synthesised().empty());
}

TEST(ClipboardPanelController, AnEntryThatCannotBeCopiedKeepsThePanelOpenWithItsNotice)
{
    PanelWindowRig rig;
    rig.addImage(QStringLiteral("gone.png"), QSize(8, 8));
    QFile::remove(QDir(rig.imageFolder).filePath(QStringLiteral("gone.png")));
    rig.service.record(ClipboardCapture{Core::Payload::files({Core::PayloadFile{rig.folder.filePath(QStringLiteral("nothing"))}}), {}, {}});
    QCoreApplication::processEvents();
    rig.controller.show(std::nullopt);
    const qint64 before = rig.pasteboard.changeCount();
    rig.press(Qt::Key_Return);
    EXPECT_EQ(rig.model().failureNotice(), QStringLiteral("None of those files are still there."));
    rig.press(Qt::Key_Down);
    rig.press(Qt::Key_Return);
    EXPECT_EQ(rig.model().failureNotice(), QStringLiteral("That image is no longer on disk."));
    EXPECT_TRUE(rig.controller.isShown());
    EXPECT_EQ(rig.pasteboard.changeCount(), before);
    EXPECT_TRUE(rig.view()->footerTexts().contains(QStringLiteral("That image is no longer on disk.")));
}

TEST(ClipboardPanelController, OpensAboveTheMiddleOfTheScreen)
{
    EXPECT_EQ(ClipboardPanelController::placement(QRect(0, 0, 1000, 800), QSize(560, 420)), QPoint(220, 94));
    EXPECT_EQ(ClipboardPanelController::placement(QRect(1920, 30, 1280, 1000), QSize(560, 420)), QPoint(2280, 200));
}

TEST(ClipboardPanelView, EmptyStatesFooterAndSearchField)
{
    PanelWindowRig rig;
    rig.service.stop();
    rig.controller.show(std::nullopt);
    ClipboardPanelView* view = rig.view();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->showsEmptyState());
    QStringList texts = view->emptyStateTexts();
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Nothing copied yet"),
                                  QStringLiteral("Recording is off. Switch it on in Clipboard settings.")}));
    EXPECT_EQ(view->footerTexts(), (QStringList{QStringLiteral("Return"), QStringLiteral("Paste"),
                                                QStringLiteral("Ctrl+Return"), QStringLiteral("Copy"),
                                                QStringLiteral("Ctrl+P"), QStringLiteral("Pin"),
                                                QStringLiteral("Ctrl+Backspace"), QStringLiteral("Delete"),
                                                QStringLiteral("0")}));
    EXPECT_EQ(view->window()->focusWidget(), view->searchField());
    EXPECT_FALSE(view->clearButton()->isVisibleTo(view));

    // Spaces only: the search is not empty, so no recording line.
    view->searchField()->setText(QStringLiteral("  "));
    EXPECT_EQ(rig.model().query(), QStringLiteral("  "));
    EXPECT_TRUE(view->clearButton()->isVisibleTo(view));
    EXPECT_EQ(view->emptyStateTexts(), QStringList{QStringLiteral("No matches")});
    view->clearButton()->click();
    EXPECT_EQ(view->searchField()->text(), QString());
    EXPECT_FALSE(view->clearButton()->isVisibleTo(view));

    rig.store.setObject(Declared::pasteOnSelect.key, false);
    rig.controller.hide();
    view->searchField()->clearFocus();
    rig.controller.show(std::nullopt);
    EXPECT_EQ(view->window()->focusWidget(), view->searchField());
    EXPECT_EQ(view->footerTexts().mid(0, 2), (QStringList{QStringLiteral("Return"), QStringLiteral("Copy")}));
    rig.model().setNeedsAccessibilityNotice(true);
    rig.model().setFailureNotice(QStringLiteral("That could not be copied."));
    EXPECT_EQ(view->footerTexts(), (QStringList{QStringLiteral("Copied. Grant Accessibility to paste automatically."),
                                                QStringLiteral("Open Accessibility Settings"), QStringLiteral("0")}));
}

TEST(ClipboardPanelView, RowsAndTheirMenus)
{
    PanelWindowRig rig({QStringLiteral("text")});
    rig.addImage(QStringLiteral("pic.png"), QSize(4, 4));
    QCoreApplication::processEvents();
    rig.controller.show(std::nullopt);
    ClipboardPanelView* view = rig.view();
    EXPECT_FALSE(view->showsEmptyState());
    EXPECT_EQ(view->list()->model()->rowCount(), 2);

    for (int index : {0, 8, 9, 20})
        EXPECT_EQ(ClipboardEntryRow::shortcutLabel(index), index < 9 ? QStringLiteral("Ctrl+%1").arg(index + 1) : QString());

    std::unique_ptr<QMenu> imageMenu(view->contextMenu(rig.service.entries().first(), nullptr));
    ASSERT_EQ(imageMenu->actions().size(), 1);
    EXPECT_EQ(imageMenu->actions().first()->text(), QStringLiteral("Copy"));

    const ClipboardEntry text = rig.service.entries().last();
    std::unique_ptr<QMenu> textMenu(view->contextMenu(text, nullptr));
    QStringList titles;
    for (QAction* action : textMenu->actions())
        titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("JSON"), QStringLiteral("Encoding"), QStringLiteral("Text"),
                                   QStringLiteral("Code"), QStringLiteral("-"), QStringLiteral("Copy")}));
    QMenu* code = textMenu->actions().at(3)->menu();
    EXPECT_EQ(code->actions().last()->text(), QStringLiteral("URL slug"));
    textMenu->actions().at(2)->menu()->actions().at(1)->trigger(); // Uppercase
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("TEXT"));
    EXPECT_TRUE(rig.controller.isShown());
    rig.tick();
    EXPECT_EQ(rig.service.entries().size(), 3); // the result is a copy of its own

    // "Copy" puts it back quietly and makes it the latest.
    rig.clock = rig.clock.addSecs(1);
    textMenu->actions().last()->trigger();
    EXPECT_EQ(rig.pasteboard.text(), QStringLiteral("text"));
    EXPECT_EQ(rig.service.entries().first().id, text.id);
    rig.tick();
    EXPECT_EQ(rig.service.entries().size(), 3);
}

TEST(ClipboardPanelView, DetailLine)
{
    ClipboardEntry entry;
    entry.payload = Core::Payload::text(QStringLiteral("hello"));
    const QDateTime now = QDateTime::fromSecsSinceEpoch(1'800'000'000);
    entry.lastUsedAt = now.addSecs(-150);
    entry.sourceAppName = QStringLiteral("Text Editor");
    EXPECT_EQ(ClipboardEntryRow::detailLine(entry.sizeDescription(), entry, now),
              entry.sizeDescription() + QStringLiteral("  \u00B7  Text Editor  \u00B7  2 minutes ago"));
    struct Case {
        qint64 secondsAgo;
        const char* text;
    };
    for (const Case& c : {Case{10, "now"}, Case{60, "1 minute ago"}, Case{7200, "2 hours ago"}, Case{90000, "yesterday"},
                          Case{3 * 86400, "3 days ago"}, Case{8 * 86400, "last week"}, Case{400 * 86400, "last year"}})
        EXPECT_EQ(ClipboardEntryRow::relativeDate(now.addSecs(-c.secondsAgo), now), QString::fromUtf8(c.text));
}

TEST(ClipboardPanelView, RendersOffscreenForScreenshots)
{
    PanelWindowRig rig;
    rig.clock = QDateTime::currentDateTimeUtc().addSecs(-3 * 3600);
    rig.controller.show(std::nullopt);
    const QImage empty = rig.controller.panel()->grab().toImage();
    rig.controller.hide();

    rig.copy(QStringLiteral("Meeting notes: bring the quarterly figures and the new floor plan"), QStringLiteral("Text Editor"));
    rig.addImage(QStringLiteral("screenshot.png"), QSize(480, 240));
    rig.copy(QStringLiteral("https://example.org/articles/clipboard-history?page=2"), QStringLiteral("Firefox"));
    rig.service.record(ClipboardCapture{Core::Payload::files({Core::PayloadFile{rig.folder.path()}, Core::PayloadFile{QStringLiteral("/etc/hostname")}}),
                                        QStringLiteral("org.gnome.Nautilus"), QStringLiteral("Files")});
    rig.copy(QStringLiteral("{\"name\": \"tessary\", \"version\": 2}"), QStringLiteral("Terminal"));
    rig.service.togglePin(rig.service.entries().at(3).id);
    QCoreApplication::processEvents();
    rig.controller.show(std::nullopt);
    rig.press(Qt::Key_Down);
    ASSERT_TRUE(eventually([&] { return !rig.controller.model().results().isEmpty(); }));
    // The thumbnail is decoded on a worker; wait for it before the picture.
    rig.controller.panel()->grab();
    ASSERT_TRUE(eventually([&] { return !rig.controller.thumbnails().isDecoding(QStringLiteral("screenshot.png")); }));
    const QImage rows = rig.controller.panel()->grab().toImage();
    EXPECT_EQ(rows.size(), QSize(560, 420));
    keepPicture(empty, QStringLiteral("clipboard-panel-empty.png"));
    keepPicture(rows, QStringLiteral("clipboard-panel.png"));
}

// More rows than fit: the panel opens at its first row, whole, and every row
// with its Ctrl+1… label stays left of the scroll bar, with no sideways one.
TEST(ClipboardPanelView, OpensAtItsFirstRowWholeWithRowsBesideTheScrollBar)
{
    QStringList texts;
    for (int index = 1; index <= 12; ++index)
        texts.append(QStringLiteral("Copied entry number %1").arg(index));
    PanelWindowRig rig(texts);
    rig.controller.show(std::nullopt);
    QCoreApplication::processEvents();
    QListView* list = rig.view()->list();
    ASSERT_TRUE(list->verticalScrollBar()->isVisible()) << "more rows than fit";
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).top(), 0) << "the first row whole, below the search field";
    EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
    for (int row = 0; row < 7; ++row)
        EXPECT_LE(list->visualRect(list->model()->index(row, 0)).right(), list->viewport()->width() - 1) << row;
}
