// Pictures of the Processes page and its cards, drawn offscreen and kept
// where TESSARY_SCREENSHOTS names a folder; each checks the colours that
// carry meaning where they are drawn.
#include "Core/Beat/SharedTick.h"
#include "Features/Processes/ProcessRig.h"
#include "Features/Processes/UI/MonitorProcessesCard.h"
#include "Features/Processes/UI/ProcessNameDelegate.h"
#include "Features/Processes/UI/ProcessTableModel.h"
#include "Features/Processes/UI/ProcessesView.h"
#include "Features/Processes/UI/SystemStrainCardView.h"
#include "Core/Readings/Processes/ProcessEnergyReader.h"
#include "Core/Readings/Processes/ProcessIconCache.h"
#include "Core/Readings/Sampling/SystemMonitor.h"
#include "Platform/Fake/FakeBackends.h"
#include "Platform/Hardware/Fake/FakeProcessIdentities.h"
#include "Platform/Hardware/Fake/FakeSystemStatistics.h"
#include "Support/DrawnColours.h"
#include "Support/ShownPicture.h"
#include "Support/ScreenshotPair.h"
#include "UI/Monitor/MonitorBar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QTableView>
#include <QTest>

using Features::Processes::MonitorProcessesCard;
using Features::Processes::ProcessesView;
using Features::Processes::SystemStrainCardView;
using ProcessRigs::Counters;
using ProcessRigs::identity;
using ProcessRigs::Identity;
using ProcessRigs::ProcessRig;

namespace {

constexpr quint64 megabyte = 1'000'000;

// A small machine: a shell with an editor and its two helpers, a busy
// compiler, and a daemon of another user; sampled twice, 2 s apart.
void sampleABusyMachine(ProcessRig& rig)
{
    rig.applications = {{QStringLiteral("editor"), QStringLiteral("Editor"), 20, std::nullopt, {5}, true}};
    QList<Identity> processes{identity(10), identity(20, ProcessRigs::person, 10),
                              identity(21, ProcessRigs::person, 20), identity(22, ProcessRigs::person, 20),
                              identity(30, ProcessRigs::person, 10), identity(40, 0)};
    for (Identity& process : processes) // started a couple of hours ago
        process.startedAt = double(QDateTime::currentSecsSinceEpoch() - 7500 + process.pid);
    const auto counters = [](quint64 seconds) {
        QHash<qint32, Counters> all;
        all.insert(10, {seconds * 10'000'000, 0, 0, 4 * megabyte});
        all.insert(20, {seconds * 300'000'000, 5 * megabyte * seconds, 0, 420 * megabyte});
        all.insert(21, {seconds * 50'000'000, 0, 0, 80 * megabyte});
        all.insert(22, {seconds * 20'000'000, 0, 0, 60 * megabyte});
        all.insert(30, {seconds * 950'000'000, 0, 40 * megabyte * seconds, 900 * megabyte});
        return all;
    };
    rig.set(processes, counters(1), 1000);
    rig.sample();
    rig.set(processes, counters(3), 1002);
    rig.sample();
}

QMessageBox* shownAlert(const QWidget& page)
{
    const QList<QMessageBox*> alerts = page.findChildren<QMessageBox*>();
    return alerts.isEmpty() ? nullptr : alerts.last();
}

// How many pixels of a part of a picture are within `slack` of a colour.
int pixelsNear(const QImage& picture, const QRect& rect, const QColor& colour, int slack = 24)
{
    int count = 0;
    const QRect inside = rect.intersected(picture.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) <= slack && std::abs(pixel.green() - colour.green()) <= slack
                && std::abs(pixel.blue() - colour.blue()) <= slack)
                ++count;
        }
    return count;
}

// The first column of a rectangle, from the left, that holds anything other
// than the colour of its left edge.
int firstDrawnColumn(const QImage& picture, const QRect& rect)
{
    const QRgb background = picture.pixel(rect.left(), rect.center().y());
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (picture.pixel(x, y) != background)
                return x;
    return -1;
}

struct ShownPage {
    ProcessRig rig;
    ProcessesView page{rig.service, Platform::Fake::FakeBackends::installed()};
    QTableView* table = nullptr;

    ShownPage()
    {
        sampleABusyMachine(rig);
        page.setScope(Features::Processes::ProcessesPageModel::Scope::all);
        page.resize(900, 640);
        page.show();
        QCoreApplication::processEvents();
        table = page.findChild<QTableView*>();
    }
    int rowOf(qint32 pid) const
    {
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (table->model()->index(row, 0).data().toString() == QStringLiteral("proc%1").arg(pid)
                || (pid == 20 && table->model()->index(row, 0).data().toString() == QStringLiteral("Editor")))
                return row;
        return -1;
    }
    // A whole row, where the page's picture draws it.
    QRect rowRect(int row) const
    {
        QRect rect = table->visualRect(table->model()->index(row, 0));
        rect.setLeft(0);
        rect.setRight(table->viewport()->width() - 1);
        return rect.translated(table->viewport()->mapTo(&page, QPoint(0, 0)));
    }
};

} // namespace

TEST(ProcessesScreenshots, TheFlatListDrawsTheSelectedRowInTheSelectionColourOnly)
{
    ShownPage shown;
    ASSERT_TRUE(shown.table);
    const int selected = shown.rowOf(30);
    const int other = shown.rowOf(10);
    ASSERT_GE(selected, 0);
    ASSERT_GE(other, 0);
    shown.page.select(30);
    QCoreApplication::processEvents();
    const QImage picture = shown.page.grab().toImage();
    shownPicture(shown.page, QSize(900, 640), QStringLiteral("processes-flat.png"));

    const QColor highlight = shown.table->palette().color(QPalette::Active, QPalette::Highlight);
    const QRect selectedRow = shown.rowRect(selected);
    EXPECT_GT(pixelsNear(picture, selectedRow, highlight), selectedRow.width() * selectedRow.height() / 3);
    EXPECT_LT(pixelsNear(picture, shown.rowRect(other), highlight), 20);
}

TEST(ProcessesScreenshots, TheTreeIndentsChildrenUnderTheirParentAndShowsTheSelectedDetail)
{
    ShownPage shown;
    shown.page.setShowsTree(true);
    QCoreApplication::processEvents();
    // Open the editor's branch by its disclosure, as a click would.
    const QModelIndex editor = shown.table->model()->index(shown.rowOf(20), 0);
    ASSERT_TRUE(editor.isValid());
    const auto [from, to] = Features::Processes::ProcessNameDelegate::disclosureSpan(editor.data(Qt::UserRole).toInt());
    const QRect editorCell = shown.table->visualRect(editor);
    QTest::mouseClick(shown.table->viewport(), Qt::LeftButton, {},
                      QPoint(editorCell.left() + (from + to) / 2, editorCell.center().y()));
    shown.page.select(21);
    QCoreApplication::processEvents();
    const QImage picture = shown.page.grab().toImage();
    shownPicture(shown.page, QSize(900, 640), QStringLiteral("processes-tree-detail.png"));

    // Name against name, each the first thing its row draws: the editor's
    // sibling, at the editor's level with no disclosure, and the editor's
    // child that is not selected (a selected row draws its focus frame).
    const int parent = shown.rowOf(30);
    const int child = shown.rowOf(22);
    ASSERT_GE(parent, 0);
    ASSERT_GE(child, 0);
    const auto depth = [&](int row) { return shown.table->model()->index(row, 0).data(Qt::UserRole).toInt(); };
    ASSERT_EQ(depth(parent), depth(shown.rowOf(20)));
    const QRect nameCell = shown.table->visualRect(shown.table->model()->index(parent, 0));
    const auto nameStart = [&](int row) {
        QRect cell = shown.table->visualRect(shown.table->model()->index(row, 0));
        cell.setWidth(nameCell.width());
        return firstDrawnColumn(picture, cell.translated(shown.table->viewport()->mapTo(&shown.page, QPoint())));
    };
    EXPECT_EQ(nameStart(child) - nameStart(parent), Features::Processes::ProcessTableModel::indentPerLevel)
        << "a child is drawn a level in";

    bool detailShown = false;
    for (const QLabel* label : shown.page.findChildren<QLabel*>())
        if (label->isVisible() && label->text() == QStringLiteral("PID 21"))
            detailShown = coloursIn(picture, drawnRect(shown.page, *label, picture)) > 2;
    EXPECT_TRUE(detailShown) << "the detail's PID line is drawn";
}

TEST(ProcessesScreenshots, BothConfirmationsSayWhatTheyWillDo)
{
    ShownPage shown;
    const auto drawn = [&](const QString& name) {
        QMessageBox* alert = shownAlert(shown.page);
        if (!alert)
            return false;
        alert->show();
        QCoreApplication::processEvents();
        const QImage picture = alert->grab().toImage();
        saveScreenshotPair(shown.page, *alert, name);
        bool textDrawn = false;
        for (const QLabel* label : alert->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == alert->text())
                textDrawn = coloursIn(picture, drawnRect(*alert, *label, picture)) > 2;
        alert->reject();
        QCoreApplication::processEvents();
        return textDrawn;
    };
    shown.page.confirmForceQuit(shown.rig.shown(30));
    EXPECT_TRUE(drawn(QStringLiteral("processes-force-quit.png")));
    shown.page.confirmQuitTree(shown.rig.shown(20));
    EXPECT_TRUE(drawn(QStringLiteral("processes-quit-tree.png")));
    EXPECT_TRUE(shown.rig.signalled.isEmpty());
}

TEST(ProcessesScreenshots, TheCardsDrawABusyProcessInTheWarningColours)
{
    ProcessRig rig;
    rig.service.start(3600); // the cards list only while sampling runs
    ASSERT_TRUE(eventually([&] { return !rig.service.isSampling(); }));
    sampleABusyMachine(rig);
    Platform::Fake::FakeSystemStatistics statistics;
    Core::SharedTick tick;
    Core::SystemMonitor monitor{tick, statistics, {}, {}};
    Platform::Fake::FakeProcessIdentities identities;
    Core::ProcessIconCache icons(identities);
    MonitorProcessesCard card(rig.service, monitor, icons, [] {});
    card.resize(620, card.sizeHint().height());
    card.show();
    QCoreApplication::processEvents();
    const QImage cardPicture = card.grab().toImage();
    shownPicture(card, QSize(620, 0), QStringLiteral("system-processes-card.png"));
    // The compiler at about 95% draws its bar in the warning colour; no one else does.
    int warningBars = 0;
    for (const QWidget* widget : card.findChildren<QWidget*>()) // the bar declares no meta-object
        if (const auto* bar = dynamic_cast<const UI::MonitorBar*>(widget);
            bar && pixelsNear(cardPicture, drawnRect(card, *bar, cardPicture), QColor(Qt::darkYellow), 30) > 10)
            ++warningBars;
    EXPECT_EQ(warningBars, 1);

    SystemStrainCardView strain(rig.service, [] {});
    strain.resize(360, strain.sizeHint().height());
    strain.show();
    QCoreApplication::processEvents();
    const QImage strainPicture = strain.grab().toImage();
    shownPicture(strain, QSize(360, 0), QStringLiteral("panel-strain-card.png"));
    int orangeVerdicts = 0;
    for (const QLabel* label : strain.findChildren<QLabel*>())
        if (label->text().startsWith(QStringLiteral("⚠ ")))
            orangeVerdicts += pixelsNear(strainPicture, drawnRect(strain, *label, strainPicture), QColor("orange"), 40) > 5;
    EXPECT_EQ(orangeVerdicts, 1) << "the verdict naming the compiler is drawn in orange";
    rig.service.stop();
}
