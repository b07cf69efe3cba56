#include "Platform/Capture/X11AreaPicker.h"

#include "Support/Eventually.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <thread>

using Platform::AreaPicker;
using Platform::PickedArea;

namespace {

QWidget* shownAreaPickerOverlay()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            return widget;
    return nullptr;
}

} // namespace

// The area is the pixels dragged across, whichever way the drag went.
TEST(X11AreaPicker, PicksExactlyTheAreaDragged)
{
    struct Case {
        const char* name;
        QPoint press;
        QPoint release;
        QRect area;
    };
    const Case cases[] = {
        {"down and right", {100, 100}, {500, 400}, {100, 100, 400, 300}},
        {"up and left", {500, 400}, {100, 100}, {100, 100, 400, 300}},
        {"small", {10, 20}, {13, 25}, {10, 20, 3, 5}},
    };
    for (const Case& c : cases) {
        Platform::Linux::X11AreaPicker picker(
            true, [] { return std::nullopt; }, [](quint64) { return std::nullopt; }, std::chrono::milliseconds(0));
        Base::Result<std::optional<PickedArea>> picked = std::optional<PickedArea>();
        std::thread picking([&] { picked = picker.pick(AreaPicker::Start::dragOnly); });
        QWidget* overlay = nullptr;
        const bool shown = eventually([&] { return (overlay = shownAreaPickerOverlay()) != nullptr; });
        if (shown) {
            QTest::mousePress(overlay, Qt::LeftButton, {}, c.press);
            QTest::mouseMove(overlay, c.release);
            QTest::mouseRelease(overlay, Qt::LeftButton, {}, c.release);
        }
        picking.join();
        ASSERT_TRUE(shown) << c.name;
        ASSERT_TRUE(picked) << c.name << ": " << picked.error().toStdString();
        ASSERT_TRUE(picked->has_value()) << c.name;
        EXPECT_EQ((*picked)->area, c.area) << c.name;
        EXPECT_FALSE((*picked)->window) << c.name;
        ASSERT_TRUE(eventually([] { return shownAreaPickerOverlay() == nullptr; })) << c.name;
    }
}
