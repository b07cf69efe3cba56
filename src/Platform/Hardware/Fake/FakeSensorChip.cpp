#include "Platform/Hardware/Fake/FakeSensorChip.h"

namespace Platform::Fake {

bool FakeSensorChip::isPresent()
{
    QMutexLocker locker(&m_mutex);
    return m_present;
}

int FakeSensorChip::open()
{
    QMutexLocker locker(&m_mutex);
    return m_openFailure;
}

std::optional<QByteArray> FakeSensorChip::call(const QByteArray& request)
{
    QMutexLocker locker(&m_mutex);
    m_requests.append(request);
    if (m_answer)
        return m_answer(request);
    return SensorKeyResponder(m_keys).respond(request);
}

void FakeSensorChip::setPresent(bool present)
{
    QMutexLocker locker(&m_mutex);
    m_present = present;
}

void FakeSensorChip::setOpenFailure(int code)
{
    QMutexLocker locker(&m_mutex);
    m_openFailure = code;
}

void FakeSensorChip::setKey(const QString& name, const QString& type, const QByteArray& value)
{
    QMutexLocker locker(&m_mutex);
    m_keys.removeIf([&](const SensorKeyResponder::Key& key) { return key.name == name; });
    m_keys.append({name, type, quint32(value.size()), [value] { return std::optional<QByteArray>(value); }});
}

void FakeSensorChip::setAnswer(Answer answer)
{
    QMutexLocker locker(&m_mutex);
    m_answer = std::move(answer);
}

QList<QByteArray> FakeSensorChip::requests() const
{
    QMutexLocker locker(&m_mutex);
    return m_requests;
}

} // namespace Platform::Fake
