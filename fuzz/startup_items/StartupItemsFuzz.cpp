#include "FuzzTarget.h"

#include "Features/Alerts/Startup/StartupItemReader.h"
#include "Platform/Applications/DesktopEntryExec.h"

// Autostart entries, unit files and their drop-ins are anyone's text, and so is what
// systemctl lists; their Exec lines are split without running anything.
TESSARY_FUZZ_TARGET(StartupItems)
{
    const QByteArray bytes = fuzzBytes(data, size);
    using Features::Alerts::StartupItemReader;
    for (const char* group : {"Desktop Entry", "Service"}) {
        if (const auto keys = StartupItemReader::parseGroup(bytes, QString::fromLatin1(group))) {
            Platform::DesktopEntryExec::arguments(keys->value(QStringLiteral("Exec")));
            StartupItemReader::execStartProgram(keys->value(QStringLiteral("ExecStart")));
        }
    }
    // A drop-in read over a unit's commands.
    StartupItemReader::execStarts({QStringLiteral("/usr/bin/true")}, bytes);
    const QString text = QString::fromUtf8(bytes);
    StartupItemReader::unitStates(text);
    Platform::DesktopEntryExec::arguments(text);
    StartupItemReader::displayName(text);
    return 0;
}
