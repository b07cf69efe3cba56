#pragma once

#include "Base/Result.h"
#include "Shell/Automation/AutomationChoice.h"
#include "Shell/Services/ScriptOutput.h"

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>

namespace Features::Scripts {

class ScriptPath;
class ScriptRunner;

// What automation rules do with the person's scripts: start one as the
// palette's run, run one to its end for what it prints, and list them for
// the editors. Scripts are found by exact file name among the folder's
// listed files and started as themselves with an argument vector, never
// through a shell. GUI thread.
class ScriptSteps : public QObject, public Shell::ScriptOutput {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds scriptDeadline{30};

    ScriptSteps(QString folder, ScriptRunner& runner, ScriptPath& path, QObject* parent = nullptr);

    // Starts the script with its arguments as typed, split as a shell would.
    Base::Result<void> run(const QString& file, const QString& arguments);
    void runForResult(const QString& file, const std::optional<QString>& argument, Printed done) override;
    // Every script by file name and title; makes the folder when missing.
    QList<Shell::AutomationChoice> choices() const;

    // For tests: a shorter deadline for scripts run for their result.
    void setScriptDeadline(std::chrono::milliseconds deadline) { m_deadline = deadline; }

private:
    QString m_folder;
    ScriptRunner& m_runner;
    ScriptPath& m_path;
    std::chrono::milliseconds m_deadline = scriptDeadline;
};

} // namespace Features::Scripts
