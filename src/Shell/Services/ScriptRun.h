#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace Shell {

// A user script that runs with the palette kept open, as the palette shows
// it; the scripts feature provides its runner. GUI thread.
class ScriptRun : public QObject {
    Q_OBJECT
public:
    enum class State { idle, running, finished, failed };

    using QObject::QObject;

    virtual State state() const = 0;
    virtual QString title() const = 0;
    virtual QStringList arguments() const = 0;
    virtual QString output() const = 0;
    virtual bool outputWasTrimmed() const = 0;
    // finished: how it ended and after how long.
    virtual int exitStatus() const = 0;
    virtual double seconds() const = 0;
    // failed: what went wrong, one sentence.
    virtual QString failure() const = 0;

    // Ends a running script's process.
    virtual void stop() = 0;
    // A finished or failed run goes back to idle; a running one stays.
    virtual void dismiss() = 0;

signals:
    void changed();
};

} // namespace Shell
