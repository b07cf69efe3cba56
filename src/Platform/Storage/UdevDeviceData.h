#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

namespace Platform {

// The properties udev keeps for a device in /run/udev/data/b<major>:<minor>
// ("E:ID_BUS=usb" lines).
class UdevDeviceData {
public:
    static UdevDeviceData parse(const QByteArray& data);

    QString property(const QString& key) const { return m_properties.value(key); }
    // The file system's label as the person wrote it, or empty.
    QString label() const;

    // Text udev encoded for links and *_ENC properties ("My\x20Disk").
    static QString decoded(const QString& encoded);

private:
    QHash<QString, QString> m_properties;
};

} // namespace Platform
