#pragma once

namespace Features::Compress {

// What a job holds, decided from its file name alone.
enum class MediaKind { photo, video };

} // namespace Features::Compress
