#include "Core/Applications/DesktopEntryKeys.h"

#include <QFile>

namespace Core {

namespace {

QString* uninstallerKeyField(DesktopEntryKeys& keys, QByteArrayView key)
{
    if (key == "Name")
        return &keys.name;
    if (key == "Exec")
        return &keys.exec;
    if (key == "StartupWMClass")
        return &keys.windowClass;
    if (key == "Icon")
        return &keys.icon;
    if (key == "X-AppImage-Version")
        return &keys.version;
    if (key == "Comment")
        return &keys.comment;
    if (key == "Categories")
        return &keys.categories;
    if (key == "MimeType")
        return &keys.mimeType;
    return nullptr;
}

} // namespace

DesktopEntryKeys DesktopEntryKeys::parse(QByteArrayView bytes)
{
    DesktopEntryKeys keys;
    bool inMainGroup = false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        const QByteArrayView line = bytes.sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.startsWith('[')) {
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (!inMainGroup || equals <= 0)
            continue;
        QString* field = uninstallerKeyField(keys, line.first(equals).trimmed());
        if (field && field->isEmpty())
            *field = QString::fromUtf8(line.sliced(equals + 1).trimmed());
    }
    return keys;
}

DesktopEntryKeys DesktopEntryKeys::read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxBytes)
        return {};
    return parse(file.read(maxBytes));
}

} // namespace Core
