#include "Platform/Displays/LogindPanelBacklight.h"

#include "Base/Files/SmallFile.h"

#include <QDBusMessage>
#include <QDir>

#include <algorithm>
#include <cmath>

namespace Platform::Linux {

namespace {

std::optional<int> backlightNumber(const QString& path)
{
    bool ok = false;
    const int value = Base::SmallFile::read(path, 64).value_or(QByteArray()).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int backlightTypeRank(const QString& folder)
{
    const QByteArray type = Base::SmallFile::read(folder + QStringLiteral("/type"), 64).value_or(QByteArray()).trimmed();
    if (type == "firmware")
        return 0;
    if (type == "platform")
        return 1;
    return 2;
}

} // namespace

LogindPanelBacklight::LogindPanelBacklight()
    : LogindPanelBacklight(QStringLiteral("/sys/class/backlight"), QDBusConnection::systemBus())
{
}

LogindPanelBacklight::LogindPanelBacklight(QString sysfsRoot, QDBusConnection bus)
    : m_root(std::move(sysfsRoot))
    , m_bus(std::move(bus))
{
}

std::optional<LogindPanelBacklight::Device> LogindPanelBacklight::device() const
{
    QStringList names = QDir(m_root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    std::stable_sort(names.begin(), names.end(), [this](const QString& a, const QString& b) {
        return backlightTypeRank(m_root + u'/' + a) < backlightTypeRank(m_root + u'/' + b);
    });
    for (const QString& name : names) {
        const QString folder = m_root + u'/' + name;
        const std::optional<int> maximum = backlightNumber(folder + QStringLiteral("/max_brightness"));
        if (maximum && *maximum > 0)
            return Device{name, folder, *maximum};
    }
    return std::nullopt;
}

std::optional<double> LogindPanelBacklight::level()
{
    const std::optional<Device> found = device();
    if (!found)
        return std::nullopt;
    const std::optional<int> current = backlightNumber(found->folder + QStringLiteral("/brightness"));
    if (!current || *current < 0)
        return std::nullopt;
    return std::min(1.0, double(*current) / found->maximum);
}

bool LogindPanelBacklight::setLevel(double level)
{
    const std::optional<Device> found = device();
    if (!found || !m_bus.isConnected())
        return false;
    const auto value = uint32_t(std::lround(std::clamp(level, 0.0, 1.0) * found->maximum));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
        QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("SetBrightness"));
    call << QStringLiteral("backlight") << found->name << value;
    // Not waited for: the level is read back from sysfs at the next tick.
    return m_bus.send(call);
}

} // namespace Platform::Linux
