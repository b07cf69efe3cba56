#pragma once

#include <QSize>
#include <QString>

namespace Platform {

// The desktop's thumbnail service, which makes previews of documents and
// movies into the shared thumbnail cache. Blocks its thread until the
// service is done or gives up: call it off the GUI thread.
class Thumbnailer {
public:
    virtual ~Thumbnailer() = default;
    // True when the service made the file's preview of the size class that
    // holds `pixels`; it then lies in the cache.
    virtual bool make(const QString& path, const QString& mimeType, QSize pixels) = 0;
};

} // namespace Platform
