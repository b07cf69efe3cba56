#include "Features/Homebrew/HomebrewBridge.h"

#include "Base/Log/Log.h"
#include "Base/Process/ChildProcess.h"
#include "Base/Process/PipeReader.h"
#include "Base/Process/ProcessPump.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace Features::Homebrew {

namespace {

QString homebrewBridgeHomePrefix()
{
    return QDir::homePath() + QStringLiteral("/.linuxbrew");
}

const QString homebrewBridgeSharedPrefix = QStringLiteral("/home/linuxbrew/.linuxbrew");

std::optional<QString> homebrewBridgeString(const QJsonObject& object, const QString& key)
{
    const QJsonValue value = object.value(key);
    return value.isString() ? std::optional(value.toString()) : std::nullopt;
}

QList<HomebrewPackage> homebrewBridgeFormulae(const QJsonValue& value, const QHash<QString, QString>& upgrades)
{
    QList<HomebrewPackage> packages;
    for (const QJsonValue& element : value.toArray()) {
        const QJsonObject object = element.toObject();
        const QString name = homebrewBridgeString(object, QStringLiteral("name")).value_or(QString());
        if (name.isEmpty())
            continue;
        HomebrewPackage package;
        package.name = name;
        package.kind = HomebrewPackage::Kind::formula;
        package.description = homebrewBridgeString(object, QStringLiteral("desc"));
        package.homepage = homebrewBridgeString(object, QStringLiteral("homepage"));
        for (const QJsonValue& installed : object.value(QStringLiteral("installed")).toArray()) {
            if (const auto version = homebrewBridgeString(installed.toObject(), QStringLiteral("version")))
                package.installedVersions.append(*version);
        }
        if (const auto available = upgrades.constFind(name); available != upgrades.cend())
            package.availableVersion = *available;
        const QJsonValue pinned = object.value(QStringLiteral("pinned"));
        package.isPinned = pinned.isBool() && pinned.toBool();
        packages.append(std::move(package));
    }
    return packages;
}

QList<HomebrewPackage> homebrewBridgeCasks(const QJsonValue& value, const QHash<QString, QString>& upgrades)
{
    QList<HomebrewPackage> packages;
    for (const QJsonValue& element : value.toArray()) {
        const QJsonObject object = element.toObject();
        const QString token = homebrewBridgeString(object, QStringLiteral("token")).value_or(QString());
        if (token.isEmpty())
            continue;
        HomebrewPackage package;
        package.name = token;
        package.kind = HomebrewPackage::Kind::cask;
        package.description = homebrewBridgeString(object, QStringLiteral("desc"));
        package.homepage = homebrewBridgeString(object, QStringLiteral("homepage"));
        if (const auto installed = homebrewBridgeString(object, QStringLiteral("installed")))
            package.installedVersions = {*installed};
        if (const auto available = upgrades.constFind(token); available != upgrades.cend())
            package.availableVersion = *available;
        package.appNames = HomebrewBridge::appNames(object.value(QStringLiteral("artifacts")));
        packages.append(std::move(package));
    }
    return packages;
}

} // namespace

HomebrewBridge::HomebrewBridge(QStringList candidates)
    : HomebrewBridge(std::move(candidates), Limits{})
{
}

HomebrewBridge::HomebrewBridge(QStringList candidates, Limits limits)
    : m_candidates(std::move(candidates))
    , m_limits(limits)
{
}

QStringList HomebrewBridge::defaultCandidates()
{
    return {homebrewBridgeSharedPrefix + QStringLiteral("/bin/brew"), homebrewBridgeHomePrefix() + QStringLiteral("/bin/brew")};
}

QString HomebrewBridge::pathVariable()
{
    QStringList folders;
    for (const QString& prefix : {homebrewBridgeSharedPrefix, homebrewBridgeHomePrefix()})
        folders << prefix + QStringLiteral("/bin") << prefix + QStringLiteral("/sbin");
    folders << QStringLiteral("/usr/bin") << QStringLiteral("/bin") << QStringLiteral("/usr/sbin") << QStringLiteral("/sbin");
    return folders.join(QLatin1Char(':'));
}

QHash<QString, QString> HomebrewBridge::environment(bool autoUpdate)
{
    QHash<QString, QString> environment{
        {QStringLiteral("HOME"), QDir::homePath()},
        {QStringLiteral("PATH"), pathVariable()},
        {QStringLiteral("HOMEBREW_NO_COLOR"), QStringLiteral("1")},
        {QStringLiteral("HOMEBREW_NO_EMOJI"), QStringLiteral("1")},
    };
    if (!autoUpdate)
        environment.insert(QStringLiteral("HOMEBREW_NO_AUTO_UPDATE"), QStringLiteral("1"));
    return environment;
}

std::optional<QString> HomebrewBridge::executablePath() const
{
    for (const QString& candidate : m_candidates) {
        const QFileInfo file(candidate);
        if (file.isFile() && file.isExecutable())
            return candidate;
    }
    return std::nullopt;
}

const QStringList& HomebrewBridge::infoArguments()
{
    static const QStringList arguments{QStringLiteral("info"), QStringLiteral("--json=v2"), QStringLiteral("--installed")};
    return arguments;
}

const QStringList& HomebrewBridge::outdatedArguments()
{
    static const QStringList arguments{QStringLiteral("outdated"), QStringLiteral("--json=v2")};
    return arguments;
}

std::optional<QString> HomebrewBridge::run(const QStringList& arguments) const
{
    using Clock = Base::ProcessPump::Clock;
    const auto brew = executablePath();
    if (!brew)
        return std::nullopt;
    Base::ChildProcess::Launch launch;
    launch.executable = *brew;
    launch.arguments = arguments;
    launch.environment = environment(false);
    launch.output = Base::ChildProcess::Stream::pipe;
    int failure = 0;
    const std::unique_ptr<Base::ChildProcess> child = Base::ChildProcess::start(launch, &failure);
    if (!child) {
        Base::Log::homebrew().error("brew could not be run: {}", Base::pub(QString::fromLocal8Bit(strerror(failure))));
        return std::nullopt;
    }
    QByteArray output;
    Base::PipeReader reader(child->outputDescriptor(), [&output](const QByteArray& chunk) { output += chunk; });
    Base::ProcessPump pump(*child, {&reader});
    // Read while brew runs, within the limit; once it has ended, a child of
    // brew that keeps the pipe open holds us no longer than the grace.
    const auto deadline = Clock::now() + m_limits.report;
    if (!pump.until(deadline, [&] { return child->hasExited(); })) {
        Base::Log::homebrew().error("brew {} timed out", Base::pub(arguments.value(0)));
        child->signalGroup(SIGTERM);
        if (!pump.until(Clock::now() + m_limits.grace, [&] { return child->hasExited(); }))
            child->signalGroup(SIGKILL);
        child->reap();
        return std::nullopt;
    }
    if (!pump.until(std::min(Clock::now() + m_limits.grace, deadline), [&] { return reader.finished(); }))
        reader.readAvailable();
    child->reap();
    if (child->status() != 0)
        return std::nullopt;
    return QString::fromUtf8(output);
}

QList<HomebrewPackage> HomebrewBridge::installedPackages() const
{
    const auto info = run(infoArguments());
    if (!info)
        return {};
    const auto outdated = run(outdatedArguments());
    const auto packages = parseInstalled(info->toUtf8(), outdated ? parseOutdated(outdated->toUtf8()) : QHash<QString, QString>{});
    if (!packages) {
        Base::Log::homebrew().error("brew info did not return an object");
        return {};
    }
    return *packages;
}

std::optional<QList<HomebrewPackage>> HomebrewBridge::parseInstalled(const QByteArray& json, const QHash<QString, QString>& outdated)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject report = document.object();
    QList<HomebrewPackage> packages = homebrewBridgeFormulae(report.value(QStringLiteral("formulae")), outdated);
    packages += homebrewBridgeCasks(report.value(QStringLiteral("casks")), outdated);
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(packages.begin(), packages.end(),
        [&collator](const HomebrewPackage& a, const HomebrewPackage& b) { return collator.compare(a.name, b.name) < 0; });
    return packages;
}

QHash<QString, QString> HomebrewBridge::parseOutdated(const QByteArray& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    QHash<QString, QString> versions;
    if (!document.isObject())
        return versions;
    for (const QString& list : {QStringLiteral("formulae"), QStringLiteral("casks")}) {
        for (const QJsonValue& element : document.object().value(list).toArray()) {
            const QJsonObject object = element.toObject();
            const auto name = homebrewBridgeString(object, QStringLiteral("name"));
            const auto current = homebrewBridgeString(object, QStringLiteral("current_version"));
            if (name && current)
                versions.insert(*name, *current);
        }
    }
    return versions;
}

QStringList HomebrewBridge::appNames(const QJsonValue& artifacts)
{
    QStringList names;
    if (!artifacts.isArray())
        return names;
    const QJsonArray list = artifacts.toArray();
    // Anything but objects throughout gives no names at all.
    if (std::any_of(list.begin(), list.end(), [](const QJsonValue& element) { return !element.isObject(); }))
        return names;
    for (const QJsonValue& element : list) {
        const QJsonObject object = element.toObject();
        const QJsonArray app = object.value(QStringLiteral("app")).toArray();
        if (app.isEmpty() || !app.first().isString())
            continue;
        QString chosen = app.first().toString();
        if (const auto target = homebrewBridgeString(object, QStringLiteral("target")))
            chosen = *target;
        else if (app.size() > 1 && app.at(1).isObject() && app.at(1).toObject().value(QStringLiteral("target")).isString())
            chosen = app.at(1).toObject().value(QStringLiteral("target")).toString();
        names.append(QFileInfo(chosen).fileName());
    }
    return names;
}

} // namespace Features::Homebrew
