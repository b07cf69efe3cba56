#include "Features/Environment/Toolchain.h"

#include "Base/Process/Subprocess.h"
#include "Base/Text/TextLines.h"
#include "Base/Threads/ParallelEach.h"

#include <QFileInfo>

#include <algorithm>

namespace Features::Environment {

namespace {

constexpr double toolVersionTimeout = 4;

Tool toolRow(const char* id, const char* name, const char* command, const char* argument)
{
    return {QString::fromLatin1(id), QString::fromLatin1(name), QString::fromLatin1(command),
            {QString::fromLatin1(argument)}};
}

QString firstLineWithDigit(const QString& text)
{
    for (const QString& line : Base::TextLines::nonEmpty(text)) {
        if (std::any_of(line.cbegin(), line.cend(), [](QChar character) { return character.isDigit(); }))
            return line;
    }
    return text;
}

std::optional<QString> acceptedVersion(QString candidate)
{
    while (candidate.endsWith(u'.'))
        candidate.chop(1);
    if (candidate.contains(u'.') && candidate.front().isNumber())
        return candidate;
    return std::nullopt;
}

} // namespace

const QList<Tool>& Toolchain::tools()
{
    static const QList<Tool> table = {
        toolRow("node", "Node", "node", "--version"),      toolRow("npm", "npm", "npm", "--version"),
        toolRow("pnpm", "pnpm", "pnpm", "--version"),      toolRow("yarn", "Yarn", "yarn", "--version"),
        toolRow("bun", "Bun", "bun", "--version"),         toolRow("deno", "Deno", "deno", "--version"),
        toolRow("python", "Python", "python3", "--version"), toolRow("ruby", "Ruby", "ruby", "--version"),
        toolRow("go", "Go", "go", "version"),              toolRow("rust", "Rust", "rustc", "--version"),
        toolRow("cargo", "Cargo", "cargo", "--version"),   toolRow("java", "Java", "java", "-version"),
        toolRow("swift", "Swift", "swift", "--version"),   toolRow("docker", "Docker", "docker", "--version"),
        toolRow("git", "Git", "git", "--version"),
    };
    return table;
}

std::optional<QString> Toolchain::locate(const QString& command, QStringView path)
{
    for (QStringView folder : path.split(u':')) {
        if (!folder.startsWith(u'/'))
            continue;
        const QString candidate = folder.toString() + u'/' + command;
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    return std::nullopt;
}

std::optional<QString> Toolchain::parseVersion(QStringView text)
{
    const QString line = firstLineWithDigit(text.toString());
    QStringView kept = line;
    const qsizetype swift = kept.indexOf(u"Swift version", 0, Qt::CaseInsensitive);
    if (swift >= 0)
        kept = kept.sliced(swift + qsizetype(std::char_traits<char16_t>::length(u"Swift version")));

    QString candidate;
    for (QChar character : kept) {
        if (character.isNumber()) {
            candidate += character;
            continue;
        }
        if (character == u'.' && !candidate.isEmpty() && !candidate.endsWith(u'.')) {
            candidate += character;
            continue;
        }
        if (auto version = acceptedVersion(candidate))
            return version;
        candidate.clear();
    }
    return acceptedVersion(candidate);
}

ToolVersion Toolchain::readTool(const Tool& tool, const QString& path)
{
    ToolVersion result{tool, std::nullopt, locate(tool.command, path), std::nullopt};
    if (!result.path)
        return result;
    const auto output = Base::Subprocess::run(*result.path, tool.versionArguments, toolVersionTimeout,
                                              Base::Subprocess::Environment{{QStringLiteral("PATH"), path}});
    if (!output)
        return result;
    const QString said = output->standardOut.isEmpty() ? output->standardError : output->standardOut;
    result.raw = said.trimmed();
    result.version = parseVersion(*result.raw);
    return result;
}

QList<ToolVersion> Toolchain::readTools(const QList<Tool>& tools, const QString& path, QThreadPool& pool)
{
    // Each index is written by one worker only, so the list needs no lock.
    QList<ToolVersion> results(tools.size());
    ToolVersion* rows = results.data();
    Base::ParallelEach::run(pool, tools.size(),
                            [&](qsizetype index) { rows[index] = readTool(tools[index], path); });
    return results;
}

QList<ToolVersion> Toolchain::readTools(const QString& path, QThreadPool& pool)
{
    return readTools(tools(), path, pool);
}

} // namespace Features::Environment
