#include "Features/MenuBar/UI/MenuBarTitlePresenter.h"

#include "Core/Beat/SharedTick.h"
#include "Core/Settings/Records/MenuBarModule.h"
#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/MenuBarSnapshot.h"
#include "Features/MenuBar/UI/MenuBarTitleImage.h"
#include "Platform/Desktop/Fake/FakeStatusItem.h"
#include "Shell/Contributions.h"
#include "UI/StatusMenu/MenuBarController.h"
#include "Support/ShownPicture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Core::MenuBarModule;
using Features::MenuBar::MenuBarService;
using Features::MenuBar::MenuBarSnapshot;
using Features::MenuBar::MenuBarTitleImage;
using Features::MenuBar::MenuBarTitlePresenter;

// Each row's share of the image that holds any paint.
QList<bool> paintedRows(const QImage& image, int rows)
{
    QList<bool> painted(rows, false);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                painted[std::min(rows - 1, y * rows / image.height())] = true;
    return painted;
}

TEST(MenuBarTitlePresenter, PaintsTheReadoutsToTheTraysSlotForScreenshots)
{
    Platform::Fake::FakeStatusItem item;
    item.slot = QSize(24, 24);
    Shell::Contributions contributions;
    UI::MenuBarController controller(item, contributions, {});

    Core::SharedTick tick;
    MenuBarService service(tick, {MenuBarModule::cpu, MenuBarModule::memory, MenuBarModule::battery}, {},
                           [] { return Features::MenuBar::TemperatureUnit::celsius; });
    service.addSnapshotSource([](MenuBarSnapshot& snapshot) {
        snapshot.cpu = 0.37;
        snapshot.cpuHistory = {0.1, 0.3, 0.2, 0.6, 0.4, 0.37};
        snapshot.memory = MenuBarSnapshot::Memory{quint64(6) << 30, quint64(16) << 30, QStringLiteral("Normal")};
        snapshot.memoryHistory = {0.3, 0.35, 0.37, 0.37};
        snapshot.battery = MenuBarSnapshot::Battery{82, QStringLiteral("On battery"), false, true, 7200, 31.0, 9.5};
    });
    MenuBarTitlePresenter::attach(service, controller, [] { return true; });
    service.refresh();

    // Painted at the slot's size, so that the tray has nothing to shrink: one row a readout.
    ASSERT_EQ(item.icon.availableSizes(), QList<QSize>{QSize(24, 24)});
    const QImage image = item.icon.pixmap(QSize(24, 24)).toImage();
    EXPECT_EQ(paintedRows(image, 3), QList<bool>({true, true, true}));
    EXPECT_TRUE(item.toolTip.contains(QStringLiteral("CPU: 37%")));
    EXPECT_TRUE(item.toolTip.contains(QStringLiteral("Battery: 82%  On battery")));
    EXPECT_EQ(MenuBarTitlePresenter::freshLines(service).size(), 3);
    keepPicture(image.scaled(image.size() * 8), QStringLiteral("tray-readouts.png"));

    // A smaller slot holds fewer rows; a resized one is painted again.
    item.slot = QSize(16, 16);
    emit item.iconSizeChanged();
    ASSERT_EQ(item.icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    EXPECT_EQ(paintedRows(item.icon.pixmap(QSize(16, 16)).toImage(), 2), QList<bool>({true, true}));
}

TEST(MenuBarTitleImage, OneSampleDrawsOnlyAFaintBaseline)
{
    const QImage baseline = MenuBarTitleImage::graph({0.5}, 26, Qt::black);
    EXPECT_EQ(baseline.size(), QSize(26, 12));
    EXPECT_EQ(qAlpha(baseline.pixel(13, 5)), 0);
    EXPECT_GT(qAlpha(baseline.pixel(13, 11)), 0);
    EXPECT_LT(qAlpha(baseline.pixel(13, 11)), 128);
    const QImage full = MenuBarTitleImage::graph({1, 1}, 26, Qt::black);
    EXPECT_GT(qAlpha(full.pixel(13, 1)), 0); // one below the top edge
    MenuBarTitleImage painter;
    EXPECT_TRUE(painter.tile({}, QSize(22, 22), 1, Qt::black).isNull());
}

// One painter draws every tile of a status item, keeping its canvases and
// the rows it drew: a tile must not depend on the ones before it.
TEST(MenuBarTitleImage, AKeptPainterDrawsWhatAFreshOneDraws)
{
    using Piece = Features::MenuBar::MenuBarTitle::Piece;
    const QList<Piece> busy{{QList<double>{0.2, 0.9, 0.4}, QStringLiteral("87%")},
                            {std::nullopt, QStringLiteral("12.4 GB")},
                            {std::nullopt, QStringLiteral("↓1.2 MB/s  ↑40 KB/s")}};
    const QList<Piece> quiet{{std::nullopt, QStringLiteral("3%")}, {std::nullopt, QStringLiteral("8.0 GB")}};
    const struct {
        const QList<Piece>* pieces;
        QSize size;
        qreal ratio;
        QColor colour;
    } tiles[] = {
        {&busy, QSize(24, 24), 1, Qt::black}, {&quiet, QSize(24, 24), 1, Qt::black},
        {&busy, QSize(16, 16), 2, Qt::white}, {&quiet, QSize(22, 22), 1, Qt::white},
        {&busy, QSize(24, 24), 1, Qt::black},
    };
    MenuBarTitleImage kept;
    QList<QImage> handedOut;
    for (const auto& tile : tiles) {
        handedOut.append(kept.tile(*tile.pieces, tile.size, tile.ratio, tile.colour));
        MenuBarTitleImage fresh;
        const QImage expected = fresh.tile(*tile.pieces, tile.size, tile.ratio, tile.colour);
        EXPECT_EQ(handedOut.last(), expected) << tile.size.width() << " at " << tile.ratio;
        EXPECT_EQ(handedOut.last().devicePixelRatio(), tile.ratio);
    }
    EXPECT_NE(handedOut[0], handedOut[1]);
}

namespace {

// The readouts' view of a status item, counting what it is sent.
class CountingTitle : public Shell::StatusItemTitle {
public:
    QSize traySlot() const override { return slot; }
    void setTitleImage(const QImage& image) override
    {
        ++images;
        last = image;
    }
    void setToolTip(const QString& text) override
    {
        ++toolTips;
        toolTip = text;
    }
    void setShowsAwake(bool) override {}
    void watchTraySlot(QObject*, std::function<void()>) override {}
    QObject* context() override { return &owner; }

    QObject owner;
    QSize slot;
    int images = 0;
    int toolTips = 0;
    QImage last;
    QString toolTip;
};

} // namespace

// A tile is painted only when what it shows changes: not for a readout its
// slot has no row for, nor for a history while graphs are off; the tooltip,
// which lists every readout, is sent only when its text changes.
TEST(MenuBarTitlePresenter, PaintsAndSendsOnlyWhatChangesTheLook)
{
    CountingTitle title;
    title.slot = QSize(16, 16); // two rows
    Core::SharedTick tick;
    MenuBarService service(tick, {MenuBarModule::cpu, MenuBarModule::memory, MenuBarModule::network}, {},
                           [] { return Features::MenuBar::TemperatureUnit::celsius; });
    double cpu = 0.37;
    QList<double> history{0.1};
    double down = 0;
    service.addSnapshotSource([&](MenuBarSnapshot& snapshot) {
        snapshot.cpu = cpu;
        snapshot.cpuHistory = history;
        snapshot.memory = MenuBarSnapshot::Memory{quint64(6) << 30, quint64(16) << 30, QStringLiteral("Normal")};
        snapshot.network = MenuBarSnapshot::Network{down, 0};
    });
    service.refresh();
    MenuBarTitlePresenter::attach(service, title, [] { return false; });
    ASSERT_EQ(title.images, 1);
    ASSERT_EQ(title.toolTips, 1);

    down = 2e6; // the third readout: no row, but a tooltip line
    service.refresh();
    EXPECT_EQ(title.images, 1);
    EXPECT_EQ(title.toolTips, 2);
    EXPECT_TRUE(title.toolTip.contains(QStringLiteral("2.0 MB/s"))) << title.toolTip.toStdString();

    history.append(0.5); // a new readout, shown nowhere with graphs off
    service.refresh();
    EXPECT_EQ(title.images, 1);
    EXPECT_EQ(title.toolTips, 2);

    const QImage before = title.last;
    cpu = 0.52;
    service.refresh();
    EXPECT_EQ(title.images, 2);
    EXPECT_EQ(title.toolTips, 3);
    EXPECT_NE(title.last, before);

    title.slot = QSize(24, 24); // room for the third row
    emit service.modulesChanged();
    EXPECT_EQ(title.images, 3);
    EXPECT_EQ(title.toolTips, 3);
}

} // namespace
