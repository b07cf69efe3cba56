#include "UI/Kit/DiskDonut.h"
#include "UI/Kit/DiskFact.h"
#include "UI/Kit/DiskFigure.h"
#include "UI/Kit/DiskInspector.h"
#include "UI/Kit/DiskTickBox.h"
#include "UI/Kit/FileActions.h"

#include "Support/FileTree.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

using UI::DiskDonut;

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
        UI::DiskTickBox::State state;
        const char* symbol;
        const char* value;
    };
    for (const Case& c : {Case{Core::TickState::off, "square", "not ticked"},
                          Case{Core::TickState::partial, "minus.square.fill", "partly ticked"},
                          Case{Core::TickState::on, "checkmark.square.fill", "ticked"}}) {
        UI::DiskTickBox box(c.state, QStringLiteral("Caches"));
        EXPECT_EQ(UI::DiskTickBox::symbol(c.state), QString::fromLatin1(c.symbol));
        EXPECT_EQ(box.accessibleDescription(), QString::fromLatin1(c.value));
        EXPECT_EQ(box.accessibleName(), QStringLiteral("Caches"));
        QSignalSpy pressed(&box, &QAbstractButton::clicked);
        box.click();
        EXPECT_EQ(pressed.size(), 1);
        EXPECT_EQ(box.state(), c.state);
    }
}

TEST(DiskFigure, SplitsASizeAtItsLastSpaceAndHidesAnEmptyUnit)
{
    EXPECT_EQ(UI::DiskFigure::split(QStringLiteral("4.2 GB")), (UI::DiskFigure::Parts{QStringLiteral("4.2"), QStringLiteral("GB")}));
    EXPECT_EQ(UI::DiskFigure::split(QStringLiteral("12")), (UI::DiskFigure::Parts{QStringLiteral("12"), {}}));
    EXPECT_EQ(UI::DiskFigure::bytes(-3), (UI::DiskFigure::Parts{QStringLiteral("0"), QStringLiteral("B")}));
    EXPECT_EQ(UI::DiskFigure::bytes(1'500'000'000), (UI::DiskFigure::Parts{QStringLiteral("1.5"), QStringLiteral("GB")}));

    QWidget holder;
    auto* figure = new UI::DiskFigure(QStringLiteral("3"), QString(), 26, &holder);
    holder.show();
    EXPECT_EQ(figure->value(), QStringLiteral("3"));
    EXPECT_TRUE(figure->findChildren<QLabel*>().at(1)->isHidden());
    figure->setParts({QStringLiteral("3"), QStringLiteral("cleanups")});
    EXPECT_FALSE(figure->findChildren<QLabel*>().at(1)->isHidden());
}

TEST(DiskInspector, KeepsItsWidthBetweenTheBoundsOfASidePanel)
{
    UI::DiskInspector inspector;
    inspector.addWidget(new UI::DiskFact(QStringLiteral("Free now"), QStringLiteral("100 GB")));
    EXPECT_EQ(inspector.sizeHint().width(), 280);
    EXPECT_EQ(inspector.minimumWidth(), 220);
    EXPECT_EQ(inspector.maximumWidth(), 300);
}

TEST(FileActions, RefusesToOpenWhatItsDefaultHandlerWouldRun)
{
    FileTree tree;
    tree.write(QStringLiteral("notes.txt"), "plain words\n");
    tree.write(QStringLiteral("photo.png"), QByteArray::fromHex("89504e470d0a1a0a"));
    tree.write(QStringLiteral("install.sh"), "#!/bin/sh\necho hi\n");
    tree.write(QStringLiteral("launcher.desktop"), "[Desktop Entry]\nType=Application\nExec=sh\n");
    tree.write(QStringLiteral("run-me"), "#!/bin/sh\n");
    QFile::setPermissions(tree.filePath(QStringLiteral("run-me")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    struct Case {
        const char* name;
        bool refused;
    };
    for (const Case& c : {Case{"notes.txt", false}, Case{"photo.png", false}, Case{"install.sh", true},
                          Case{"launcher.desktop", true}, Case{"run-me", true}}) {
        const auto refusal = UI::FileActions::openRefusal(tree.filePath(QString::fromLatin1(c.name)));
        EXPECT_EQ(refusal.has_value(), c.refused) << c.name;
        if (refusal) {
            EXPECT_TRUE(refusal->startsWith(QStringLiteral("“") + QString::fromLatin1(c.name) + QStringLiteral("” is a program")));
            EXPECT_TRUE(refusal->contains(QStringLiteral("the file manager"))) << qPrintable(*refusal);
        }
    }
    EXPECT_FALSE(UI::FileActions::openRefusal(tree.path()).has_value());
}

// The storage pages' parts side by side; the picture is the check that matters.
TEST(DiskParts, GalleryRendersOffscreenForScreenshots)
{
    QWidget gallery;
    gallery.setAutoFillBackground(true);
    auto* row = new QHBoxLayout(&gallery);
    row->setSpacing(20);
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
        boxRow->addWidget(new UI::DiskTickBox(state, QStringLiteral("Caches")));
    row->addWidget(boxes);
    auto* inspector = new UI::DiskInspector;
    inspector->addWidget(UI::DiskFigure::ofBytes(103'000'000'000, 28));
    inspector->addWidget(new UI::DiskFact(QStringLiteral("Free now"), QStringLiteral("100 GB")));
    inspector->addWidget(new UI::DiskFact(QStringLiteral("Items"), QStringLiteral("4")));
    row->addWidget(inspector);
    gallery.resize(720, 200);
    gallery.show();
    QCoreApplication::processEvents();
    const QImage image = gallery.grab().toImage();
    EXPECT_FALSE(image.isNull());
    if (const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS"); !folder.isEmpty()) {
        EXPECT_TRUE(image.save(folder + QStringLiteral("/disk-parts.png")));
    }
}
