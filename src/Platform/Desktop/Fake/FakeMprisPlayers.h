#pragma once

#include "Platform/Desktop/MprisPlayers.h"

#include <QHash>
#include <QStringList>

#include <algorithm>

namespace Platform::Fake {

// Players the test lists, each answering with the test's reply at once.
class FakeMprisPlayers : public MprisPlayers {
public:
    bool isRunning(const QString& busName) override
    {
        return replies.contains(busName)
            || std::any_of(listed.cbegin(), listed.cend(), [&](const Player& p) { return p.busName == busName; });
    }
    void follow(const QStringList& busNames) override { followed += busNames; }
    QList<Player> players() override { return listed; }
    void call(const QString& busName, const QString& method, Done done) override
    {
        calls.append(busName + u' ' + method);
        done(replies.value(busName));
    }
    void read(const QString& busName, Done done) override
    {
        calls.append(busName + QStringLiteral(" read"));
        done(replies.value(busName));
    }

    QHash<QString, Reply> replies;
    QList<Player> listed;
    QStringList calls;
    QStringList followed;
};

} // namespace Platform::Fake
