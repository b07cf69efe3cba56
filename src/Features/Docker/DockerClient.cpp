#include "Features/Docker/DockerClient.h"

#include "Base/Log/Log.h"
#include "Base/Process/Subprocess.h"
#include "Features/Docker/DockerOutput.h"

#include <QDir>
#include <QFileInfo>

namespace Features::Docker {

namespace {

constexpr double dockerListTimeout = 10;
constexpr double dockerActionTimeout = 30;
constexpr double dockerLogTimeout = 15;
constexpr qsizetype dockerLogCap = 1024 * 1024;

QString notInstalledSentence()
{
    return QStringLiteral("Docker is not installed.");
}

QString capitalised(QString word)
{
    if (!word.isEmpty())
        word[0] = word[0].toUpper();
    return word;
}

} // namespace

DockerClient::DockerClient(QStringList candidates)
    : m_candidates(std::move(candidates))
{
}

QStringList DockerClient::defaultCandidates()
{
    return {QStringLiteral("/usr/bin/docker"), QStringLiteral("/usr/local/bin/docker"), QStringLiteral("/snap/bin/docker"),
            QDir::homePath() + QStringLiteral("/.docker/bin/docker"),
            QStringLiteral("/home/linuxbrew/.linuxbrew/bin/docker")};
}

std::optional<QString> DockerClient::executable() const
{
    for (const QString& candidate : m_candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    return std::nullopt;
}

QHash<QString, QString> DockerClient::environment() const
{
    QStringList folders;
    for (const QString& candidate : m_candidates)
        folders << QFileInfo(candidate).path();
    folders << QStringLiteral("/usr/bin") << QStringLiteral("/bin") << QStringLiteral("/usr/sbin")
            << QStringLiteral("/sbin");
    return {{QStringLiteral("PATH"), folders.join(u':')}};
}

DockerListing DockerClient::readList() const
{
    const auto docker = executable();
    if (!docker)
        return {};
    const auto output = Base::Subprocess::run(
        *docker, {QStringLiteral("ps"), QStringLiteral("-a"), QStringLiteral("--format"), QStringLiteral("{{json .}}")},
        dockerListTimeout, environment());
    if (!output)
        return {DockerListing::Kind::notRunning, {}, DockerOutput::explain({})};
    if (output->status != 0)
        return {DockerListing::Kind::notRunning, {}, DockerOutput::explain(output->standardError)};
    return {DockerListing::Kind::containers, DockerOutput::containers(output->standardOut.toUtf8()), {}};
}

void DockerClient::readStats(QList<DockerContainer>& containers) const
{
    const auto docker = executable();
    if (!docker)
        return;
    const auto output = Base::Subprocess::run(*docker,
                                              {QStringLiteral("stats"), QStringLiteral("--no-stream"),
                                               QStringLiteral("--format"), QStringLiteral("{{json .}}")},
                                              dockerListTimeout, environment());
    if (output && output->status == 0)
        DockerOutput::applyStats(containers, DockerOutput::stats(output->standardOut.toUtf8()));
}

Base::Result<void> DockerClient::execute(Command command, const QString& containerID) const
{
    const auto docker = executable();
    if (!docker)
        return Base::failure(notInstalledSentence());
    const QString word = commandWord(command);
    Base::Log::docker().notice("docker {} on a container", Base::pub(word));
    // "--" keeps an id that looks like an option an id.
    const auto output = Base::Subprocess::run(*docker, {word, QStringLiteral("--"), containerID}, dockerActionTimeout,
                                              environment());
    if (output && output->status == 0)
        return {};
    return Base::failure(capitalised(word) + QStringLiteral(" failed: ")
                         + DockerOutput::explain(output ? output->standardError : QString()));
}

QString DockerClient::readLog(const QString& containerID) const
{
    const auto docker = executable();
    if (!docker)
        return notInstalledSentence();
    const auto output = Base::Subprocess::run(
        *docker, {QStringLiteral("logs"), QStringLiteral("--tail"), QStringLiteral("200"), QStringLiteral("--"), containerID},
        dockerLogTimeout, environment(), dockerLogCap);
    if (!output)
        return DockerOutput::explain({});
    QStringList parts;
    if (!output->standardOut.isEmpty())
        parts << output->standardOut;
    if (!output->standardError.isEmpty())
        parts << output->standardError;
    return parts.isEmpty() ? QStringLiteral("(no output)") : parts.join(u'\n');
}

QString DockerClient::commandWord(Command command)
{
    switch (command) {
    case Command::start: return QStringLiteral("start");
    case Command::stop: return QStringLiteral("stop");
    case Command::restart: return QStringLiteral("restart");
    }
    return {};
}

QString DockerClient::notInstalledExplanation()
{
    return notInstalledSentence()
         + QStringLiteral(" Tessary looks for the docker client in /usr/bin, /usr/local/bin, /snap/bin, ~/.docker/bin "
                          "and Linuxbrew.");
}

} // namespace Features::Docker
