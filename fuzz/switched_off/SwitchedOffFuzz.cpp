#include "FuzzTarget.h"

#include "Features/SettingsTransfer/SettingsArchive.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// An imported tunnel or rule list, switched off before it is written.
TESSARY_FUZZ_TARGET(SwitchedOff)
{
    using Features::SettingsTransfer::SettingsArchive;
    const auto rewritten = SettingsArchive::switchedOff(fuzzBytes(data, size), QStringLiteral("tunnels.json"));
    if (!rewritten)
        return 0;
    // Whatever is accepted arrives with every record switched off.
    const QJsonDocument document = QJsonDocument::fromJson(*rewritten);
    if (!document.isArray())
        __builtin_trap();
    for (const QJsonValue& record : document.array())
        if (record.toObject().value(QStringLiteral("startsAtLaunch")) != QJsonValue(false))
            __builtin_trap();
    return 0;
}
