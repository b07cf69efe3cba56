#include "UI/Kit/WheelScrollsPage.h"

#include <QApplication>
#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

void wheelDownOver(QWidget& widget)
{
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &wheel);
}

} // namespace

// Scrolling a page past its pop-ups, spin boxes and sliders moves the page
// and leaves every value as it was; one clicked into takes the wheel.
TEST(WheelScrollsPage, AWheelOverAValueThePersonHasNotClickedIntoScrollsThePage)
{
    QWidget window;
    new UI::WheelScrollsPage(&window);
    auto* page = new QScrollArea(&window);
    page->setWidgetResizable(true);
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    auto* picker = new QComboBox;
    picker->addItems({QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")});
    auto* spin = new QSpinBox;
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setRange(0, 10);
    slider->setValue(5);
    layout->addWidget(picker);
    layout->addWidget(spin);
    layout->addWidget(slider);
    layout->addSpacing(2000);
    page->setWidget(column);
    page->resize(300, 200);
    window.resize(300, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, 2000));

    wheelDownOver(*picker);
    wheelDownOver(*spin);
    wheelDownOver(*slider);
    EXPECT_EQ(picker->currentIndex(), 0);
    EXPECT_EQ(spin->value(), 0);
    EXPECT_EQ(slider->value(), 5);
    EXPECT_GT(page->verticalScrollBar()->value(), 0) << "the page scrolled";

    const int scrolled = page->verticalScrollBar()->value();
    picker->setFocus();
    ASSERT_TRUE(picker->hasFocus());
    wheelDownOver(*picker);
    EXPECT_EQ(picker->currentIndex(), 1) << "one with the focus takes the wheel";
    EXPECT_EQ(page->verticalScrollBar()->value(), scrolled);
}
