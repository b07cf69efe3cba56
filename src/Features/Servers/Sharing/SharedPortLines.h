#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Features::Servers {

struct PortShare;
struct ShareRelays;

// The two texts of a share's row in the panel's shared ports card.
namespace SharedPortLines {

// "Until stopped", the time left, "Connecting…", "Reconnecting…" or "Ended".
QString status(const PortShare& share, const QDateTime& now);
// Why an ended share ended, or that the relay changed a live share's address.
std::optional<QString> note(const PortShare& share, const ShareRelays& relays);
// What the card says while nothing is shared, naming both relays.
QString explanation(const ShareRelays& relays);

} // namespace SharedPortLines

} // namespace Features::Servers
