#pragma once

#include "Features/Storage/Scan/AppRegistry.h"

// No app installed or registered; running are only those the test names.
class NoAppsRegistry : public Features::Storage::AppRegistry {
public:
    QSet<QString> installedIdentifiers() const override { return {}; }
    bool isRegistered(const QString&) const override { return false; }
    QSet<QString> runningIdentifiers() const override { return running; }

    QSet<QString> running;
};
