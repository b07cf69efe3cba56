#include "Features/WindowSwitcher/UI/SwitcherIcons.h"

#include "Features/WindowSwitcher/SwitcherApp.h"

#include "Support/GuiThreadWatchdog.h"
#include "Support/UnwrittenFifo.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Features::WindowSwitcher::SwitcherApp;
using Features::WindowSwitcher::SwitcherIcons;

namespace {

QImage filled(QColor colour)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

QColor middleOf(const QIcon& icon)
{
    return icon.pixmap(32, 32).toImage().pixelColor(16, 16);
}

} // namespace

TEST(SwitcherIcons, TheEntrysIconThenTheWindowsOwnBeforeAnyGuess)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString entryImage = folder.filePath(QStringLiteral("app.png"));
    ASSERT_TRUE(filled(Qt::red).save(entryImage));
    const QImage windowIcon = filled(Qt::blue);

    struct Case {
        const char* what;
        QString icon;
        QImage windowIcon;
        QColor shown;
    };
    const QList<Case> cases{
        {"the entry's image file first", entryImage, windowIcon, Qt::red},
        {"a path that names no image is passed over", folder.filePath(QStringLiteral("gone.png")), windowIcon, Qt::blue},
        {"a theme name no theme has is passed over", QStringLiteral("tessary-no-such-icon"), windowIcon, Qt::blue},
        {"no entry icon", {}, windowIcon, Qt::blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SwitcherApp app{412, QStringLiteral("org.example.Fixture"), QStringLiteral("Fixture"), false, c.icon,
                              c.windowIcon};
        EXPECT_EQ(middleOf(SwitcherIcons::icon(app)), c.shown);
    }
    // With neither, the guesses and the generic icon: not a picture of the app.
    const QColor guessed = middleOf(SwitcherIcons::icon({412, std::nullopt, QStringLiteral("Fixture"), false, {}, {}}));
    EXPECT_NE(guessed, QColor(Qt::red));
    EXPECT_NE(guessed, QColor(Qt::blue));
}

// An entry may name a FIFO nobody writes to as its icon: the window's own
// icon is shown without the GUI thread waiting for a writer.
TEST(SwitcherIcons, AFifoNamedAsTheEntrysIconIsNeverWaitedOn)
{
    QTemporaryDir folder;
    const UnwrittenFifo fifo(folder.filePath(QStringLiteral("held.png")));
    ASSERT_TRUE(fifo.isMade());
    const SwitcherApp app{412, QStringLiteral("org.example.Fixture"), QStringLiteral("Fixture"), false, fifo.path(),
                          filled(Qt::blue)};
    QIcon icon;
    const LongestEventLoopPause::Gap gap = GuiThreadWatchdog::pauseDuring([&] { icon = SwitcherIcons::icon(app); });
    EXPECT_LT(gap.blockedNs() / 1'000'000, GuiThreadWatchdog::boundMs);
    EXPECT_EQ(middleOf(icon), QColor(Qt::blue));
}
