#pragma once

#include "Features/Servers/Sharing/PortShare.h"

#include <QWidget>

#include <functional>

namespace Features::Servers {

struct ShareRelays;

// One share in the shared ports card: its port and listener, its state and
// time left, its public address with Copy and Open, its note, and Stop; once
// ended, Share Again… and Dismiss.
class SharedPortRow : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void()> stop;
        std::function<void()> dismiss;
        std::function<void()> again;
        std::function<void(const QString&)> copy;
        std::function<void(const QUrl&)> open;
    };

    SharedPortRow(const PortShare& share, const QDateTime& now, const ShareRelays& relays, Hooks hooks,
                  QWidget* parent = nullptr);
};

} // namespace Features::Servers
