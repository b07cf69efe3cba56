#include "Features/Sound/AlertSoundRows.h"

namespace Features::Sound {

QList<Shell::Action> AlertSoundRows::rows(const QList<Platform::SoundDevice>& outputs,
                                          const std::optional<QString>& currentUid,
                                          std::function<void(const Platform::SoundDevice&)> select)
{
    QList<Shell::Action> rows;
    for (const Platform::SoundDevice& device : outputs) {
        if (device.uid.isEmpty())
            continue;
        const bool inUse = currentUid && *currentUid == device.uid;
        rows.append(Shell::Action({
            .id = QStringLiteral("audio.systemOutput.") + device.uid,
            .title = QStringLiteral("Play system sounds through ") + device.name,
            .symbol = QStringLiteral("bell"),
            .group = QStringLiteral("Sound"),
            .run = [select, device] {
                if (select)
                    select(device);
            },
            .subtitle = QStringLiteral("Alerts and sound effects"),
            .keywords = {"system sounds", "alerts", "sound effects", "beep", "notification sound", "output"},
            .requirement = inUse ? std::optional(QStringLiteral("Already in use")) : std::nullopt,
        }));
    }
    return rows;
}

} // namespace Features::Sound
