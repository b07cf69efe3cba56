#pragma once

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>

namespace Features::Servers {

// One running ssh of a tunnel or a port share as its service sees it: what
// it writes and its end, all on the GUI thread. Tests drive a fake.
class TunnelProcess : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual qint32 pid() const = 0;
    // What it was started with, the program left out: what the pid file keeps.
    virtual QStringList arguments() const = 0;
    virtual bool isRunning() const = 0;
    // SIGTERM; the end still arrives as `ended`.
    virtual void terminate() = 0;

signals:
    // Standard output, for a process started with it piped.
    void output(const QByteArray& bytes);
    void errorOutput(const QByteArray& bytes);
    // Once; every byte of its output has been handed over before it.
    void ended();
};

// Starts the program with these arguments, standard input on the null
// device; nothing when it cannot be started.
using TunnelProcessStarter =
    std::function<std::unique_ptr<TunnelProcess>(const QString& executable, const QStringList& arguments)>;

} // namespace Features::Servers
