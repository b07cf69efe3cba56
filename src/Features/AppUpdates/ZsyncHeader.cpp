#include "Features/AppUpdates/ZsyncHeader.h"

#include <QRegularExpression>

namespace Features::AppUpdates {

std::optional<ZsyncHeader> ZsyncHeader::parse(const QByteArray& bytes)
{
    ZsyncHeader header;
    bool isZsync = false;
    qsizetype at = 0;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        QByteArray line = bytes.mid(at, end - at);
        at = end + 1;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            break; // the block data follows
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray key = line.left(colon);
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (key == "zsync")
            isZsync = true;
        else if (key == "Filename")
            header.filename = QString::fromUtf8(value);
        else if (key == "URL")
            header.url = QString::fromUtf8(value);
        else if (key == "SHA-1")
            header.sha1 = value.toLower();
        else if (key == "Length") {
            bool ok = false;
            const qint64 length = value.toLongLong(&ok);
            if (ok && length >= 0)
                header.length = length;
        }
    }
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{40}$"));
    if (!isZsync || !hex.match(QString::fromLatin1(header.sha1)).hasMatch())
        return std::nullopt;
    return header;
}

QString ZsyncHeader::versionIn(const QString& filename)
{
    // A run of digits and dots that begins with a digit, after a separator.
    static const QRegularExpression version(QStringLiteral("(?:^|[-_ ]v?)(\\d+(?:\\.\\d+)+(?:[-+~.]?[A-Za-z0-9]+)*?)(?=[-_ .](?:x86_64|amd64|aarch64|arm64|i686|armhf|AppImage)|\\.AppImage$|$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = version.match(filename);
    return match.hasMatch() ? match.captured(1) : filename;
}

} // namespace Features::AppUpdates
