#include "Features/Displays/SoftwareDimming.h"

#include "Core/SystemState/SystemStateRecord.h"
#include "Features/Displays/DisplayLevels.h"
#include "Platform/Displays/DisplayOutputs.h"

#include <QJsonObject>

namespace Features::Displays {

namespace {

const QString dimmingArea = QStringLiteral("displayGamma");

QString dimmingEntry(const QString& connector, const QString& key)
{
    return connector + u'|' + key;
}

} // namespace

SoftwareDimming::SoftwareDimming(Platform::DisplayOutputs& outputs, Core::SystemStateRecord& record)
    : m_outputs(outputs)
    , m_record(record)
{
}

bool SoftwareDimming::dim(uint32_t output, const QString& connector, const QString& key, double level)
{
    const QString entry = dimmingEntry(connector, key);
    if (!m_originals.contains(entry)) {
        QJsonObject recorded = m_record.read(dimmingArea);
        std::optional<Platform::GammaRamps> original =
            Platform::GammaRamps::fromJson(recorded.value(entry).toObject());
        if (!original) {
            original = m_outputs.gamma(output);
            if (!original)
                return false;
            QJsonObject saved = original->toJson();
            saved.insert(QStringLiteral("connector"), connector);
            saved.insert(QStringLiteral("key"), key);
            recorded.insert(entry, saved);
            if (!m_record.write(dimmingArea, recorded))
                return false;
        }
        m_originals.insert(entry, *original);
        m_dimmedHere.insert(entry);
    }
    const int size = m_originals.value(entry).size();
    return m_outputs.setGamma(output, Platform::GammaRamps::linear(size, DisplayLevels::gammaCeiling(level)));
}

void SoftwareDimming::restore(const QString& connector, const QString& key)
{
    const QString entry = dimmingEntry(connector, key);
    QJsonObject recorded = m_record.read(dimmingArea);
    if (!recorded.contains(entry))
        return;
    const std::optional<Platform::GammaRamps> original =
        Platform::GammaRamps::fromJson(recorded.value(entry).toObject());
    for (const Platform::DisplayOutput& output : m_outputs.active())
        if (output.connector == connector && output.key == key) {
            if (original && !m_outputs.setGamma(output.id, *original))
                return;
            recorded.remove(entry);
            m_record.write(dimmingArea, recorded);
            m_dimmedHere.remove(entry);
            m_originals.remove(entry);
            return;
        }
}

void SoftwareDimming::restoreAll()
{
    restoreWhere(false);
}

void SoftwareDimming::restoreLeftOver()
{
    restoreWhere(true);
}

void SoftwareDimming::restoreWhere(bool leftOverOnly)
{
    const QJsonObject recorded = m_record.read(dimmingArea);
    for (auto it = recorded.begin(); it != recorded.end(); ++it) {
        if (leftOverOnly && m_dimmedHere.contains(it.key()))
            continue;
        const QJsonObject saved = it.value().toObject();
        restore(saved.value(QStringLiteral("connector")).toString(), saved.value(QStringLiteral("key")).toString());
    }
}

bool SoftwareDimming::isDimmed(const QString& connector, const QString& key) const
{
    return m_dimmedHere.contains(dimmingEntry(connector, key));
}

} // namespace Features::Displays
