#include "Features/Sound/AudioPaletteRows.h"

#include "Shell/Controls/Control.h"

namespace Features::Sound {

QList<Shell::Action> AudioPaletteRows::rows(const State& state, const Runs& runs)
{
    const QString sound = QStringLiteral("Sound");
    QList<Shell::Action> rows;

    if (state.microphone) {
        const bool muted = state.microphone->isMuted.value_or(false);
        Shell::ActionFields row{
            .id = QStringLiteral("audio.input.mute"),
            .title = muted ? QStringLiteral("Unmute the microphone") : QStringLiteral("Mute the microphone"),
            .symbol = muted ? QStringLiteral("mic.slash.fill") : QStringLiteral("mic.fill"),
            .group = sound,
            .run = [run = runs.toggleMicrophone, uid = state.microphone->uid] {
                if (run)
                    run(uid);
            },
            .keywords = {QStringLiteral("mic"), QStringLiteral("input"), QStringLiteral("silence"), QStringLiteral("call"),
                         QStringLiteral("meeting")},
        };
        if (!state.microphone->isMuted)
            row.requirement = QStringLiteral("This microphone has no mute control");
        rows.append(row);
    }

    for (const Platform::AudioOutputDevice& device : state.outputs) {
        Shell::ActionFields row{
            .id = QStringLiteral("audio.output.") + device.uid,
            .title = QStringLiteral("Switch sound output to ") + device.name,
            .symbol = QStringLiteral("hifispeaker"),
            .group = sound,
            .run = [run = runs.switchOutput, uid = device.uid] {
                if (run)
                    run(uid);
            },
            .subtitle = QStringLiteral("Sound output"),
            .keywords = {QStringLiteral("speakers"), QStringLiteral("headphones"), QStringLiteral("airpods"),
                         QStringLiteral("audio"), QStringLiteral("play through")},
        };
        if (state.defaultOutput && *state.defaultOutput == device.id)
            row.requirement = QStringLiteral("Already in use");
        rows.append(row);
    }

    Shell::ActionFields cycle{
        .id = QStringLiteral("audio.output.cycle"),
        .title = QStringLiteral("Cycle to the next sound output"),
        .symbol = QStringLiteral("arrow.triangle.2.circlepath"),
        .group = sound,
        .run = [run = runs.cycle] {
            if (run)
                run();
        },
        .keywords = {QStringLiteral("speakers"), QStringLiteral("headphones"), QStringLiteral("switch"),
                     QStringLiteral("next")},
        .supersedes = {Shell::Control::paletteRowID(QStringLiteral("sound.cycleOutput"))},
    };
    // No device and no default output: no sound server answered.
    if (state.outputs.isEmpty() && !state.defaultOutput)
        cycle.requirement = QStringLiteral("No sound server answers");
    else if (state.outputs.isEmpty())
        cycle.requirement = QStringLiteral("No output device");
    else if (state.outputs.size() < 2)
        cycle.requirement = QStringLiteral("Only one output device");
    rows.append(cycle);
    return rows;
}

} // namespace Features::Sound
