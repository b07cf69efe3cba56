#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace Features::Ports {

// A guess at what a listening port serves: a well-known port decides, then
// a clue in the command line, then the program's name.
class ServiceIdentifier {
public:
    static std::optional<QString> identify(quint16 port, const QString& processName,
                                           const std::optional<QStringList>& arguments);
};

} // namespace Features::Ports
