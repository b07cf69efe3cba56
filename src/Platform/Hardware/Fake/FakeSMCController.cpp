#include "Platform/Hardware/Fake/FakeSMCController.h"

namespace Platform::Fake {

bool FakeSMCController::isPresent()
{
    QMutexLocker locker(&m_mutex);
    return m_present;
}

int FakeSMCController::open()
{
    QMutexLocker locker(&m_mutex);
    return m_openFailure;
}

std::optional<QByteArray> FakeSMCController::call(const QByteArray& request)
{
    QMutexLocker locker(&m_mutex);
    m_requests.append(request);
    if (m_answer)
        return m_answer(request);
    return SMCKeyResponder(m_keys).respond(request);
}

void FakeSMCController::setPresent(bool present)
{
    QMutexLocker locker(&m_mutex);
    m_present = present;
}

void FakeSMCController::setOpenFailure(int code)
{
    QMutexLocker locker(&m_mutex);
    m_openFailure = code;
}

void FakeSMCController::setKey(const QString& name, const QString& type, const QByteArray& value)
{
    QMutexLocker locker(&m_mutex);
    m_keys.removeIf([&](const SMCKeyResponder::Key& key) { return key.name == name; });
    m_keys.append({name, type, quint32(value.size()), [value] { return std::optional<QByteArray>(value); }});
}

void FakeSMCController::setAnswer(Answer answer)
{
    QMutexLocker locker(&m_mutex);
    m_answer = std::move(answer);
}

QList<QByteArray> FakeSMCController::requests() const
{
    QMutexLocker locker(&m_mutex);
    return m_requests;
}

} // namespace Platform::Fake
