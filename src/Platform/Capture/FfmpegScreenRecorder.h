#pragma once

#include "Platform/Capture/ScreenRecorder.h"

#include <functional>

namespace Platform::Linux {

// Records with ffmpeg's x11grab into H.264 in a .mov file. The Stop control
// writes "q" to ffmpeg, which then finishes the file; after 5 s its group is
// signalled.
class FfmpegScreenRecorder : public ScreenRecorder {
public:
    FfmpegScreenRecorder(QByteArray displayName, std::function<QString()> ffmpegPath);

    Base::Result<int> record(const QRect& area, const QString& path) override;

    static QStringList arguments(const QByteArray& displayName, const QRect& area, const QString& path);

private:
    QByteArray m_displayName;
    std::function<QString()> m_ffmpegPath;
};

} // namespace Platform::Linux
