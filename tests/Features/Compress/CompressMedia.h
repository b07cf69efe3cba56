#pragma once

#include <QString>
#include <QStringList>

// Small photos and clips made in the test, so no large fixtures are kept.
namespace CompressMedia {

// A JPEG of noise, which compresses like a photo rather than a flat colour.
bool writeJpeg(const QString& path, int width, int height, int quality = 95);
bool writePng(const QString& path, int width, int height);
// Runs ffmpeg with `arguments` after "-v error -y"; whether it succeeded.
bool ffmpeg(const QStringList& arguments);
// A clip from testsrc with a sine tone, H.264 and AAC.
bool writeClip(const QString& path, int width, int height, double seconds, const QStringList& extra = {});
bool hasFfmpeg();
// Writes a quarter turn into the video track's header of an MP4 or movie,
// as a phone held upright does.
bool turnQuarter(const QString& path);

} // namespace CompressMedia
