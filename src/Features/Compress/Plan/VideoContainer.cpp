#include "Features/Compress/Plan/VideoContainer.h"

namespace Features::Compress {

QString muxerName(VideoContainer container)
{
    switch (container) {
    case VideoContainer::quickTimeMovie: return QStringLiteral("mov");
    case VideoContainer::mpeg4: return QStringLiteral("mp4");
    case VideoContainer::appleM4V: return QStringLiteral("ipod");
    }
    return {};
}

} // namespace Features::Compress
