#pragma once

#include "Base/Files/FileDescriptor.h"

#include <QObject>

class QSocketNotifier;

namespace App {

// Turns SIGTERM into an ordinary quit: the signal only writes a byte to a
// pipe, and the event loop reports it on the GUI thread. Only the newest
// instance is live; dropping it leaves SIGTERM ignored.
class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;

    bool isLive() const;

signals:
    void received();

private:
    void drain();

    Base::FileDescriptor m_readEnd;
    Base::FileDescriptor m_writeEnd;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace App
