#pragma once

#include "Features/Compress/Plan/CompressionError.h"
#include "Features/Compress/Plan/VideoContainer.h"

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace Features::Compress {

// What opening a video tells: its length, stored frame size (before any
// turn), sound, frame rate, and whether its first frame decodes.
struct VideoProbe {
    double duration = 0;
    int width = 0;
    int height = 0;
    bool hasAudio = false;
    double frameRate = 0;
    // Degrees the picture is turned by when shown, anticlockwise.
    double rotation = 0;
    bool decodes = false;
};

// One frame of a video, turned upright, with the video's length.
struct VideoStill {
    QImage image;
    double duration = 0;
};

// How one copy is encoded.
struct VideoEncoding {
    QString encoder; // "libx265" or "libx264"
    std::optional<int> crf;
    qint64 bitRate = 0; // average, when there is no crf
    std::optional<int> longSideLimit;
    std::optional<QSize> frame; // exact output size, overriding the limit
    std::optional<double> keyFrameSeconds;
    int audioBitRate = 128'000;
    std::optional<int> audioSampleRate; // none keeps the source's
    VideoContainer container = VideoContainer::quickTimeMovie;
};

// Re-encodes videos with FFmpeg's libraries, synchronously, on the calling
// thread. Only local files are opened, and only by the demuxers of the movie
// types, so a movie that is really a playlist or a script reads nothing else;
// frames past the pixel limit are refused before decoding.
class VideoTranscoder {
public:
    static constexpr qint64 framePixelLimit = 100'000'000;

    static std::optional<VideoProbe> probe(const QString& path);
    static bool hasEncoder(const QString& name);
    // The frame at `seconds` (or the last before the end), at most `side` long.
    static std::optional<VideoStill> still(const QString& path, double seconds, int side);
    // Writes `destination` (which should not exist); the turn of the picture
    // is copied unchanged. Asks `cancelled` once per packet read.
    static std::optional<CompressionError> transcode(const QString& source, const QString& destination,
                                                     const VideoEncoding& encoding,
                                                     const std::function<void(double)>& progress,
                                                     const std::function<bool()>& cancelled);
};

} // namespace Features::Compress
