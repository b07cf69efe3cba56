#include "Platform/Input/Evdev/InputDeviceAccess.h"

#include <QDir>
#include <QStringList>

#include <unistd.h>

namespace Platform::Linux {

bool InputDeviceAccess::granted(const QByteArray& inputFolder, const QByteArray& uinputNode)
{
    if (::access(uinputNode.constData(), W_OK) != 0)
        return false;
    const QStringList nodes
        = QDir(QString::fromLocal8Bit(inputFolder)).entryList({QStringLiteral("event*")}, QDir::System | QDir::Files);
    for (const QString& node : nodes)
        if (::access((inputFolder + '/' + node.toLocal8Bit()).constData(), R_OK) == 0)
            return true;
    return false;
}

} // namespace Platform::Linux
