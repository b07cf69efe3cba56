#include "Platform/Devices/UPowerKeyboardBacklight.h"

#include "Base/Files/SmallFile.h"
#include "Platform/ServiceSilence.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace Platform::Linux {

namespace {

const QString upowerService = QStringLiteral("org.freedesktop.UPower");
const QString upowerLightPath = QStringLiteral("/org/freedesktop/UPower/KbdBacklight");
const QString upowerLightInterface = QStringLiteral("org.freedesktop.UPower.KbdBacklight");
constexpr int upowerTimeoutMs = 1000;

std::optional<int> keyboardLightNumber(const QString& path)
{
    bool ok = false;
    const int value = Base::SmallFile::read(path, 64).value_or(QByteArray()).trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

const QString upowerUnanswered = ServiceSilence::sentence(QStringLiteral("The power service (UPower)"));

Base::Result<std::optional<int>> upowerInteger(const QDBusConnection& bus, const QString& method)
{
    const QDBusMessage reply = bus.call(
        QDBusMessage::createMethodCall(upowerService, upowerLightPath, upowerLightInterface, method), QDBus::Block,
        upowerTimeoutMs);
    if (reply.type() == QDBusMessage::ErrorMessage && ServiceSilence::isSilence(QDBusError(reply)))
        return Base::failure(upowerUnanswered);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::optional<int>();
    bool ok = false;
    const int value = reply.arguments().first().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

UPowerKeyboardBacklight::UPowerKeyboardBacklight()
    : UPowerKeyboardBacklight(QDBusConnection::systemBus(), QStringLiteral("/sys/class/leds"))
{
}

UPowerKeyboardBacklight::UPowerKeyboardBacklight(QDBusConnection systemBus, QString ledsRoot)
    : m_bus(std::move(systemBus))
    , m_ledsRoot(std::move(ledsRoot))
{
}

Base::Result<std::optional<int>> UPowerKeyboardBacklight::upowerMaximum()
{
    if (!m_bus.isConnected())
        return std::optional<int>();
    Base::Result<std::optional<int>> maximum = upowerInteger(m_bus, QStringLiteral("GetMaxBrightness"));
    if (maximum && !(*maximum && **maximum > 0))
        return std::optional<int>();
    return maximum;
}

std::optional<UPowerKeyboardBacklight::Led> UPowerKeyboardBacklight::led() const
{
    const QStringList names =
        QDir(m_ledsRoot).entryList({QStringLiteral("*::kbd_backlight")}, QDir::Dirs | QDir::System, QDir::Name);
    std::optional<Led> chosen;
    bool chosenIsUsb = true;
    for (const QString& name : names) {
        const QString folder = m_ledsRoot + u'/' + name;
        const std::optional<int> maximum = keyboardLightNumber(folder + QStringLiteral("/max_brightness"));
        if (!maximum || *maximum <= 0)
            continue;
        const bool isUsb = QFileInfo(folder).canonicalFilePath().contains(QStringLiteral("/usb"));
        if (!chosen || (chosenIsUsb && !isUsb)) {
            chosen = Led{name, folder, *maximum};
            chosenIsUsb = isUsb;
        }
    }
    return chosen;
}

Base::Result<std::optional<double>> UPowerKeyboardBacklight::level()
{
    const Base::Result<std::optional<int>> maximum = upowerMaximum();
    if (!maximum)
        return Base::failure(maximum.error());
    if (*maximum) {
        const Base::Result<std::optional<int>> current = upowerInteger(m_bus, QStringLiteral("GetBrightness"));
        if (!current)
            return Base::failure(current.error());
        if (*current && **current >= 0)
            return std::optional<double>(std::min(1.0, double(**current) / **maximum));
        return std::optional<double>();
    }
    const std::optional<Led> found = led();
    if (!found)
        return std::optional<double>();
    const std::optional<int> current = keyboardLightNumber(found->folder + QStringLiteral("/brightness"));
    if (!current || *current < 0)
        return std::optional<double>();
    return std::optional<double>(std::min(1.0, double(*current) / found->maximum));
}

bool UPowerKeyboardBacklight::setLevel(double level)
{
    const double clamped = std::clamp(level, 0.0, 1.0);
    const Base::Result<std::optional<int>> maximum = upowerMaximum();
    if (!maximum)
        return false;
    if (*maximum) {
        QDBusMessage call =
            QDBusMessage::createMethodCall(upowerService, upowerLightPath, upowerLightInterface, QStringLiteral("SetBrightness"));
        call << int(std::lround(clamped * **maximum));
        return m_bus.send(call);
    }
    const std::optional<Led> found = led();
    if (!found || !m_bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1/session/auto"),
        QStringLiteral("org.freedesktop.login1.Session"), QStringLiteral("SetBrightness"));
    call << QStringLiteral("leds") << found->name << uint32_t(std::lround(clamped * found->maximum));
    return m_bus.send(call);
}

} // namespace Platform::Linux
