#include "Features/AIUsage/PlanLimitFetcher.h"

#include "Base/Files/PrivateFolder.h"
#include "Base/Log/Log.h"
#include "Base/Process/Subprocess.h"
#include "Features/AIUsage/PlanLimitParsing.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Features::AIUsage {

namespace {

QByteArray planFetcherReadSmall(const QString& file, qsizetype limit, bool& tooLarge)
{
    tooLarge = false;
    const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    QByteArray data;
    struct stat status{};
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        if (status.st_size >= limit) {
            tooLarge = true;
        } else {
            // Read to the end, but never past the limit even if it grows meanwhile.
            data.resize(limit);
            qsizetype got = 0;
            while (got < limit) {
                const ssize_t n = ::read(descriptor, data.data() + got, size_t(limit - got));
                if (n <= 0)
                    break;
                got += n;
            }
            tooLarge = got >= limit;
            data.resize(got);
        }
    }
    ::close(descriptor);
    return tooLarge ? QByteArray() : data;
}

} // namespace

PlanLimitFetcher::Locations PlanLimitFetcher::Locations::standard()
{
    return {claudeAppHistoryIn(QDir::homePath(), qEnvironmentVariable("XDG_CONFIG_HOME")),
            Base::PrivateFolder::path(QStringLiteral("ai-usage"))};
}

QString PlanLimitFetcher::Locations::claudeAppHistoryIn(const QString& home, const QString& configHome)
{
    const QString config = QDir::isAbsolutePath(configHome) ? configHome : home + QStringLiteral("/.config");
    return QDir::cleanPath(config + QStringLiteral("/Claude/plan-usage-history.json"));
}

const QStringList& PlanLimitFetcher::claudeArguments()
{
    static const QStringList arguments{
        QStringLiteral("-p"), QStringLiteral("--input-format"), QStringLiteral("stream-json"),
        QStringLiteral("--output-format"), QStringLiteral("stream-json"), QStringLiteral("--verbose"),
        QStringLiteral("--tools"), QString(), QStringLiteral("--strict-mcp-config"), QStringLiteral("--safe-mode"),
        QStringLiteral("--disable-slash-commands"), QStringLiteral("--no-session-persistence"),
    };
    return arguments;
}

const QStringList& PlanLimitFetcher::codexArguments()
{
    static const QStringList arguments{
        QStringLiteral("app-server"), QStringLiteral("--disable"), QStringLiteral("plugins"),
        QStringLiteral("--disable"), QStringLiteral("hooks"), QStringLiteral("--disable"), QStringLiteral("apps"),
    };
    return arguments;
}

const QStringList& PlanLimitFetcher::claudeRequests()
{
    static const QStringList lines{
        QStringLiteral(R"({"type":"control_request","request_id":"tessary-init","request":{"subtype":"initialize"}})"),
        QStringLiteral(R"({"type":"control_request","request_id":"tessary-usage","request":{"subtype":"get_usage","skip_behaviors":true}})"),
    };
    return lines;
}

const QStringList& PlanLimitFetcher::codexRequests()
{
    static const QStringList lines{
        QStringLiteral(R"({"id":1,"method":"initialize","params":{"clientInfo":{"name":"tessary","version":"1"}}})"),
        QStringLiteral(R"({"method":"initialized"})"),
        QStringLiteral(R"({"id":2,"method":"account/rateLimits/read"})"),
    };
    return lines;
}

const QStringList& PlanLimitFetcher::claudeRemovedVariables()
{
    static const QStringList names{QStringLiteral("CLAUDECODE"), QStringLiteral("CLAUDE_CODE_ENTRYPOINT"),
                                   QStringLiteral("CLAUDE_CODE_SSE_PORT")};
    return names;
}

PlanLimitFetcher::PlanLimitFetcher(Locations locations, double timeout)
    : m_locations(std::move(locations))
    , m_timeout(timeout)
{
}

QDateTime PlanLimitFetcher::systemClock()
{
    return QDateTime::currentDateTimeUtc();
}

std::optional<QString> PlanLimitFetcher::locate(const QString& name, const std::optional<QString>& path)
{
    if (!path)
        return std::nullopt;
    for (const QString& entry : path->split(u':', Qt::SkipEmptyParts)) {
        if (!entry.startsWith(u'/'))
            continue;
        QString candidate = entry;
        while (candidate.size() > 1 && candidate.endsWith(u'/'))
            candidate.chop(1);
        candidate = (candidate == u"/" ? candidate : candidate + u'/') + name;
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    return std::nullopt;
}

bool PlanLimitFetcher::mayRead(const QString& file)
{
    const QString resolved = QFileInfo(file).canonicalFilePath();
    const QString lower = (resolved.isEmpty() ? QFileInfo(file).absoluteFilePath() : resolved).toLower();
    return !lower.contains(u"credential") && !lower.contains(u"/keychains/") && !lower.endsWith(u".keychain-db");
}

bool PlanLimitFetcher::workingDirectoryIsPrivate() const
{
    const QString& folder = m_locations.workingDirectory;
    if (!folder.startsWith(u'/'))
        return false;
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    return Base::PrivateFolder::isOurs(folder);
}

std::optional<QList<QByteArray>> PlanLimitFetcher::converse(const QString& executable, const QStringList& arguments,
                                                            const QString& path, const QStringList& removing,
                                                            const QStringList& send,
                                                            const std::function<bool(const QByteArray&)>& until) const
{
    if (!workingDirectoryIsPrivate())
        return std::nullopt;
    Base::Subprocess::ConversationRequest request;
    request.executable = executable;
    request.arguments = arguments;
    request.environment = Base::Subprocess::Environment{{QStringLiteral("PATH"), path}};
    request.removing = removing;
    request.currentDirectory = m_locations.workingDirectory;
    request.send = send;
    request.timeout = m_timeout;
    request.maxBytes = outputCap;
    request.until = until;
    auto conversation = Base::Subprocess::converse(request);
    if (!conversation)
        return std::nullopt;
    return conversation->lines;
}

PlanLimitsAnswer PlanLimitFetcher::claude(const std::optional<QString>& path, const Clock& now) const
{
    PlanLimitsAnswer answer = PlanLimitsAnswer::none(QStringLiteral("Claude Code is not installed on this PATH."));
    if (const auto executable = locate(QStringLiteral("claude"), path)) {
        QElapsedTimer elapsed;
        elapsed.start();
        const auto lines = converse(*executable, claudeArguments(), *path, claudeRemovedVariables(), claudeRequests(),
                                    [](const QByteArray& line) { return PlanLimitParsing::isClaudeUsageAnswer(line); });
        answer = lines ? PlanLimitParsing::claude(*lines, now())
                       : PlanLimitsAnswer::none(QStringLiteral("Claude Code could not be started."));
        Base::Log::app().notice("AI limits: Claude Code answered {} in {} ms", Base::pub(answer.hasLimits()),
                                Base::pub(qint64(elapsed.elapsed())));
    }
    if (answer.hasLimits())
        return answer;
    if (auto record = claudeApp(now()))
        return PlanLimitsAnswer::of(std::move(*record));
    return answer;
}

PlanLimitsAnswer PlanLimitFetcher::codex(const std::optional<QString>& path, const Clock& now) const
{
    const auto executable = locate(QStringLiteral("codex"), path);
    if (!executable)
        return PlanLimitsAnswer::none(QStringLiteral("Codex is not installed on this PATH."));
    QElapsedTimer elapsed;
    elapsed.start();
    const auto lines = converse(*executable, codexArguments(), *path, {}, codexRequests(),
                                [](const QByteArray& line) { return PlanLimitParsing::isCodexRateLimitsAnswer(line); });
    PlanLimitsAnswer answer = lines ? PlanLimitParsing::codex(*lines, now())
                                    : PlanLimitsAnswer::none(QStringLiteral("Codex could not be started."));
    Base::Log::app().notice("AI limits: Codex answered {} in {} ms", Base::pub(answer.hasLimits()),
                            Base::pub(qint64(elapsed.elapsed())));
    return answer;
}

std::optional<PlanLimits> PlanLimitFetcher::claudeApp(const QDateTime& now) const
{
    if (!mayRead(m_locations.claudeAppHistory))
        return std::nullopt;
    bool tooLarge = false;
    const QByteArray data = planFetcherReadSmall(m_locations.claudeAppHistory, largestAppRecord, tooLarge);
    if (tooLarge || data.isEmpty())
        return std::nullopt;
    return PlanLimitParsing::claudeApp(data, now);
}

PlanLimitFetcher::Answers PlanLimitFetcher::fetch(const std::optional<QString>& path, const Clock& now) const
{
    Answers answers;
    answers[AITool::claudeCode] = claude(path, now);
    answers[AITool::codex] = codex(path, now);
    return answers;
}

} // namespace Features::AIUsage
