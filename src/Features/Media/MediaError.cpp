#include "Features/Media/MediaError.h"

namespace Features::Media {

QString MediaError::sentence() const
{
    const QString name = playerName.isEmpty() ? MediaPlayers::name(player) : playerName;
    switch (kind) {
    case Kind::refused: return QStringLiteral("Tessary is not allowed to control ") + name + u'.';
    case Kind::noAnswer: return MediaPlayers::atStart(name) + QStringLiteral(" did not say what is playing");
    }
    return {};
}

} // namespace Features::Media
