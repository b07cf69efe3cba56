#include "Platform/Contacts/Fake/FakeAddressBook.h"

#include <QCoreApplication>
#include <QThread>

namespace Platform::Fake {

AddressBook::Access FakeAddressBook::access()
{
    noteThread();
    return currentAccess;
}

void FakeAddressBook::requestAccess(std::function<void(bool granted)> answered)
{
    noteThread();
    ++requestCalls;
    currentAccess = grantsRequests ? Access::authorized : Access::denied;
    answered(grantsRequests);
}

Base::Result<QList<AddressBookEntry>> FakeAddressBook::fetch()
{
    const QMutexLocker lock(&m_mutex);
    ++m_fetchCount;
    if (!m_failure.isEmpty())
        return Base::failure(m_failure);
    return m_entries;
}

void FakeAddressBook::setEntries(const QList<AddressBookEntry>& entries)
{
    const QMutexLocker lock(&m_mutex);
    m_entries = entries;
}

void FakeAddressBook::setFailure(const QString& error)
{
    const QMutexLocker lock(&m_mutex);
    m_failure = error;
}

void FakeAddressBook::noteThread()
{
    if (QThread::currentThread() == QCoreApplication::instance()->thread())
        ++askedOnGuiThread;
}

int FakeAddressBook::fetchCount() const
{
    const QMutexLocker lock(&m_mutex);
    return m_fetchCount;
}

} // namespace Platform::Fake
