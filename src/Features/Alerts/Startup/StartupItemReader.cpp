#include "Features/Alerts/Startup/StartupItemReader.h"

#include "Base/Files/RegularFile.h"
#include "Base/Process/Subprocess.h"
#include "Platform/Applications/DesktopEntryExec.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <functional>

namespace Features::Alerts {

namespace {

constexpr double systemctlTimeout = 5; // seconds
constexpr qsizetype systemctlOutputCap = 1024 * 1024;

const QSet<QString>& roleWords()
{
    static const QSet<QString> words{
        QStringLiteral("agent"),   QStringLiteral("client"),  QStringLiteral("helper"),   QStringLiteral("daemon"),
        QStringLiteral("service"), QStringLiteral("xpcservice"), QStringLiteral("check"), QStringLiteral("updater"),
        QStringLiteral("wake"),    QStringLiteral("launcher"), QStringLiteral("app"),     QStringLiteral("login"),
        QStringLiteral("startup"), QStringLiteral("scheduledlauncher"), QStringLiteral("monitor"),
    };
    return words;
}

// Files the distribution ships: no one switches them here.
bool isDistributionFile(const QString& path)
{
    const QString resolved = QFileInfo(path).canonicalFilePath();
    return (resolved.isEmpty() ? path : resolved).startsWith(QStringLiteral("/usr/lib/"));
}

QStringList startupPathEntries()
{
    return QString::fromLocal8Bit(qgetenv("PATH")).split(u':', Qt::SkipEmptyParts);
}

QStringList configDirectories()
{
    const QString dirs = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_DIRS"));
    QStringList result = dirs.split(u':', Qt::SkipEmptyParts);
    if (result.isEmpty())
        result.append(QStringLiteral("/etc/xdg"));
    return result;
}

QString configHome()
{
    const QString home = QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME"));
    return home.startsWith(u'/') ? home : QDir::homePath() + QStringLiteral("/.config");
}

QFileInfoList startupEntriesOf(const QString& folder, const QString& suffix)
{
    return QDir(folder).entryInfoList({QStringLiteral("*") + suffix}, QDir::Files, QDir::Name);
}

// Packages and other programs put files here: a FIFO or a device in a
// file's place is not waited on, nor a larger file read.
std::optional<QByteArray> readSmall(const QString& path)
{
    const Base::Result<std::optional<QByteArray>> bytes = Base::RegularFile::read(path, StartupItemReader::largestFile);
    if (!bytes || !*bytes)
        return std::nullopt;
    return **bytes;
}

// Hands each "key=value" of [group] on, in order; whether the group is there.
bool forEachKey(const QByteArray& bytes, const QString& group, const std::function<void(const QString&, const QString&)>& take)
{
    const QString header = QLatin1Char('[') + group + QLatin1Char(']');
    bool inGroup = false;
    bool found = false;
    for (const QString& raw : QString::fromUtf8(bytes).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            inGroup = line == header;
            found = found || inGroup;
            continue;
        }
        if (!inGroup || line.isEmpty() || line.startsWith(u'#'))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        take(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return found;
}

bool autostartSwitchedOff(const QHash<QString, QString>& entry)
{
    return entry.value(QStringLiteral("Hidden")).trimmed() == QStringLiteral("true")
           || entry.value(QStringLiteral("X-GNOME-Autostart-enabled")).trimmed() == QStringLiteral("false");
}

} // namespace

StartupItemReader::Places StartupItemReader::standard(const QString& systemctl)
{
    Places places;
    const QString config = configHome();
    places.userAutostart = config + QStringLiteral("/autostart");
    for (const QString& dir : configDirectories())
        places.systemAutostart.append(dir + QStringLiteral("/autostart"));
    places.userUnits = {config + QStringLiteral("/systemd/user")};
    places.systemUserUnits = {QStringLiteral("/etc/systemd/user"), QStringLiteral("/usr/lib/systemd/user")};
    places.systemUnits = {QStringLiteral("/etc/systemd/system"), QStringLiteral("/usr/lib/systemd/system")};
    places.systemctl = systemctl;
    places.searchPath = startupPathEntries();
    return places;
}

QList<StartupItem> StartupItemReader::all(const Places& places, Base::RunStop* stop)
{
    QList<StartupItem> items = autostartItems(places);
    for (const bool user : {true, false}) {
        if (const auto listing = listUnitFiles(places.systemctl, user, stop))
            items += unitItems(places, unitStates(*listing), user);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(items.begin(), items.end(), [&collator](const StartupItem& a, const StartupItem& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return items;
}

QList<StartupItem> StartupItemReader::autostartItems(const Places& places)
{
    QList<StartupItem> items;
    QSet<QString> seen;
    const auto readFolder = [&](const QString& folder, bool own) {
        for (const QFileInfo& file : startupEntriesOf(folder, QStringLiteral(".desktop"))) {
            if (seen.contains(file.fileName()))
                continue;
            // A name taken, even by an entry that cannot be read, hides the
            // computer's entry of that name, as the session does.
            seen.insert(file.fileName());
            const auto entry = readGroup(file.filePath(), QStringLiteral("Desktop Entry"));
            if (!entry)
                continue;
            StartupItem item;
            item.id = file.filePath();
            item.label = file.completeBaseName();
            item.name = displayName(*item.label);
            item.kind = own ? StartupItem::Kind::userAgent : StartupItem::Kind::systemAgent;
            item.path = file.filePath();
            if (const auto program = Platform::DesktopEntryExec::program(entry->value(QStringLiteral("Exec"))))
                item.detail = resolvedProgram(*program, places.searchPath);
            item.status = autostartSwitchedOff(*entry) ? StartupItem::Status::disabled : StartupItem::Status::enabled;
            item.control = own ? StartupItem::Control::toggleable
                               : (isDistributionFile(file.filePath()) ? StartupItem::Control::protectedItem
                                                                      : StartupItem::Control::needsRoot);
            items.append(item);
        }
    };
    readFolder(places.userAutostart, true);
    for (const QString& folder : places.systemAutostart)
        readFolder(folder, false);
    return items;
}

QList<StartupItem> StartupItemReader::unitItems(const Places& places, const QHash<QString, StartupItem::Status>& states,
                                                bool user)
{
    QList<StartupItem> items;
    QStringList names = states.keys();
    names.sort();
    for (const QString& unit : std::as_const(names)) {
        const QStringList own = user ? places.userUnits : QStringList();
        const QStringList shared = user ? places.systemUserUnits : places.systemUnits;
        QString file;
        bool isOwn = false;
        for (const QString& folder : own + shared) {
            const QString candidate = folder + QLatin1Char('/') + unit;
            if (QFileInfo(candidate).isFile()) {
                file = candidate;
                isOwn = own.contains(folder);
                break;
            }
        }
        if (file.isEmpty())
            continue;
        const auto bytes = readSmall(file);
        if (!bytes || !parseGroup(*bytes, QStringLiteral("Service")))
            continue;
        QStringList commands = execStarts({}, *bytes);
        for (const QString& dropIn : dropIns(own + shared, unit))
            commands = execStarts(commands, readSmall(dropIn).value_or(QByteArray()));
        StartupItem item;
        item.id = file;
        item.label = unit.chopped(QStringLiteral(".service").size());
        item.name = displayName(*item.label);
        item.kind = isOwn ? StartupItem::Kind::userAgent
                          : (user ? StartupItem::Kind::systemAgent : StartupItem::Kind::systemDaemon);
        item.path = file;
        if (const auto program = execStartProgram(commands.value(0)))
            item.detail = resolvedProgram(*program, places.searchPath);
        item.status = states.value(unit);
        item.control = isOwn ? StartupItem::Control::toggleable
                             : (isDistributionFile(file) ? StartupItem::Control::protectedItem
                                                         : StartupItem::Control::needsRoot);
        items.append(item);
    }
    return items;
}

QHash<QString, StartupItem::Status> StartupItemReader::unitStates(const QString& listing)
{
    QHash<QString, StartupItem::Status> states;
    for (const QStringView line : QStringView(listing).split(u'\n', Qt::SkipEmptyParts)) {
        const QList<QStringView> words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.size() < 2 || !words[0].endsWith(u".service") || words[0].contains(u"@."))
            continue;
        const QStringView state = words[1];
        if (state == u"enabled" || state == u"enabled-runtime")
            states.insert(words[0].toString(), StartupItem::Status::enabled);
        else if (state == u"disabled" || state == u"masked")
            states.insert(words[0].toString(), StartupItem::Status::disabled);
    }
    return states;
}

std::optional<QString> StartupItemReader::listUnitFiles(const QString& systemctl, bool user, Base::RunStop* stop)
{
    if (systemctl.isEmpty())
        return std::nullopt;
    QStringList arguments{QStringLiteral("list-unit-files"), QStringLiteral("--type=service"),
                          QStringLiteral("--no-legend"), QStringLiteral("--no-pager")};
    if (user)
        arguments.prepend(QStringLiteral("--user"));
    const auto output = Base::Subprocess::run(
        systemctl, arguments, systemctlTimeout,
        Base::Subprocess::RunOptions{.environment = Base::Subprocess::Environment{{QStringLiteral("LC_ALL"), QStringLiteral("C")}},
                                     .outputCap = systemctlOutputCap,
                                     .inCallersGroup = false,
                                     .stop = stop});
    if (!output || output->status != 0 || output->truncated)
        return std::nullopt;
    return output->standardOut;
}

QString StartupItemReader::displayName(const QString& label)
{
    const QStringList parts = label.split(u'.', Qt::SkipEmptyParts);
    if (parts.size() < 2)
        return label;
    const QString& last = parts.last();
    if (roleWords().contains(last.toLower()) && parts.size() > 2)
        return parts.at(parts.size() - 2) + QLatin1Char(' ') + last;
    return last;
}

std::optional<QString> StartupItemReader::execStartProgram(const QString& value)
{
    QString command = value.trimmed();
    while (!command.isEmpty() && QStringLiteral("@-:+!").contains(command.front()))
        command.remove(0, 1);
    return Platform::DesktopEntryExec::program(command);
}

QString StartupItemReader::resolvedProgram(const QString& program, const QStringList& searchPath)
{
    if (program.contains(u'/'))
        return program;
    for (const QString& folder : searchPath) {
        if (!folder.startsWith(u'/'))
            continue;
        const QFileInfo candidate(folder + QLatin1Char('/') + program);
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.filePath();
    }
    return program;
}

std::optional<QHash<QString, QString>> StartupItemReader::readGroup(const QString& path, const QString& group)
{
    const auto bytes = readSmall(path);
    if (!bytes)
        return std::nullopt;
    return parseGroup(*bytes, group);
}

std::optional<QHash<QString, QString>> StartupItemReader::parseGroup(const QByteArray& bytes, const QString& group)
{
    QHash<QString, QString> keys;
    const bool found = forEachKey(bytes, group, [&keys](const QString& key, const QString& value) {
        if (!keys.contains(key))
            keys.insert(key, value);
    });
    if (!found)
        return std::nullopt;
    return keys;
}

QStringList StartupItemReader::dropIns(const QStringList& folders, const QString& unit)
{
    QStringList folderNames{unit + QStringLiteral(".d")};
    const qsizetype at = unit.indexOf(u'@');
    if (at > 0 && unit.lastIndexOf(u'.') > at + 1)
        folderNames.append(unit.left(at + 1) + unit.mid(unit.lastIndexOf(u'.')) + QStringLiteral(".d"));
    QMap<QString, QString> byName;
    for (const QString& folder : folders) {
        for (const QString& name : std::as_const(folderNames)) {
            // System too: a link to /dev/null masks the same name further down,
            // by its name alone; it is never read.
            const QDir dropInFolder(folder + QLatin1Char('/') + name);
            for (const QFileInfo& file : dropInFolder.entryInfoList({QStringLiteral("*.conf")}, QDir::Files | QDir::System, QDir::Name)) {
                if (!byName.contains(file.fileName()))
                    byName.insert(file.fileName(), file.filePath());
            }
        }
    }
    return byName.values();
}

QStringList StartupItemReader::execStarts(QStringList values, const QByteArray& bytes)
{
    forEachKey(bytes, QStringLiteral("Service"), [&values](const QString& key, const QString& value) {
        if (key != QStringLiteral("ExecStart"))
            return;
        if (value.isEmpty())
            values.clear();
        else
            values.append(value);
    });
    return values;
}

} // namespace Features::Alerts
