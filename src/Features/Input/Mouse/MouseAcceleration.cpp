#include "Features/Input/Mouse/MouseAcceleration.h"

#include "Base/Log/Log.h"
#include "Core/Settings/SettingsRules.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Input/InputSettings.h"
#include "Platform/Input/Pointer/PointerAcceleration.h"

#include <QJsonObject>

namespace Features::Input {

namespace {

// 0 (accelerating) or 1 (flat); anything else puts nothing back.
std::optional<int> recordedScaling(const QJsonValue& value)
{
    if (value.isDouble() && (value.toDouble() == 0 || value.toDouble() == 1))
        return int(value.toDouble());
    return std::nullopt;
}

} // namespace

MouseAcceleration::MouseAcceleration(Platform::PointerAcceleration& pointers, Core::SystemStateRecord& record,
                                     Core::SettingsRules& rules)
    : m_pointers(pointers), m_record(record), m_rules(rules)
{
}

bool MouseAcceleration::isAvailable() const
{
    return m_pointers.isAvailable();
}

// The record, with what an older build left in the settings carried into it
// once: those entries leave the settings only when the record holds them,
// and an entry already recorded wins.
QJsonObject MouseAcceleration::recorded()
{
    QJsonObject saved = m_record.read(area);
    const QMap<QString, int> older = m_rules.read(InputSettings::savedMouseLinearScaling);
    if (older.isEmpty())
        return saved;
    for (auto entry = older.cbegin(); entry != older.cend(); ++entry)
        if (!saved.contains(entry.key()) && recordedScaling(entry.value()))
            saved.insert(entry.key(), entry.value());
    if (m_record.write(area, saved))
        m_rules.write(InputSettings::savedMouseLinearScaling, {});
    return saved;
}

int MouseAcceleration::apply()
{
    if (!isAvailable())
        return 0;
    QJsonObject saved = recorded();
    int changed = 0;
    for (const QString& mouse : m_pointers.mice()) {
        // The first value seen is the one to put back, across applies and
        // launches; an unrecorded change is never made, and a mouse without
        // the setting has nothing to change.
        if (!saved.contains(mouse)) {
            const std::optional<int> own = m_pointers.linearScaling(mouse);
            if (!own)
                continue;
            saved.insert(mouse, *own);
            if (!m_record.write(area, saved)) {
                saved.remove(mouse);
                continue;
            }
        }
        changed += m_pointers.setLinearScaling(mouse, 1);
    }
    if (changed > 0)
        Base::Log::input().notice("Pointer acceleration off for {} mice", Base::pub(qint64(changed)));
    return changed;
}

void MouseAcceleration::restore()
{
    const QJsonObject saved = recorded();
    if (saved.isEmpty() || !isAvailable())
        return;
    QJsonObject kept;
    qint64 putBack = 0;
    for (auto entry = saved.constBegin(); entry != saved.constEnd(); ++entry) {
        const std::optional<int> scaling = recordedScaling(entry.value());
        if (!scaling)
            continue;
        if (m_pointers.setLinearScaling(entry.key(), *scaling))
            ++putBack;
        else
            kept.insert(entry.key(), entry.value());
    }
    m_record.write(area, kept);
    Base::Log::input().notice("Pointer acceleration put back for {} mice, {} kept for later", Base::pub(putBack),
                              Base::pub(qint64(kept.size())));
}

} // namespace Features::Input
