#pragma once

#include "Platform/Desktop/Windows/PillStacking.h"

#include <QByteArray>

#include <memory>

class QSocketNotifier;

namespace Platform::Linux {

class X11DisplayConnection;

// The pill's stacking on an X display, on a connection of its own: the
// window is made override-redirect and raised with ConfigureWindow; the
// root's children (bottom first, as QueryTree lists them) say whether it is
// on top. The root's `_NET_ACTIVE_WINDOW` and `_NET_CURRENT_DESKTOP` changes
// are read while following.
class X11PillStacking : public PillStacking {
    Q_OBJECT
public:
    explicit X11PillStacking(QObject* parent = nullptr);
    explicit X11PillStacking(QByteArray displayName, QObject* parent = nullptr);
    ~X11PillStacking() override;

    QStringList missingSymbols() override;
    Join join(quint64 window) override;
    void raise(quint64 window) override;
    void follow(bool on) override;

private:
    bool isOnTop(quint32 window);
    void readEvents();

    std::unique_ptr<X11DisplayConnection> m_display;
    QSocketNotifier* m_notifier = nullptr;
    bool m_following = false;
};

} // namespace Platform::Linux
