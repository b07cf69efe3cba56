#pragma once

#include "Features/Compress/Plan/VideoContainer.h"

#include <QList>
#include <QString>

#include <optional>

namespace Features::Compress {

// Names of containers and extensions, the size of a written file and a
// finished batch in words; pure, callable from any thread.
class CompressionPlan {
public:
    // "Nothing", "1 photo", "2 videos", "2 photos and 1 video".
    static QString summary(int photos, int videos);
    static std::optional<qint64> fileSize(const QString& path);
    // A regular file, or a link to one: never a pipe or a device, whose
    // reading could wait for ever.
    static bool isRegularFile(const QString& path);
    static QString fileExtension(const QString& typeIdentifier);
    // The source's own container where it can be written, else a movie, else
    // the first the writer offers.
    static VideoContainer videoFileType(const QString& sourcePath, const QList<VideoContainer>& supported);
    static QString fileExtension(VideoContainer container);
};

} // namespace Features::Compress
