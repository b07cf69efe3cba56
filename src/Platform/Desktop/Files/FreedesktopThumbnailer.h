#pragma once

#include "Platform/Desktop/Files/Thumbnailer.h"

class QDBusConnection;

namespace Platform::Linux {

// The thumbnail service of the session bus (org.freedesktop.thumbnails.
// Thumbnailer1), only while one runs: it is never started from here. A
// request waits at most 10 seconds.
class FreedesktopThumbnailer : public Thumbnailer {
public:
    // The session bus when no address is given.
    explicit FreedesktopThumbnailer(QString busAddress = {});

    bool make(const QString& path, const QString& mimeType, QSize pixels) override;

    // The cache's size class for previews of this many pixels: "normal" (128),
    // "large" (256), "x-large" (512) or "xx-large".
    static QString flavour(QSize pixels);

private:
    QDBusConnection connection() const;

    QString m_busAddress;
};

} // namespace Platform::Linux
