#include "Features/Clipboard/SpareKeyRecord.h"

#include "Core/SystemState/SystemStateRecord.h"
#include "Platform/Input/Tap/InputTapMaking.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace Features::Clipboard {

namespace {

QJsonArray keysymArray(const QList<uint32_t>& keysyms)
{
    QJsonArray array;
    for (const uint32_t keysym : keysyms)
        array.append(qint64(keysym));
    return array;
}

std::optional<QList<uint32_t>> keysymsOf(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QList<uint32_t> keysyms;
    for (const QJsonValue& keysym : value.toArray()) {
        const double number = keysym.toDouble(-1);
        if (number < 0 || number > double(std::numeric_limits<uint32_t>::max()) || number != double(qint64(number)))
            return std::nullopt;
        keysyms.append(uint32_t(number));
    }
    return keysyms;
}

// What an earlier run left and this one binds, each key once, with what it
// held before the first of them bound it.
QList<Platform::SpareKeyBinding> together(QList<Platform::SpareKeyBinding> left,
                                          const QList<Platform::SpareKeyBinding>& bound)
{
    for (const Platform::SpareKeyBinding& binding : bound) {
        auto same = std::find_if(left.begin(), left.end(), [&binding](const Platform::SpareKeyBinding& earlier) {
            return earlier.keycode == binding.keycode;
        });
        if (same == left.end()) {
            left.append(binding);
            continue;
        }
        for (const uint32_t keysym : binding.bound)
            if (!same->bound.contains(keysym))
                same->bound.append(keysym);
    }
    return left;
}

} // namespace

SpareKeyRecord::SpareKeyRecord(Platform::InputTapMaking& input, QString recordPath)
    : m_input(input)
    , m_path(std::move(recordPath))
{
}

void SpareKeyRecord::start()
{
    // Shared with the input maker, which tells it of its last put-back as it goes.
    auto record = std::make_shared<Core::SystemStateRecord>(m_path);
    QList<Platform::SpareKeyBinding> left = bindingsOf(record->read(area));
    if (!left.isEmpty() && m_input.putBackSpareKeys(left) && record->write(area, {}))
        left.clear();
    m_input.recordSpareKeysWith([record, left](const QList<Platform::SpareKeyBinding>& bound) {
        return record->write(area, recordOf(together(left, bound)));
    });
}

QJsonObject SpareKeyRecord::recordOf(const QList<Platform::SpareKeyBinding>& bound)
{
    QJsonObject record;
    for (const Platform::SpareKeyBinding& binding : bound)
        record.insert(QString::number(binding.keycode),
                      QJsonObject{{QStringLiteral("held"), keysymArray(binding.held)},
                                  {QStringLiteral("bound"), keysymArray(binding.bound)}});
    return record;
}

QList<Platform::SpareKeyBinding> SpareKeyRecord::bindingsOf(const QJsonObject& record)
{
    QList<Platform::SpareKeyBinding> bindings;
    for (auto entry = record.constBegin(); entry != record.constEnd(); ++entry) {
        bool isNumber = false;
        const uint keycode = entry.key().toUInt(&isNumber);
        const QJsonObject binding = entry.value().toObject();
        const std::optional<QList<uint32_t>> held = keysymsOf(binding.value(QStringLiteral("held")));
        const std::optional<QList<uint32_t>> bound = keysymsOf(binding.value(QStringLiteral("bound")));
        // X keycodes run from 8 to 255, with at most 255 keysyms each; a key
        // bound to nothing of ours is nothing to put back.
        if (!isNumber || keycode < 8 || keycode > 255 || !held || held->size() > 255 || !bound || bound->isEmpty())
            continue;
        bindings.append({uint8_t(keycode), *held, *bound});
    }
    return bindings;
}

} // namespace Features::Clipboard
