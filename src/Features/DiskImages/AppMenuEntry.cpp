#include "Features/DiskImages/AppMenuEntry.h"

#include "Base/Files/AtomicFile.h"

#include <QDir>
#include <QRegularExpression>

namespace Features::DiskImages {

namespace {

constexpr qsizetype menuIconCap = 1024 * 1024;

bool menuPlainLine(const QString& value)
{
    return std::none_of(value.cbegin(), value.cend(), [](QChar each) { return each.category() == QChar::Other_Control; });
}

// A value as the format stores it: a backslash is written twice.
QString menuValue(QString value)
{
    return value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
}

} // namespace

bool AppMenuEntry::isUsableId(const QString& id)
{
    static const QRegularExpression usable(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9._-]*$"));
    return id.size() <= 200 && usable.match(id).hasMatch() && !id.contains(QStringLiteral(".."));
}

QString AppMenuEntry::fieldCode(const QString& exec)
{
    static const QRegularExpression code(QStringLiteral("%[fFuU]"));
    const QRegularExpressionMatch found = code.match(exec);
    return found.hasMatch() ? found.captured() : QString();
}

QString AppMenuEntry::quotedArgument(const QString& path)
{
    QString quoted;
    for (const QChar each : path) {
        if (each == u'"' || each == u'`' || each == u'$' || each == u'\\')
            quoted += QLatin1Char('\\');
        quoted += each;
    }
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray AppMenuEntry::text(const Core::DesktopEntryKeys& embedded, const QString& installedPath, const QString& iconPath)
{
    if (embedded.name.isEmpty() || !menuPlainLine(embedded.name) || !menuPlainLine(installedPath) || !menuPlainLine(iconPath))
        return {};
    QString exec = quotedArgument(installedPath);
    if (const QString code = fieldCode(embedded.exec); !code.isEmpty())
        exec += QLatin1Char(' ') + code;
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=") + embedded.name + QLatin1Char('\n');
    const std::pair<const char*, QString> copied[] = {
        {"Comment", embedded.comment},
        {"Categories", embedded.categories},
        {"MimeType", embedded.mimeType},
    };
    for (const auto& [key, value] : copied) {
        if (!value.isEmpty() && menuPlainLine(value))
            entry += QLatin1String(key) + QLatin1Char('=') + value + QLatin1Char('\n');
    }
    entry += QStringLiteral("Exec=") + menuValue(exec) + QLatin1Char('\n');
    entry += QStringLiteral("TryExec=") + menuValue(installedPath) + QLatin1Char('\n');
    if (!iconPath.isEmpty())
        entry += QStringLiteral("Icon=") + menuValue(iconPath) + QLatin1Char('\n');
    return entry.toUtf8();
}

Base::Result<AppMenuEntry::Written> AppMenuEntry::write(const QString& dataHome, const QString& id,
    const Core::DesktopEntryKeys& embedded, const QByteArray& icon, const QString& installedPath)
{
    if (!isUsableId(id))
        return Base::failure(QStringLiteral("The app's id cannot name a menu entry."));
    Written written;
    const bool isPng = icon.startsWith("\x89PNG\r\n\x1a\n");
    const bool isSvg = icon.trimmed().startsWith("<?xml") || icon.trimmed().startsWith("<svg");
    if ((isPng || isSvg) && icon.size() <= menuIconCap) {
        const QString icons = dataHome + QStringLiteral("/icons");
        const QString path = icons + QStringLiteral("/appimage-") + id + (isPng ? QStringLiteral(".png") : QStringLiteral(".svg"));
        if (QDir().mkpath(icons) && Base::AtomicFile::write(path, icon, 0644))
            written.icon = path;
    }
    const QByteArray entry = text(embedded, installedPath, written.icon);
    if (entry.isEmpty())
        return Base::failure(QStringLiteral("The app's own entry has no usable name."));
    const QString applications = dataHome + QStringLiteral("/applications");
    written.entry = applications + QStringLiteral("/appimage-") + id + QStringLiteral(".desktop");
    if (!QDir().mkpath(applications))
        return Base::failure(QStringLiteral("The menu entry could not be written."));
    if (const auto saved = Base::AtomicFile::write(written.entry, entry, 0644); !saved)
        return Base::failure(saved.error());
    return written;
}

} // namespace Features::DiskImages
