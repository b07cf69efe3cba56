#pragma once

#include <QString>

namespace Features::Compress {

// The containers video copies are written in, by the muxer that writes each.
enum class VideoContainer { quickTimeMovie, mpeg4, appleM4V };

// "mov", "mp4" and "ipod" (M4V).
QString muxerName(VideoContainer container);

} // namespace Features::Compress
