#include "Features/Media/MediaError.h"

namespace Features::Media {

QString MediaError::sentence() const
{
    const QString name = MediaPlayers::name(player);
    switch (kind) {
    case Kind::refused: return QStringLiteral("Tessary is not allowed to control ") + name + u'.';
    case Kind::noAnswer: return name + QStringLiteral(" did not say what is playing");
    }
    return {};
}

} // namespace Features::Media
