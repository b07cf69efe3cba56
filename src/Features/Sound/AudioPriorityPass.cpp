#include "Features/Sound/AudioPriorityPass.h"

namespace Features::Sound {

namespace {

// Appeared less than five seconds ago and still connected.
QSet<QString> freshDevices(AudioPriorityState& state, const QStringList& present, qint64 now)
{
    for (const QString& uid : present)
        if (!state.known.contains(uid) && !state.appearedAt.contains(uid))
            state.appearedAt.insert(uid, now);
    state.appearedAt.removeIf([&](const QHash<QString, qint64>::iterator entry) {
        return now - entry.value() >= AudioPriorityPass::freshMs || !present.contains(entry.key());
    });
    QSet<QString> fresh;
    for (auto entry = state.appearedAt.cbegin(); entry != state.appearedAt.cend(); ++entry)
        fresh.insert(entry.key());
    return fresh;
}

void classifyChangeOfDefault(AudioPriorityState& state, const QStringList& present, const std::optional<QString>& current,
                             const QSet<QString>& fresh, qint64 now)
{
    if (current == state.lastDefault)
        return;
    const bool oursRecently = state.ours && current && *current == state.ours->first
                              && now - state.ours->second < AudioPriorityPass::ownSwitchMs;
    if (oursRecently)
        return;
    if (state.lastDefault && !present.contains(*state.lastDefault)) {
        state.lostPrevious = true;
        return;
    }
    if (current && fresh.contains(*current))
        return;
    state.userChoseAt = now;
}

} // namespace

std::optional<QString> AudioPriorityPass::decide(AudioPriorityState& state, const QStringList& present,
                                                 const std::optional<QString>& current, const QStringList& priority,
                                                 qint64 now)
{
    const QSet<QString> fresh = freshDevices(state, present, now);
    if (state.lastDefault && !present.contains(*state.lastDefault))
        state.lostPrevious = true;
    classifyChangeOfDefault(state, present, current, fresh, now);

    if (state.userChoseAt && now - *state.userChoseAt < respectMs)
        return std::nullopt;
    std::optional<QString> target;
    for (const QString& uid : priority) {
        if (present.contains(uid)) {
            target = uid;
            break;
        }
    }
    if (!target || current == target)
        return std::nullopt;
    const bool hardwareChanged = state.lostPrevious || fresh.contains(*target) || !current
                                 || !present.contains(*current) || fresh.contains(*current);
    return hardwareChanged ? target : std::nullopt;
}

void AudioPriorityPass::switched(AudioPriorityState& state, const QString& target, const QStringList& present,
                                 qint64 now)
{
    state.ours = std::pair(target, now);
    state.lostPrevious = false;
    state.known = QSet<QString>(present.cbegin(), present.cend());
    state.lastDefault = target;
}

void AudioPriorityPass::keptAsIs(AudioPriorityState& state, const std::optional<QString>& current,
                                 const QStringList& present)
{
    state.lostPrevious = false;
    state.known = QSet<QString>(present.cbegin(), present.cend());
    state.lastDefault = current;
}

} // namespace Features::Sound
