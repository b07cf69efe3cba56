#pragma once

#include <QString>
#include <QStringList>

namespace Features::Environment {

// One developer tool whose version the environment page shows.
struct Tool {
    QString id = {};
    QString name = {};
    QString command = {}; // looked up along PATH
    QStringList versionArguments = {};

    bool operator==(const Tool&) const = default;
};

} // namespace Features::Environment
