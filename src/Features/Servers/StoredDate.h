#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace Features::Servers {

// Dates in the server list: ISO 8601 to the whole second, "Z" or an offset.
// A fraction of a second is not a date the list holds.
namespace StoredDate {

QString text(const QDateTime& date);
std::optional<QDateTime> fromText(const QString& text);

} // namespace StoredDate

} // namespace Features::Servers
