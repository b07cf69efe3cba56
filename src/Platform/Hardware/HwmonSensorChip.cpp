#include "Platform/Hardware/HwmonSensorChip.h"

#include "Platform/Hardware/SysfsFile.h"

#include <QDir>
#include <QHash>
#include <QFile>
#include <QRegularExpression>
#include <QtEndian>

#include <algorithm>

namespace Platform::Linux {

namespace {

enum class Kind { Temperature, Voltage, Power, Fan };

// Which driver's sensors stand for which key. A chip name ending in "*"
// matches every name that begins with the rest. In a key, "##" is the
// sensor's number among those of the same key in two digits and "#" in one;
// a key without either takes the first such sensor only.
struct KeyRow {
    const char* chip;
    Kind kind;
    const char* key;
};
constexpr KeyRow keyTable[] = {
    {"coretemp", Kind::Temperature, "Tp##"},
    {"k10temp", Kind::Temperature, "Tp##"},
    {"zenpower", Kind::Temperature, "Tp##"},
    {"cpu_thermal", Kind::Temperature, "Tp##"},
    {"amdgpu", Kind::Temperature, "Tg##"},
    {"radeon", Kind::Temperature, "Tg##"},
    {"nouveau", Kind::Temperature, "Tg##"},
    {"nvme", Kind::Temperature, "TH##"},
    {"drivetemp", Kind::Temperature, "TH##"},
    {"acpitz", Kind::Temperature, "Ts##"},
    {"BAT*", Kind::Temperature, "TB#T"},
    {"BAT*", Kind::Voltage, "VP#R"},
    {"power_meter", Kind::Power, "PSTR"},
    {"*", Kind::Fan, "F#Ac"},
};

// A fan's speed limits share the number of its current-speed key.
constexpr std::pair<const char*, const char*> fanLimits[] = {{"_min", "F#Mn"}, {"_max", "F#Mx"}};

struct Sensor {
    Kind kind;
    int index;
    QString file;
};

// hwmon's units (millidegrees, millivolts, microwatts, rpm) to ours.
double scaleOf(Kind kind)
{
    switch (kind) {
    case Kind::Temperature:
    case Kind::Voltage: return 1e-3;
    case Kind::Power: return 1e-6;
    case Kind::Fan: return 1;
    }
    return 1;
}

bool chipMatches(const QString& chip, const char* pattern)
{
    const QString wanted = QString::fromLatin1(pattern);
    return wanted.endsWith(u'*') ? chip.startsWith(wanted.chopped(1)) : chip == wanted;
}

const KeyRow* rowFor(const QString& chip, Kind kind)
{
    for (const KeyRow& row : keyTable) {
        if (row.kind == kind && chipMatches(chip, row.chip))
            return &row;
    }
    return nullptr;
}

std::optional<QString> keyName(const char* pattern, int number)
{
    QString key = QString::fromLatin1(pattern);
    if (key.contains(QStringLiteral("##")))
        return number < 100 ? std::optional(key.replace(QStringLiteral("##"), QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')))) : std::nullopt;
    if (key.contains(u'#'))
        return number < 10 ? std::optional(key.replace(u'#', QString::number(number))) : std::nullopt;
    return number == 0 ? std::optional(key) : std::nullopt;
}

// The chip's readable inputs, by kind and then by number. A power meter
// that has no instant reading gives its average.
QList<Sensor> sensorsIn(const QString& folder)
{
    static const QRegularExpression attribute(QStringLiteral("^(temp|in|power|fan)(\\d+)_(input|average)$"));
    static const QHash<QString, Kind> kinds{{QStringLiteral("temp"), Kind::Temperature}, {QStringLiteral("in"), Kind::Voltage},
                                            {QStringLiteral("power"), Kind::Power}, {QStringLiteral("fan"), Kind::Fan}};
    QList<Sensor> sensors;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System)) {
        const QRegularExpressionMatch match = attribute.match(name);
        if (!match.hasMatch())
            continue;
        const QString type = match.captured(1);
        if (match.captured(3) == u"average" && (type != u"power" || QFile::exists(folder + u'/' + type + match.captured(2) + QStringLiteral("_input"))))
            continue;
        if (SysfsFile::integer(folder + u'/' + name))
            sensors.append({kinds.value(type), match.captured(2).toInt(), folder + u'/' + name});
    }
    std::sort(sensors.begin(), sensors.end(), [](const Sensor& a, const Sensor& b) { return std::pair(a.kind, a.index) < std::pair(b.kind, b.index); });
    return sensors;
}

SensorKeyResponder::Key floatKey(const QString& name, const QString& file, double scale)
{
    return {name, QStringLiteral("flt "), 4, [file, scale]() -> std::optional<QByteArray> {
                const std::optional<qint64> raw = SysfsFile::integer(file);
                if (!raw)
                    return std::nullopt;
                QByteArray bytes(4, '\0');
                qToLittleEndian(float(double(*raw) * scale), bytes.data());
                return bytes;
            }};
}

QStringList chipFolders(const QString& root)
{
    static const QRegularExpression hwmonName(QStringLiteral("^hwmon(\\d+)$"));
    QStringList names = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot).filter(hwmonName);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.mid(5).toInt() < b.mid(5).toInt(); });
    for (QString& name : names)
        name.prepend(root + u'/');
    return names;
}

} // namespace

HwmonSensorChip::HwmonSensorChip(const QString& hwmonRoot)
    : m_responder(keysUnder(hwmonRoot))
{
}

QList<SensorKeyResponder::Key> HwmonSensorChip::keysUnder(const QString& hwmonRoot)
{
    QList<SensorKeyResponder::Key> keys;
    QHash<QString, int> used; // sensors numbered so far, by key pattern
    int fans = 0;
    for (const QString& folder : chipFolders(hwmonRoot)) {
        const std::optional<QString> chip = SysfsFile::text(folder + QStringLiteral("/name"));
        if (!chip)
            continue;
        for (const Sensor& sensor : sensorsIn(folder)) {
            const KeyRow* row = rowFor(*chip, sensor.kind);
            const QString pattern = row ? QString::fromLatin1(row->key) : QString();
            const std::optional<QString> name = row ? keyName(row->key, used.value(pattern)) : std::nullopt;
            if (!name)
                continue;
            const int number = used[pattern]++;
            keys.append(floatKey(*name, sensor.file, scaleOf(sensor.kind)));
            if (sensor.kind != Kind::Fan)
                continue;
            ++fans;
            for (const auto& [suffix, limitPattern] : fanLimits) {
                const QString file = folder + QStringLiteral("/fan%1%2").arg(sensor.index).arg(QLatin1String(suffix));
                if (SysfsFile::integer(file))
                    keys.append(floatKey(*keyName(limitPattern, number), file, 1));
            }
        }
    }
    if (fans > 0)
        keys.append({QStringLiteral("FNum"), QStringLiteral("ui8 "), 1, [fans] { return std::optional(QByteArray(1, char(fans))); }});
    return keys;
}

bool HwmonSensorChip::isPresent()
{
    return m_responder.keyCount() > 1;
}

int HwmonSensorChip::open()
{
    return 0;
}

std::optional<QByteArray> HwmonSensorChip::call(const QByteArray& request)
{
    return m_responder.respond(request);
}

} // namespace Platform::Linux
