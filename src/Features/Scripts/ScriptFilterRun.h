#pragma once

#include "Features/Scripts/ScriptFilterOutcome.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace Features::Scripts {

class ScriptProcess;

// One process of a list filter, held to its limits: two seconds and a
// megabyte of output. Deletes itself once its process has ended.
class ScriptFilterRun : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void(const ScriptFilterOutcome&)>;

    static constexpr int deadlineMilliseconds = 2000;
    static constexpr qsizetype outputCap = 1048576;
    static constexpr qsizetype errorKept = 4096;
    static constexpr int detailCharacters = 200;

    // Nothing when it could not start; `completion` has then been called.
    static ScriptFilterRun* start(const QString& script, const QString& query, const std::optional<QString>& path,
                                  QObject* parent, Completion completion);
    ~ScriptFilterRun() override;

    // Stops it; nothing is delivered.
    void abandon();

    // The first non-empty line of the error output, cut short.
    static std::optional<QString> detailLine(const QByteArray& error);
    // The outcome of a run that ended with these flags and output.
    static ScriptFilterOutcome outcome(bool timedOut, bool overflowed, const QByteArray& output, const QByteArray& error);

private:
    ScriptFilterRun(std::unique_ptr<ScriptProcess> process, Completion completion, QObject* parent);
    void readOutput(const QByteArray& chunk);
    void readError(const QByteArray& chunk);

    std::unique_ptr<ScriptProcess> m_process;
    Completion m_completion;
    QTimer m_deadline;
    QByteArray m_output;
    QByteArray m_error;
    bool m_timedOut = false;
    bool m_overflowed = false;
};

} // namespace Features::Scripts
