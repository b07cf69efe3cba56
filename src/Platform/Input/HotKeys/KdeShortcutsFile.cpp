#include "Platform/Input/HotKeys/KdeShortcutsFile.h"

namespace Platform {

namespace {

// The first field of a KConfig list: up to the first comma that no
// backslash escapes, with "\," read as a comma.
QString firstKdeField(QStringView value)
{
    QString field;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\' && i + 1 < value.size()) {
            const QChar next = value.at(++i);
            field += next == u't' ? QChar(u'\t') : next;
        } else if (c == u',') {
            break;
        } else {
            field += c;
        }
    }
    return field;
}

} // namespace

QStringList KdeShortcutsFile::accelerators(const QByteArray& text)
{
    QStringList found;
    const QByteArray bounded = text.left(longestFile);
    for (const QByteArray& rawLine : bounded.split('\n')) {
        if (rawLine.size() > longestLine)
            continue;
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u'['))
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals <= 0 || line.left(equals).trimmed() == QLatin1String("_k_friendly_name"))
            continue;
        for (const QString& shortcut : firstKdeField(QStringView(line).mid(equals + 1)).split(u'\t')) {
            const QString trimmed = shortcut.trimmed();
            if (trimmed.isEmpty() || trimmed == QLatin1String("none"))
                continue;
            found.append(trimmed);
            if (found.size() >= mostShortcuts)
                return found;
        }
    }
    return found;
}

} // namespace Platform
