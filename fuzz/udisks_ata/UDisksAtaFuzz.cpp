#include "FuzzTarget.h"

#include "Platform/Hardware/UDisksAtaReport.h"

#include <QList>
#include <QVariantMap>

namespace {

// One property a line, "Name=T:value", T being the D-Bus type the daemon
// gives it (b, t, x, d, s), so that every input is a map of typed values as
// the bus hands them over.
QVariantMap udisksFuzzProperties(const QByteArray& text)
{
    QVariantMap properties;
    for (const QByteArray& line : text.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals < 1 || line.size() < equals + 3 || line.at(equals + 2) != ':')
            continue;
        const QString name = QString::fromUtf8(line.left(equals));
        const QByteArray value = line.mid(equals + 3);
        switch (line.at(equals + 1)) {
        case 'b': properties.insert(name, value == "true"); break;
        case 't': properties.insert(name, value.toULongLong()); break;
        case 'x': properties.insert(name, value.toLongLong()); break;
        case 'd': properties.insert(name, value.toDouble()); break;
        case 's': properties.insert(name, QString::fromUtf8(value)); break;
        default: break;
        }
    }
    return properties;
}

} // namespace

// What udisks2 says of a drive's SMART is what the drive's firmware claims.
TESSARY_FUZZ_TARGET(UDisksAta)
{
    (void)Platform::Linux::UDisksAtaReport::ata(udisksFuzzProperties(fuzzBytes(data, size)));
    return 0;
}
