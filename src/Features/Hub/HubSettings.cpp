#include "Features/Hub/HubSettings.h"

namespace Features::Hub {

const QString HubSettings::shortcutKey = QStringLiteral("hub.shortcut");

} // namespace Features::Hub
