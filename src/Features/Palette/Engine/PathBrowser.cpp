#include "Features/Palette/Engine/PathBrowser.h"

#include "Core/FileSearch/NaturalOrder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace Features::Palette {

std::optional<PathBrowser::Parsed> PathBrowser::parse(const QString& text, const QString& home)
{
    const bool tilde = text.startsWith(QLatin1Char('~'));
    if (!tilde && !text.startsWith(QLatin1Char('/')))
        return std::nullopt;
    // "~x" would read as a sibling of the home folder, which is no one's path.
    if (tilde && text.size() > 1 && text.at(1) != QLatin1Char('/'))
        return std::nullopt;
    if (text == QLatin1String("~"))
        return Parsed{home, QString(), QStringLiteral("~/")};
    const QString expanded = tilde ? home + text.mid(1) : text;
    const qsizetype slash = expanded.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return std::nullopt; // a home folder that is not absolute
    const qsizetype typedSlash = text.lastIndexOf(QLatin1Char('/'));
    return Parsed{expanded.left(slash + 1), expanded.mid(slash + 1), text.left(typedSlash + 1)};
}

QList<PathBrowser::Entry> PathBrowser::entries(const QString& text, const QString& home)
{
    const auto parsed = parse(text, home);
    if (!parsed)
        return {};
    const QFileInfo folderInfo(parsed->folder);
    if (!folderInfo.isDir() || !folderInfo.isReadable())
        return {};
    const bool showsHidden = parsed->prefix.startsWith(QLatin1Char('.'));
    QDir::Filters filters = QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System;
    if (showsHidden)
        filters |= QDir::Hidden;
    const QString prefix = parsed->prefix.toLower();
    QFileInfoList kept;
    for (const QFileInfo& item : QDir(parsed->folder).entryInfoList(filters, QDir::NoSort)) {
        if (item.fileName().toLower().startsWith(prefix))
            kept.append(item);
    }
    const QCollator order = Core::NaturalOrder::collator(true);
    std::stable_sort(kept.begin(), kept.end(), [&order](const QFileInfo& a, const QFileInfo& b) {
        return order.compare(a.fileName(), b.fileName()) < 0;
    });
    QString typedFolder = parsed->typedFolder;
    if (!typedFolder.endsWith(QLatin1Char('/')))
        typedFolder += QLatin1Char('/');
    QList<Entry> result;
    for (const QFileInfo& item : kept.mid(0, entryLimit)) {
        const bool directory = item.isDir();
        result.append({item.absoluteFilePath(), directory,
                       typedFolder + item.fileName() + (directory ? QStringLiteral("/") : QString())});
    }
    return result;
}

} // namespace Features::Palette
