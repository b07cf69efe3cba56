#pragma once

#include <QString>

#include <optional>

namespace Features::Servers {

// The two ways the forms read a typed port.
namespace PortText {

// The tunnel editor: only the characters Unicode calls numeric are kept and
// read as a decimal number; 0 when nothing is left or it is not a 64-bit
// number of ASCII digits ("80a81" is 8081, "-22" is 22).
qint64 numericOnly(const QString& text);
// The server editor: an optional sign then digits, within 64 bits; nothing
// otherwise ("22a" is no port).
std::optional<qint64> strict(const QString& text);
// The shared ports card: spaces and tabs trimmed at both ends, an optional
// sign then digits, kept only from 1 to 65535.
std::optional<int> typedPort(const QString& text);
// Empty for 0, else the number.
QString shown(qint64 port);

} // namespace PortText

} // namespace Features::Servers
