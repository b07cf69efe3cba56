#include "Features/Camera/CameraPreviewGeometry.h"

#include <gtest/gtest.h>

using Features::Camera::CameraPreviewGeometry;
using Features::Camera::CameraPreviewShape;
using Features::Camera::CameraPreviewSize;

TEST(CameraPreviewGeometry, SizesShapesAndPlaces)
{
    const struct {
        CameraPreviewSize size;
        CameraPreviewShape shape;
        QSize expected;
    } sizes[] = {
        {CameraPreviewSize::small, CameraPreviewShape::circle, {180, 180}},
        {CameraPreviewSize::small, CameraPreviewShape::rounded, {180, 135}},
        {CameraPreviewSize::medium, CameraPreviewShape::circle, {260, 260}},
        {CameraPreviewSize::medium, CameraPreviewShape::rounded, {260, 195}},
        {CameraPreviewSize::large, CameraPreviewShape::rounded, {380, 285}},
    };
    for (const auto& example : sizes)
        EXPECT_EQ(CameraPreviewGeometry::sizeOf(example.size, example.shape), example.expected);

    // Circle to rounded keeps the centre.
    EXPECT_EQ(CameraPreviewGeometry::keepingCentre({100, 100, 260, 260}, {260, 195}), QRect(100, 132, 260, 195));
    EXPECT_EQ(CameraPreviewGeometry::atBottomRight({0, 0, 1440, 900}, {260, 260}), QRect(1156, 616, 260, 260));
    EXPECT_EQ(CameraPreviewGeometry::closeButton({260, 260}), QRect(211, 29, 20, 20));
    EXPECT_EQ(CameraPreviewGeometry::cornerRadius({300, 300}, CameraPreviewShape::circle), 150);
    EXPECT_EQ(CameraPreviewGeometry::cornerRadius({300, 225}, CameraPreviewShape::rounded), 18);
}

TEST(CameraPreviewGeometry, ResizingByTheOutlineKeepsCentreAspectAndTheSmallestSize)
{
    const QRect circle(100, 100, 260, 260); // centre (230, 230)
    const struct {
        QRect frame;
        QPoint pointer;
        CameraPreviewShape shape;
        QRect expected;
    } cases[] = {
        {circle, {230 + 150, 230}, CameraPreviewShape::circle, {80, 80, 300, 300}},
        {circle, {230 + 90, 230 + 120}, CameraPreviewShape::circle, {80, 80, 300, 300}},
        {circle, {232, 231}, CameraPreviewShape::circle, {170, 170, 120, 120}},
        {QRect(100, 100, 260, 195), {430, 197}, CameraPreviewShape::rounded, {30, 48, 400, 300}},
        {QRect(100, 100, 260, 195), {231, 198}, CameraPreviewShape::rounded, {170, 152, 120, 90}},
    };
    for (const auto& example : cases) {
        EXPECT_EQ(CameraPreviewGeometry::resizedToward(example.frame, example.pointer, example.shape), example.expected)
            << example.pointer.x() << "," << example.pointer.y();
    }
}
