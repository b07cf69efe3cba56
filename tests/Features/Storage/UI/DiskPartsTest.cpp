#include "Features/Storage/UI/DiskDonut.h"
#include "Features/Storage/UI/DiskFact.h"
#include "UI/Kit/DiskInspector.h"
#include "Features/Storage/UI/DiskTickBox.h"
#include "UI/Kit/PageSplit.h"
#include "UI/Kit/SafetyBadge.h"
#include "UI/Kit/DiskFigure.h"
#include "Support/ShownPicture.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Features::Storage;

namespace {

DiskDonut::Slice slice(const char* id, qint64 bytes)
{
    return {QString::fromLatin1(id), bytes, Qt::green};
}

void expectArcs(const QList<DiskDonut::Arc>& arcs, const QList<std::tuple<QString, double, double>>& expected)
{
    ASSERT_EQ(arcs.size(), expected.size());
    for (qsizetype index = 0; index < arcs.size(); ++index) {
        EXPECT_EQ(arcs[index].slice.id, std::get<0>(expected[index]));
        EXPECT_NEAR(arcs[index].start, std::get<1>(expected[index]), 1e-9) << index;
        EXPECT_NEAR(arcs[index].end, std::get<2>(expected[index]), 1e-9) << index;
    }
}

QWidget* badgeColumn(std::optional<int> width)
{
    auto* column = new QWidget;
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    for (const auto safety : {Core::ReclaimableSafety::regenerates, Core::ReclaimableSafety::redownloads,
                              Core::ReclaimableSafety::losesState})
        stack->addWidget(new UI::SafetyBadge(safety, width));
    return column;
}

QWidget* gallerySide()
{
    auto* side = new QLabel(QStringLiteral("Side column"));
    side->setFixedWidth(140);
    side->setAlignment(Qt::AlignCenter);
    side->setStyleSheet(QStringLiteral("background: rgba(46,160,79,0.2)"));
    return side;
}

QWidget* galleryMain()
{
    auto* main = new QLabel(QStringLiteral("Main column"));
    main->setAlignment(Qt::AlignCenter);
    main->setStyleSheet(QStringLiteral("background: rgba(47,122,229,0.2)"));
    return main;
}

} // namespace

TEST(DiskDonut, TinySlicesKeepAVisibleShareAndTheLastIsCappedAtTheFullCircle)
{
    // 50 %, 0.1 % and 49.9 % of 1000: the middle slice gets the least share.
    expectArcs(DiskDonut::arcs({slice("a", 500), slice("b", 1), slice("c", 499)}, 1000),
               {{"a", 0, 0.497}, {"b", 0.5, 0.503}, {"c", 0.506, 0.997}});
}

TEST(DiskDonut, SkipsEmptySlicesStopsAtAFullCircleAndDrawsNothingWithoutAWhole)
{
    expectArcs(DiskDonut::arcs({slice("zero", 0), slice("minus", -5), slice("a", 250)}, 1000), {{"a", 0, 0.247}});
    expectArcs(DiskDonut::arcs({slice("a", 600), slice("b", 600), slice("c", 100)}, 1000),
               {{"a", 0, 0.597}, {"b", 0.6, 0.997}});
    EXPECT_TRUE(DiskDonut::arcs({slice("a", 600)}, 0).isEmpty());
    EXPECT_TRUE(DiskDonut::arcs({slice("a", 600)}, -1).isEmpty());
}

TEST(DiskTickBox, ShowsEachStateAndNeverChangesItselfWhenPressed)
{
    struct Case {
        DiskTickBox::State state;
        const char* symbol;
        const char* value;
    };
    for (const Case& c : {Case{Core::TickState::off, "square", "not ticked"},
                          Case{Core::TickState::partial, "minus.square.fill", "partly ticked"},
                          Case{Core::TickState::on, "checkmark.square.fill", "ticked"}}) {
        DiskTickBox box(c.state, QStringLiteral("Caches"));
        EXPECT_EQ(DiskTickBox::symbol(c.state), QString::fromLatin1(c.symbol));
        EXPECT_EQ(box.accessibleDescription(), QString::fromLatin1(c.value));
        EXPECT_EQ(box.accessibleName(), QStringLiteral("Caches"));
        QSignalSpy pressed(&box, &QAbstractButton::clicked);
        box.click();
        EXPECT_EQ(pressed.size(), 1);
        EXPECT_EQ(box.state(), c.state);
    }
}

TEST(DiskInspector, KeepsItsWidthBetweenTheBoundsOfASidePanel)
{
    UI::DiskInspector inspector;
    inspector.addWidget(new DiskFact(QStringLiteral("Free now"), QStringLiteral("100 GB")));
    EXPECT_EQ(inspector.sizeHint().width(), 280);
    EXPECT_EQ(inspector.minimumWidth(), 220);
    EXPECT_EQ(inspector.maximumWidth(), 300);
}

// The storage pages' parts side by side; the picture is the check that matters.
TEST(DiskParts, GalleryRendersOffscreenForScreenshots)
{
    QWidget gallery;
    gallery.setAutoFillBackground(true);
    auto* rows = new QVBoxLayout(&gallery);
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    rows->addLayout(row);
    auto* donut = new DiskDonut({{QStringLiteral("caches"), 300, QColor(0x34, 0xc7, 0x59)},
                                 {QStringLiteral("logs"), 1, QColor(0x00, 0xc7, 0xbe)},
                                 {QStringLiteral("apps"), 150, QColor(142, 142, 147, 140)},
                                 {QStringLiteral("else"), 250, QColor(142, 142, 147, 77)}},
                                1000, 16);
    donut->setFixedSize(132, 132);
    row->addWidget(donut);
    auto* boxes = new QWidget;
    auto* boxRow = new QHBoxLayout(boxes);
    for (const auto state : {Core::TickState::off, Core::TickState::partial, Core::TickState::on})
        boxRow->addWidget(new DiskTickBox(state, QStringLiteral("Caches")));
    row->addWidget(boxes);
    auto* inspector = new UI::DiskInspector;
    inspector->addWidget(UI::DiskFigure::ofBytes(103'000'000'000, 28));
    inspector->addWidget(new DiskFact(QStringLiteral("Free now"), QStringLiteral("100 GB")));
    inspector->addWidget(new DiskFact(QStringLiteral("Items"), QStringLiteral("4")));
    row->addWidget(inspector);
    // The safety badges at their natural width and at 110; the split wide
    // enough for its side column, then too narrow for it.
    auto* second = new QHBoxLayout;
    second->setSpacing(20);
    second->addWidget(badgeColumn(std::nullopt));
    second->addWidget(badgeColumn(110));
    for (const int width : {400, 320}) {
        auto* split = new UI::PageSplit(380, 12, galleryMain(), gallerySide);
        split->setFixedSize(width, 84);
        second->addWidget(split);
    }
    rows->addLayout(second);
    shownPicture(gallery, {1100, 320}, QStringLiteral("disk-parts.png"));
}
