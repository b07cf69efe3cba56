#include "Features/ScreenText/ScrollingCaptureRow.h"

namespace Features::ScreenText {

Shell::Action ScrollingCaptureRow::row(std::function<void()> begin)
{
    return Shell::Action({
        .id = QStringLiteral("capture.scrolling"),
        .title = QStringLiteral("Scrolling screenshot"),
        .symbol = QStringLiteral("arrow.up.and.down.text.horizontal"),
        .group = QStringLiteral("Screenshots"),
        .run = std::move(begin),
        .subtitle = QStringLiteral("Pick an area, then scroll through it yourself"),
        .keywords = {"scroll", "long", "full page", "tall", "capture", "stitch"},
    });
}

} // namespace Features::ScreenText
