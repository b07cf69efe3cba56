#include "Platform/Desktop/AppIdentity.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <algorithm>

namespace Platform {

namespace {

struct DesktopEntryFields {
    QString id;
    QString name;
    QString startupClass;
    QString executable;
    QString icon;
    bool isTerminalEmulator = false;
    // Exec runs the program with nothing but the files or addresses it is
    // given ("thunar %U"), not one of its other modes ("thunar --bulk-rename %F").
    bool runsBare = false;
};

struct ExecProgram {
    QString executable;
    bool bare = false;
};

bool isFieldCode(const QString& word)
{
    return word.size() == 2 && word.front() == u'%';
}

// The first word of Exec, without its folder; "env VAR=x prog" skips to prog.
ExecProgram programOfExec(const QString& exec)
{
    const QStringList words = exec.split(u' ', Qt::SkipEmptyParts);
    int at = 0;
    if (at < words.size() && QFileInfo(words[at]).fileName() == QLatin1String("env")) {
        ++at;
        while (at < words.size() && words[at].contains(u'='))
            ++at;
    }
    if (at >= words.size())
        return {};
    QString word = words[at];
    word.remove(u'"');
    const bool bare = std::all_of(words.begin() + at + 1, words.end(), isFieldCode);
    return {QFileInfo(word).fileName(), bare};
}

std::optional<DesktopEntryFields> readIdentityEntry(const QString& path, const QString& id)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > 1024 * 1024)
        return std::nullopt;
    DesktopEntryFields fields{id, {}, {}, {}, {}};
    bool inMainGroup = false;
    bool hidden = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[')) {
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QLatin1String("Name"))
            fields.name = value;
        else if (key == QLatin1String("StartupWMClass"))
            fields.startupClass = value;
        else if (key == QLatin1String("Exec")) {
            const ExecProgram program = programOfExec(value);
            fields.executable = program.executable;
            fields.runsBare = program.bare;
        }
        else if (key == QLatin1String("Icon"))
            fields.icon = value;
        else if (key == QLatin1String("Categories"))
            fields.isTerminalEmulator = value.split(u';').contains(QLatin1String("TerminalEmulator"));
        else if (key == QLatin1String("Hidden"))
            hidden = value == QLatin1String("true");
    }
    if (hidden)
        return std::nullopt;
    if (fields.name.isEmpty())
        fields.name = id;
    return fields;
}

QList<DesktopEntryFields> identityEntries(const QStringList& folders)
{
    QList<DesktopEntryFields> entries;
    QSet<QString> seen;
    for (const QString& folder : folders) {
        QDirIterator files(folder, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QString id = QDir(folder).relativeFilePath(path);
            id.chop(int(qstrlen(".desktop")));
            id.replace(u'/', u'-');
            if (seen.contains(id))
                continue;
            seen.insert(id);
            if (auto entry = readIdentityEntry(path, id))
                entries.append(*entry);
        }
    }
    return entries;
}

bool sameClass(const QString& a, const QString& b)
{
    return !a.isEmpty() && a.compare(b, Qt::CaseInsensitive) == 0;
}

// The entry that runs the program: the one whose Exec is the program bare
// where several run it (its other entries open its other modes: a rename
// tool, its settings), else the only one; none when that leaves a choice.
const DesktopEntryFields* entryRunning(const QList<DesktopEntryFields>& entries, const QString& executable)
{
    if (executable.isEmpty())
        return nullptr;
    const DesktopEntryFields* only = nullptr;
    int running = 0;
    for (const DesktopEntryFields& entry : entries) {
        if (entry.executable != executable)
            continue;
        if (entry.runsBare)
            return &entry;
        only = &entry;
        ++running;
    }
    return running == 1 ? only : nullptr;
}

} // namespace

std::optional<AppIdentity> AppIdentity::of(const Owner& owner, const QStringList& applicationFolders)
{
    if (owner.instance.isEmpty() && owner.windowClass.isEmpty() && owner.executable.isEmpty())
        return std::nullopt;
    const QList<DesktopEntryFields> entries = identityEntries(applicationFolders);
    // The class before the instance: UXTerm's windows are instance "xterm"
    // of class "UXTerm", and belong to UXTerm's entry, not XTerm's.
    for (const QString& name : {owner.windowClass, owner.instance}) {
        for (const DesktopEntryFields& entry : entries)
            if (sameClass(entry.startupClass, name))
                return AppIdentity{entry.id, entry.name, entry.icon, entry.isTerminalEmulator};
    }
    for (const QString& name : {owner.windowClass, owner.instance}) {
        for (const DesktopEntryFields& entry : entries)
            if (entry.startupClass.isEmpty() && (sameClass(entry.id, name) || sameClass(entry.id.section(u'.', -1), name)))
                return AppIdentity{entry.id, entry.name, entry.icon, entry.isTerminalEmulator};
    }
    if (const DesktopEntryFields* entry = entryRunning(entries, owner.executable))
        return AppIdentity{entry->id, entry->name, entry->icon, entry->isTerminalEmulator};
    const QString fallback = !owner.windowClass.isEmpty() ? owner.windowClass
                             : !owner.instance.isEmpty()  ? owner.instance
                                                          : owner.executable;
    return AppIdentity{fallback, fallback, {}};
}

QStringList AppIdentity::applicationFolders()
{
    QStringList folders;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(data + QStringLiteral("/applications"));
    return folders;
}

} // namespace Platform
