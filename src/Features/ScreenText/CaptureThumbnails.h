#pragma once

#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace Features::ScreenText {

// Small pictures of capture files for the recent-captures rows: a picture
// scaled down, a recording's first frame through ffmpeg. Blocks; runs on a
// thumbnail cache's worker.
class CaptureThumbnails {
public:
    static constexpr int points = 44;
    // More previews than this are let go at the next answer; files without
    // one stay remembered.
    static constexpr int limit = 200;

    static std::optional<QImage> make(const QString& path, QSize pixels, const QString& ffmpeg);
};

} // namespace Features::ScreenText
