#include "Features/Docker/DockerOutput.h"

#include "Base/Text/SpacesAndTabs.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace Features::Docker {

namespace {

constexpr qsizetype shortIdLength = 12;

QList<QJsonObject> jsonLines(const QByteArray& output)
{
    QList<QJsonObject> objects;
    for (const QByteArray& line : output.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(line);
        if (!document.isObject())
            continue;
        const QJsonObject object = document.object();
        const QJsonValue id = object.value(QLatin1String("ID"));
        if (id.isString() && !id.toString().isEmpty())
            objects << object;
    }
    return objects;
}

// Only string members count; anything else reads as missing.
QString member(const QJsonObject& object, const char* name, const QString& otherwise = {})
{
    const QJsonValue value = object.value(QLatin1String(name));
    return value.isString() ? value.toString() : otherwise;
}

std::optional<QString> composeProject(const QString& labels)
{
    static const QString prefix = QStringLiteral("com.docker.compose.project=");
    for (const QString& label : labels.split(u',', Qt::SkipEmptyParts)) {
        if (label.startsWith(prefix)) {
            const QString project = label.mid(prefix.size());
            return project.isEmpty() ? std::nullopt : std::optional(project);
        }
    }
    return std::nullopt;
}

} // namespace

QList<DockerContainer> DockerOutput::containers(const QByteArray& output)
{
    QList<DockerContainer> found;
    for (const QJsonObject& object : jsonLines(output)) {
        const QString id = member(object, "ID");
        found << DockerContainer{
            .id = id,
            .name = member(object, "Names", id),
            .image = member(object, "Image"),
            .state = member(object, "State").toLower(),
            .status = member(object, "Status"),
            .ports = compactPorts(member(object, "Ports")),
            .project = composeProject(member(object, "Labels")),
        };
    }
    std::stable_sort(found.begin(), found.end(), [](const DockerContainer& one, const DockerContainer& other) {
        const bool oneRuns = one.state == QLatin1String("running");
        const bool otherRuns = other.state == QLatin1String("running");
        if (oneRuns != otherRuns)
            return oneRuns;
        return QString::compare(one.name, other.name, Qt::CaseSensitive) < 0;
    });
    return found;
}

QHash<QString, DockerOutput::Usage> DockerOutput::stats(const QByteArray& output)
{
    QHash<QString, Usage> usage;
    for (const QJsonObject& object : jsonLines(output)) {
        const QString memory = member(object, "MemUsage");
        const qsizetype separator = memory.indexOf(QLatin1String(" / "));
        usage.insert(member(object, "ID").left(shortIdLength),
                     Usage{separator < 0 ? memory : memory.left(separator), member(object, "CPUPerc")});
    }
    return usage;
}

void DockerOutput::applyStats(QList<DockerContainer>& containers, const QHash<QString, Usage>& usage)
{
    for (DockerContainer& container : containers) {
        const auto found = usage.constFind(container.id.left(shortIdLength));
        if (found == usage.cend())
            continue;
        container.memory = found->memory;
        container.cpu = found->cpu;
    }
}

QString DockerOutput::compactPorts(const QString& column)
{
    QStringList ports;
    for (const QString& piece : column.split(u',', Qt::SkipEmptyParts)) {
        const QString binding = Base::trimmedOfSpacesAndTabs(piece);
        const qsizetype arrow = binding.indexOf(QLatin1String("->"));
        if (arrow < 0)
            continue; // exposed, not published
        const QString host = binding.left(arrow);
        const qsizetype colon = host.lastIndexOf(u':');
        if (colon < 0)
            continue;
        const QString port = host.mid(colon + 1);
        if (!port.isEmpty() && !ports.contains(port))
            ports << port;
    }
    return ports.join(QStringLiteral(", "));
}

QString DockerOutput::explain(const QString& errorText)
{
    const QString lowered = errorText.toLower();
    if (lowered.contains(QLatin1String("cannot connect to the docker daemon"))
        || lowered.contains(QLatin1String("is the docker daemon running")))
        return QStringLiteral("Docker is installed but not running. Start the Docker service (systemctl start docker), or Docker Desktop where it is installed.");
    if (lowered.contains(QLatin1String("permission denied")))
        return QStringLiteral("Docker refused the request: permission denied on its socket.");
    for (const QString& line : errorText.split(u'\n')) {
        if (!line.isEmpty())
            return line;
    }
    return errorText.isEmpty() ? QStringLiteral("Docker did not answer.") : errorText;
}

} // namespace Features::Docker
