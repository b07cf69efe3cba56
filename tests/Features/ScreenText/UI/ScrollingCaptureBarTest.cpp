#include "Features/ScreenText/ScrollingCapture.h"
#include "Features/ScreenText/UI/ScrollingCaptureBar.h"
#include "Features/ScreenText/UI/ScrollingCaptureOutline.h"

#include "Platform/Desktop/Fake/FakeOwnWindows.h"
#include "Support/ShownPicture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Features::ScreenText;

TEST(ScrollingCaptureBar, ShowsTheCountsTheWarningAndCaptureOnlyByHand)
{
    QImage frame(400, 300, QImage::Format_RGBA8888_Premultiplied);
    frame.fill(Qt::white);
    ScrollingCapture::Hooks hooks;
    hooks.scaleOf = [](const QRect&) { return 2.0; };
    // The grab the start asks for brings the same picture: unchanged.
    hooks.grab = [frame](const QRect&) -> Base::Result<QImage> { return frame; };
    ScrollingCapture capture(hooks);
    capture.setAutomatic(false);
    capture.start(QRect(0, 0, 400, 300));
    const quint64 generation = 1;
    capture.received(frame, generation);
    capture.received(QImage(400, 200, QImage::Format_RGBA8888_Premultiplied), generation);
    Platform::Fake::FakeOwnWindows ownWindows;
    ScrollingCaptureBar bar(ownWindows, capture);
    EXPECT_EQ(bar.summary()->text(), "1 frame, 150 pt tall");
    EXPECT_EQ(bar.status()->text(), ScrollingCapture::wrongSizeSentence);
    EXPECT_TRUE(bar.captureButton()->isEnabled());
    bar.automatic()->click();
    EXPECT_TRUE(capture.isAutomatic());
    EXPECT_FALSE(bar.captureButton()->isEnabled());
    EXPECT_GE(bar.width(), ScrollingCaptureBar::barWidth);
    shownPicture(bar, bar.sizeHint(), "scrolling-capture-bar.png");
    // Shown at the size it asks for, in its style's fonts: the summary whole
    // and clear of the switch beside it.
    bar.resize(bar.sizeHint());
    bar.show();
    QCoreApplication::processEvents();
    EXPECT_GE(bar.summary()->width(), bar.summary()->sizeHint().width());
    EXPECT_LT(bar.summary()->geometry().right(), bar.automatic()->geometry().left());
    bar.cancelButton()->click();
    EXPECT_FALSE(capture.isActive());
}

TEST(ScrollingCaptureOutline, CoversOnlyARingOutsideTheArea)
{
    ScrollingCaptureOutline outline;
    const QRect area(200, 150, 300, 200);
    outline.showAround(area);
    EXPECT_EQ(outline.geometry(), QRect(197, 147, 306, 206));
    const QRegion ring = outline.ring().translated(outline.pos());
    EXPECT_TRUE(ring.intersected(area).isEmpty());
    EXPECT_TRUE(ring.contains(QPoint(198, 148)));
    EXPECT_TRUE(outline.testAttribute(Qt::WA_TransparentForMouseEvents));
    outline.hide();
}
