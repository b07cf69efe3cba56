#include "Features/Scripts/ScriptWaiter.h"

#include "Features/Scripts/ScriptProcess.h"

#include <QTimer>

#include <cstring>

namespace Features::Scripts {

namespace {

// One wait; it deletes itself once its process has ended, which after a
// deadline is up to a second after the outcome went out.
class ScriptWait : public QObject {
public:
    ScriptWait(std::unique_ptr<ScriptProcess> process, std::chrono::milliseconds deadline, ScriptWaiter::Done done)
        : m_process(std::move(process))
        , m_done(std::move(done))
    {
        connect(m_process.get(), &ScriptProcess::outputRead, this, [this](const QByteArray& chunk) { collect(chunk); });
        connect(m_process.get(), &ScriptProcess::finished, this, [this](int status) {
            deliver({ScriptWaiter::Outcome::Kind::finished, QString::fromUtf8(m_collected).trimmed(), status, m_wasCut});
            deleteLater();
        });
        m_deadline.setSingleShot(true);
        connect(&m_deadline, &QTimer::timeout, this, [this] {
            m_process->stop();
            deliver({ScriptWaiter::Outcome::Kind::timedOut});
        });
        m_deadline.start(deadline);
    }

private:
    void collect(const QByteArray& chunk)
    {
        const qsizetype room = ScriptWaiter::outputCap - m_collected.size();
        m_collected.append(chunk.left(std::max<qsizetype>(room, 0)));
        m_wasCut = m_wasCut || chunk.size() > room;
    }

    void deliver(const ScriptWaiter::Outcome& outcome)
    {
        m_deadline.stop();
        if (ScriptWaiter::Done done = std::exchange(m_done, nullptr))
            done(outcome);
    }

    std::unique_ptr<ScriptProcess> m_process;
    ScriptWaiter::Done m_done;
    QTimer m_deadline;
    QByteArray m_collected;
    bool m_wasCut = false;
};

} // namespace

void ScriptWaiter::run(const UserScript& script, const QStringList& arguments, const std::optional<QString>& path,
                       std::chrono::milliseconds deadline, Done done)
{
    if (script.isWritableByOthers) {
        done({Outcome::Kind::couldNotStart, UserScript::writableByOthersText.toString() + u'.'});
        return;
    }
    int error = 0;
    std::unique_ptr<ScriptProcess> process =
        ScriptProcess::start({script.path, arguments, path, ScriptProcess::ErrorStream::discarded}, &error);
    if (!process) {
        done({Outcome::Kind::couldNotStart, QStringLiteral("Could not start it. Does it begin with a #! line? ")
                                                + QString::fromLocal8Bit(::strerror(error)) + u'.'});
        return;
    }
    new ScriptWait(std::move(process), deadline, std::move(done));
}

} // namespace Features::Scripts
