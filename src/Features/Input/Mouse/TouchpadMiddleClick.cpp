#include "Features/Input/Mouse/TouchpadMiddleClick.h"

#include "Base/Log/Log.h"
#include "Core/SystemState/SystemStateRecord.h"
#include "Platform/Input/Pointer/TouchpadClickMethod.h"

#include <QJsonObject>

namespace Features::Input {

using Method = Platform::TouchpadClickMethod::Method;

namespace {

std::optional<Method> recordedMethod(const QJsonValue& value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    for (const Method method : {Method::none, Method::buttonAreas, Method::fingers, Method::deviceDefault})
        if (number == double(int(method)))
            return method;
    return std::nullopt;
}

} // namespace

TouchpadMiddleClick::TouchpadMiddleClick(Platform::TouchpadClickMethod& method, Core::SystemStateRecord& record)
    : m_method(method), m_record(record)
{
}

QString TouchpadMiddleClick::refusedSentence()
{
    return QStringLiteral("No touchpad here took the three-finger middle click");
}

bool TouchpadMiddleClick::isAvailable() const
{
    return m_method.isAvailable();
}

int TouchpadMiddleClick::apply()
{
    QJsonObject saved = m_record.read(area);
    int offered = 0;
    int switched = 0;
    for (const QString& place : m_method.places()) {
        const std::optional<Method> before = m_method.method(place);
        if (!before)
            continue;
        ++offered;
        // The first method seen is the one to put back, across launches; an
        // unrecorded change is never made.
        if (!saved.contains(place)) {
            saved.insert(place, int(*before));
            if (!m_record.write(area, saved)) {
                saved.remove(place);
                continue;
            }
        }
        switched += *before == Method::fingers || m_method.setMethod(place, Method::fingers);
    }
    if (switched > 0)
        Base::Log::input().notice("Touchpad clicks count fingers in {} places", Base::pub(qint64(switched)));
    else if (offered > 0) {
        Base::Log::input().error("No touchpad took finger counting for clicks");
        if (m_say)
            m_say(refusedSentence());
    }
    return switched;
}

void TouchpadMiddleClick::restore()
{
    const QJsonObject saved = m_record.read(area);
    if (saved.isEmpty())
        return;
    QJsonObject kept;
    qint64 putBack = 0;
    for (auto entry = saved.constBegin(); entry != saved.constEnd(); ++entry) {
        const std::optional<Method> method = recordedMethod(entry.value());
        if (!method)
            continue;
        if (m_method.setMethod(entry.key(), *method))
            ++putBack;
        else
            kept.insert(entry.key(), entry.value());
    }
    m_record.write(area, kept);
    Base::Log::input().notice("Touchpad click method put back in {} places, {} kept for later", Base::pub(putBack),
                              Base::pub(qint64(kept.size())));
}

} // namespace Features::Input
