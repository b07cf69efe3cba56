#pragma once

#include "Platform/Contacts/AddressBook.h"

#include <QMutex>

#include <atomic>

namespace Platform::Fake {

// An address book in memory: tests set the access, what a request answers,
// and what `fetch` gives, and announce changes. Counts the questions asked
// of it on the GUI thread, where the real one may wait for its service.
class FakeAddressBook : public AddressBook {
    Q_OBJECT
public:
    Access access() override;
    // Answers at once with `grantsRequests`, changing the access to match.
    void requestAccess(std::function<void(bool granted)> answered) override;
    Base::Result<QList<AddressBookEntry>> fetch() override;
    void watchForChanges() override { ++watchCalls; }

    void setEntries(const QList<AddressBookEntry>& entries);
    // Every fetch fails with `error`; an empty text makes it succeed again.
    void setFailure(const QString& error);
    int fetchCount() const;
    void announceChange() { emit changed(); }

    std::atomic<Access> currentAccess = Access::authorized;
    std::atomic<bool> grantsRequests = true;
    std::atomic<int> requestCalls = 0;
    int watchCalls = 0;
    std::atomic<int> askedOnGuiThread = 0;

private:
    void noteThread();

    mutable QMutex m_mutex;
    QList<AddressBookEntry> m_entries;
    QString m_failure;
    int m_fetchCount = 0;
};

} // namespace Platform::Fake
