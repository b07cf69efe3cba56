#pragma once

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace Shell {

// Whether this copy of the program could update itself, and the one place
// the status menu, the hub and the settings ask. On Linux the package
// manager updates the program with the rest of the system, so no copy ever
// downloads or runs an update of its own: the updater reports that, and a
// manual check does nothing.
class SelfUpdater {
public:
    // `ready`: updating could work; `unsignedBuild` ("unsigned"): no https
    // feed address or no usable signing key; `notBundled`: not running from
    // an application bundle.
    enum class Availability { ready, unsignedBuild, notBundled };

    // The information entries read: the feed address, the base64 text of the
    // 32-byte key that updates are signed with, the version and the build.
    static const QString feedKey;
    static const QString signingKeyKey;
    static const QString versionKey;
    static const QString buildKey;

    static Availability availability(const QVariantMap& info, bool isBundle);
    static QString rawValue(Availability availability);
    // The short version, a space and the build in parentheses; "dev" and "?"
    // stand in for missing ones.
    static QString version(const QVariantMap& info);

    // What the person is told where updates would be offered.
    static QString notice();

    // This program, as it runs: `info` its information entries (empty where
    // it has none), `isBundle` whether it runs from an application bundle.
    SelfUpdater(QVariantMap info, bool isBundle);

    QString currentVersion() const { return version(m_info); }
    // The status menu's "Check for Updates…" shows only when this is true.
    bool isReady() const { return m_availability == Availability::ready; }
    bool canCheck() const { return false; }
    std::optional<QDateTime> lastChecked() const { return std::nullopt; }
    bool hasStarted() const { return m_started; }

    // Once, from the launch sequence; later calls do nothing.
    void start();
    // A check the person asked for; there is nothing to ask here.
    void checkForUpdates();

private:
    QVariantMap m_info;
    Availability m_availability;
    bool m_started = false;
};

} // namespace Shell
