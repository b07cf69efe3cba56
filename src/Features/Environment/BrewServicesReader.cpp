#include "Features/Environment/BrewServicesReader.h"

#include "Base/Process/Subprocess.h"
#include "Base/Text/TextLines.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace Features::Environment {

namespace {

constexpr double brewServicesTimeout = 20;

const QString& linuxbrewFolder()
{
    static const QString folder = QStringLiteral("/home/linuxbrew/.linuxbrew/bin");
    return folder;
}

QString homeLinuxbrewFolder()
{
    return QDir::homePath() + QStringLiteral("/.linuxbrew/bin");
}

// Formula names are plain tokens; one starting with "-" would reach brew as an option.
bool isPlainFormulaName(const QString& formula)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9@+._/-]*$"));
    return plain.match(formula).hasMatch();
}

QString lastNonBlankLine(const QString& text)
{
    const QStringList lines = Base::TextLines::nonEmpty(text.trimmed());
    return lines.isEmpty() ? QString() : lines.last();
}

} // namespace

BrewServicesReader::BrewServicesReader(QStringList candidates)
    : m_candidates(std::move(candidates))
{
}

QStringList BrewServicesReader::defaultCandidates()
{
    return {linuxbrewFolder() + QStringLiteral("/brew"), homeLinuxbrewFolder() + QStringLiteral("/brew"),
            QStringLiteral("/opt/homebrew/bin/brew"), QStringLiteral("/usr/local/bin/brew")};
}

QString BrewServicesReader::brewPathVariable()
{
    return linuxbrewFolder() + u':' + homeLinuxbrewFolder() + QStringLiteral(":/usr/bin:/bin:/usr/sbin:/sbin");
}

std::optional<QString> BrewServicesReader::brewPath() const
{
    for (const QString& candidate : m_candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    return std::nullopt;
}

QList<BrewService> BrewServicesReader::list() const
{
    const auto brew = brewPath();
    if (!brew)
        return {};
    const auto output = Base::Subprocess::run(
        *brew, {QStringLiteral("services"), QStringLiteral("list"), QStringLiteral("--json")}, brewServicesTimeout,
        Base::Subprocess::Environment{{QStringLiteral("HOMEBREW_NO_AUTO_UPDATE"), QStringLiteral("1")},
                                      {QStringLiteral("PATH"), brewPathVariable()}});
    if (!output || output->status != 0)
        return {};
    return parse(output->standardOut.toUtf8());
}

Base::Result<void> BrewServicesReader::run(Command command, const QString& formula) const
{
    if (!isPlainFormulaName(formula))
        return Base::failure(QStringLiteral("No service named"));
    const auto brew = brewPath();
    if (!brew)
        return Base::failure(QStringLiteral("Homebrew was not found"));
    const QString word = commandWord(command);
    const auto output = Base::Subprocess::run(*brew, {QStringLiteral("services"), word, formula}, brewServicesTimeout,
                                              Base::Subprocess::Environment{{QStringLiteral("PATH"), brewPathVariable()}});
    if (!output)
        return Base::failure(word + QStringLiteral(" timed out"));
    if (output->status == 0)
        return {};
    const QString said = output->standardOut.isEmpty() ? output->standardError : output->standardOut;
    const QString last = lastNonBlankLine(said);
    if (!last.isEmpty())
        return Base::failure(last);
    return Base::failure(QStringLiteral("brew services ") + word + QStringLiteral(" failed"));
}

QList<BrewService> BrewServicesReader::parse(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isArray())
        return {};
    const QJsonArray rows = document.array();
    for (const QJsonValue& row : rows) {
        if (!row.isObject())
            return {};
    }
    QList<BrewService> services;
    for (const QJsonValue& row : rows) {
        const QJsonObject object = row.toObject();
        const QString name = object.value(QLatin1String("name")).toString();
        if (name.isEmpty())
            continue;
        BrewService service{name};
        if (const QJsonValue status = object.value(QLatin1String("status")); status.isString())
            service.status = status.toString();
        if (const QJsonValue user = object.value(QLatin1String("user")); user.isString())
            service.user = user.toString();
        services << service;
    }
    return services;
}

QString BrewServicesReader::commandWord(Command command)
{
    switch (command) {
    case Command::start: return QStringLiteral("start");
    case Command::stop: return QStringLiteral("stop");
    case Command::restart: return QStringLiteral("restart");
    }
    return {};
}

} // namespace Features::Environment
