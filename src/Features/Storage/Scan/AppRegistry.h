#pragma once

#include <QSet>
#include <QString>

namespace Features::Storage {

// Which applications the system knows, by application id (the name of the
// desktop file without ".desktop"). Tests fake it.
class AppRegistry {
public:
    virtual ~AppRegistry() = default;

    // The ids of every installed application, letter case as stored.
    virtual QSet<QString> installedIdentifiers() const = 0;
    // Whether an application with this id is installed now.
    virtual bool isRegistered(const QString& identifier) const = 0;
    // The ids of the applications running now, wherever they were started
    // from; none where the registry cannot tell.
    virtual QSet<QString> runningIdentifiers() const { return {}; }
};

} // namespace Features::Storage
