#include "Features/Servers/SSHConfigImporter.h"

#include "Base/Files/RegularFile.h"
#include "Features/Servers/PortText.h"
#include "Features/Servers/SSHServer.h"
#include "Features/Servers/ServerText.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace Features::Servers {

namespace {

bool isConfigValueEdge(QChar character)
{
    return character == u'=' || character == u'\t' || character.category() == QChar::Separator_Space;
}

QString trimmedConfigValue(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isConfigValueEdge(text.at(start)))
        ++start;
    while (end > start && isConfigValueEdge(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// The words of a value as ssh splits them: blanks between, and blanks inside
// double or single quotes kept in the word; an unclosed quote gives none.
QStringList sshConfigWords(const QString& value)
{
    QStringList words;
    QString word;
    QChar quote;
    for (const QChar character : value) {
        if (!quote.isNull()) {
            if (character == quote)
                quote = QChar();
            else
                word += character;
        } else if (character == u'"' || character == u'\'') {
            quote = character;
        } else if (character == u' ' || character == u'\t') {
            if (!word.isEmpty())
                words.append(std::exchange(word, QString()));
        } else {
            word += character;
        }
    }
    if (!quote.isNull())
        return {};
    if (!word.isEmpty())
        words.append(word);
    return words;
}

// What is left to read of one import's bounds, and what they kept out.
struct SSHConfigReading {
    qsizetype bytesLeft = SSHConfigImporter::largestConfiguration;
    int includesLeft = SSHConfigImporter::mostIncludedFiles;
    int skippedFiles = 0;

    // The text of one file within what is left; none when there is no such
    // file or it was skipped (and counted).
    std::optional<QString> text(const QString& path)
    {
        const Base::Result<std::optional<QByteArray>> bytes = Base::RegularFile::read(path, bytesLeft);
        if (!bytes) {
            ++skippedFiles;
            return std::nullopt;
        }
        if (!*bytes)
            return std::nullopt;
        bytesLeft -= (*bytes)->size();
        return QString::fromUtf8(**bytes);
    }

    std::optional<QString> includedText(const QString& path)
    {
        if (includesLeft == 0) {
            ++skippedFiles;
            return std::nullopt;
        }
        --includesLeft;
        return text(path);
    }
};

QList<SSHServer> parseSSHConfigText(const QString& text, const std::optional<QString>& includesRelativeTo,
                             const QString& home, SSHConfigReading& reading)
{
    QList<SSHServer> result;
    std::optional<SSHServer> current;
    const auto finish = [&] {
        if (current && current->isUsable())
            result.append(std::move(*current));
        current.reset();
    };
    for (const QString& rawLine : ServerText::lines(text)) {
        const QString line = ServerText::trimmed(rawLine);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto split = std::find_if(line.begin(), line.end(),
                                        [](QChar c) { return c == u' ' || c == u'\t' || c == u'='; });
        if (split == line.end())
            continue;
        const qsizetype at = split - line.begin();
        const QString keyword = line.left(at).toLower();
        const QString written = trimmedConfigValue(line.mid(at));
        QString value = written;
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        if (value.isEmpty())
            continue;

        if (keyword == u"include" && includesRelativeTo) {
            finish();
            // One line may name several patterns; each is read in turn, under
            // the bounds the whole import shares.
            for (const QString& pattern : sshConfigWords(written)) {
                for (const QString& path : SSHConfigImporter::includedFiles(pattern, *includesRelativeTo, home)) {
                    if (const std::optional<QString> included = reading.includedText(path))
                        result.append(parseSSHConfigText(*included, std::nullopt, home, reading));
                }
            }
        } else if (keyword == u"match") {
            finish();
        } else if (keyword == u"host") {
            finish();
            const QStringList patterns = value.split(u' ', Qt::SkipEmptyParts);
            const bool plain = patterns.size() == 1 && !patterns.first().contains(u'*')
                               && !patterns.first().contains(u'?') && !patterns.first().contains(u'!');
            if (plain)
                current = SSHServer{.id = QUuid::createUuid(), .name = patterns.first(), .host = patterns.first()};
        } else if (!current) {
            continue;
        } else if (keyword == u"hostname") {
            current->host = value;
        } else if (keyword == u"user") {
            current->user = value;
        } else if (keyword == u"port") {
            current->port = PortText::strict(value);
        } else if (keyword == u"identityfile") {
            current->identityFile = value;
        } else if (keyword == u"proxyjump") {
            current->jumpHost = value;
        }
    }
    finish();
    return result;
}

} // namespace

SSHConfigImporter::Parsed SSHConfigImporter::read(const QString& path, const QString& home)
{
    SSHConfigReading reading;
    const std::optional<QString> text = reading.text(path);
    QList<SSHServer> servers;
    if (text)
        servers = parseSSHConfigText(*text, QFileInfo(path).path(), home, reading);
    return {std::move(servers), reading.skippedFiles};
}

SSHConfigImporter::Parsed SSHConfigImporter::parse(const QString& text,
                                                   const std::optional<QString>& includesRelativeTo,
                                                   const QString& home)
{
    SSHConfigReading reading;
    QList<SSHServer> servers = parseSSHConfigText(text, includesRelativeTo, home, reading);
    return {std::move(servers), reading.skippedFiles};
}

QStringList SSHConfigImporter::includedFiles(const QString& pattern, const QString& base, const QString& home)
{
    QString path;
    if (pattern.startsWith(u"~/"))
        path = home + pattern.mid(1);
    else if (pattern.startsWith(u'/'))
        path = pattern;
    else
        path = base + u'/' + pattern;

    const qsizetype slash = path.lastIndexOf(u'/');
    const QString folder = path.left(slash);
    const QString name = path.mid(slash + 1);
    const qsizetype star = name.indexOf(u'*');
    if (star < 0) {
        const QFileInfo info(path);
        return info.exists() && !info.isDir() ? QStringList{path} : QStringList{};
    }
    const QString prefix = name.left(star);
    const QString suffix = name.mid(star + 1);
    QStringList names;
    const QFileInfoList entries = QDir(folder.isEmpty() ? QStringLiteral("/") : folder)
                                      .entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& entry : entries) {
        const QString entryName = entry.fileName();
        if (entryName.startsWith(prefix) && entryName.endsWith(suffix))
            names.append(entryName);
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    QStringList paths;
    for (const QString& entryName : names)
        paths.append((folder.isEmpty() ? QString() : folder) + u'/' + entryName);
    return paths;
}

} // namespace Features::Servers
