#include "Platform/Storage/UdevDeviceData.h"

#include <QList>

namespace Platform {

UdevDeviceData UdevDeviceData::parse(const QByteArray& data)
{
    UdevDeviceData device;
    for (const QByteArray& line : data.split('\n')) {
        if (!line.startsWith("E:"))
            continue;
        const qsizetype equals = line.indexOf('=');
        if (equals <= 2)
            continue;
        device.m_properties.insert(QString::fromUtf8(line.mid(2, equals - 2)), QString::fromUtf8(line.mid(equals + 1)));
    }
    return device;
}

QString UdevDeviceData::label() const
{
    const QString encoded = property(QStringLiteral("ID_FS_LABEL_ENC"));
    return encoded.isEmpty() ? property(QStringLiteral("ID_FS_LABEL")) : decoded(encoded);
}

QString UdevDeviceData::decoded(const QString& encoded)
{
    QByteArray bytes;
    const QByteArray text = encoded.toUtf8();
    for (qsizetype index = 0; index < text.size(); ++index) {
        if (text.at(index) == '\\' && index + 3 < text.size() && text.at(index + 1) == 'x') {
            bool ok = false;
            const int value = text.mid(index + 2, 2).toInt(&ok, 16);
            if (ok) {
                bytes.append(char(value));
                index += 3;
                continue;
            }
        }
        bytes.append(text.at(index));
    }
    return QString::fromUtf8(bytes);
}

} // namespace Platform
