#include "FuzzTarget.h"

#include "Features/Compress/Video/VideoTranscoder.h"

#include <QFile>
#include <QTemporaryDir>

#ifndef TESSARY_FUZZ_REPLAY
// FFmpeg's codecs keep thread pools and tables for the life of the process,
// which the leak checker takes for leaks and, under those threads, cannot
// even finish looking at.
extern "C" const char* __lsan_default_options()
{
    return "detect_leaks=0";
}
#endif

// Dropped videos are opened by FFmpeg's movie demuxers only, local files
// only; what opens is probed and its first frame decoded.
TESSARY_FUZZ_TARGET(VideoOpener)
{
    static const QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("dropped.mp4"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(fuzzBytes(data, size));
    file.close();
    if (const auto probe = Features::Compress::VideoTranscoder::probe(path); probe && probe->width * probe->height <= 65536)
        (void)Features::Compress::VideoTranscoder::still(path, 0.5, 32);
    return 0;
}
