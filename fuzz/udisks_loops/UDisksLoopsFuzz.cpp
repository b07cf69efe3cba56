#include "BusValues.h"
#include "FuzzTarget.h"

#include "Platform/Storage/UDisksDiskImages.h"

// udisks2's managed objects as far as loop devices go: groups named
// "object|interface"; a MountPoints list of texts stands for its byte strings.
TESSARY_FUZZ_TARGET(UDisksLoops)
{
    Platform::Linux::UDisksDiskImages::Objects objects;
    const QMap<QString, QVariantMap> groups = busGroups(fuzzBytes(data, size));
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        const QString object = group.key().section(u'|', 0, 0);
        QVariantMap properties = group.value();
        if (properties.value(QStringLiteral("MountPoints")).typeId() == QMetaType::QStringList) {
            QList<QByteArray> points;
            for (const QString& point : properties.value(QStringLiteral("MountPoints")).toStringList())
                points.append(point.toUtf8() + '\0');
            properties.insert(QStringLiteral("MountPoints"), QVariant::fromValue(points));
        }
        objects[object].insert(group.key().section(u'|', 1), properties);
    }
    for (const Platform::LoopDevice& loop : Platform::Linux::UDisksDiskImages::loopsOf(objects))
        if (loop.backingFile.isEmpty() || loop.object.isEmpty())
            __builtin_trap();
    return 0;
}
