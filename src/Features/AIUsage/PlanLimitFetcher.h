#pragma once

#include "Features/AIUsage/AITool.h"
#include "Features/AIUsage/PlanLimits.h"
#include "Features/AIUsage/PlanLimitsAnswer.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>

namespace Features::AIUsage {

// Asks the person's own `claude` and `codex` for their plan limits over a
// short scripted conversation, one after the other, and falls back for
// Claude Code on the Claude app's record. Blocks: never on the GUI thread.
class PlanLimitFetcher {
public:
    struct Locations {
        QString claudeAppHistory;
        // Both tools' current folder: private to us, checked before each use.
        QString workingDirectory;

        static Locations standard();
        // Where the Claude app keeps its record here: under the config
        // folder, as desktop apps of its kind do on Linux. `configHome` is
        // $XDG_CONFIG_HOME; unset or relative means ~/.config.
        static QString claudeAppHistoryIn(const QString& home, const QString& configHome);
    };

    using Clock = std::function<QDateTime()>;
    using Answers = std::map<AITool, PlanLimitsAnswer>;

    static const QStringList& claudeArguments();
    static const QStringList& codexArguments();
    static const QStringList& claudeRequests();
    static const QStringList& codexRequests();
    static const QStringList& claudeRemovedVariables();

    static constexpr qsizetype outputCap = 4 * 1024 * 1024;
    static constexpr qsizetype largestAppRecord = 1024 * 1024;

    explicit PlanLimitFetcher(Locations locations, double timeout = 20);

    Answers fetch(const std::optional<QString>& path, const Clock& now = systemClock) const;
    PlanLimitsAnswer claude(const std::optional<QString>& path, const Clock& now = systemClock) const;
    PlanLimitsAnswer codex(const std::optional<QString>& path, const Clock& now = systemClock) const;
    std::optional<PlanLimits> claudeApp(const QDateTime& now) const;

    // The first absolute entry of the search path holding an executable
    // file of that name. Relative entries are passed over: they would run a
    // program from whatever folder we stand in.
    static std::optional<QString> locate(const QString& name, const std::optional<QString>& path);
    // Never a credential or keychain file, however the name is written.
    static bool mayRead(const QString& file);

    static QDateTime systemClock();

private:
    std::optional<QList<QByteArray>> converse(const QString& executable, const QStringList& arguments,
                                              const QString& path, const QStringList& removing,
                                              const QStringList& send,
                                              const std::function<bool(const QByteArray&)>& until) const;
    bool workingDirectoryIsPrivate() const;

    Locations m_locations;
    double m_timeout;
};

} // namespace Features::AIUsage
