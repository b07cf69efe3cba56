#include "Platform/Devices/SysfsPowerSupplies.h"

#include "Platform/Hardware/SysfsFile.h"

#include <QDir>

namespace Platform::Linux {

SysfsPowerSupplies::SysfsPowerSupplies(QString root)
    : m_root(std::move(root))
{
}

QList<PowerSupply> SysfsPowerSupplies::supplies() const
{
    QList<PowerSupply> result;
    const QDir folder(m_root);
    // The entries are links to the devices' folders.
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        if (const auto uevent = SysfsFile::read(folder.filePath(name) + QStringLiteral("/uevent")))
            result.append(PowerSupply::fromUevent(name, *uevent));
    }
    return result;
}

} // namespace Platform::Linux
