#pragma once

#include "Platform/Settings/PreferenceDomains.h"

#include <QHash>
#include <QPair>

namespace Platform::Fake {

// Preference domains filled by tests; counts reads so caching can be checked.
class FakePreferenceDomains : public PreferenceDomains {
public:
    QVariant value(const QString& key, const QString& domain) const override
    {
        ++m_reads;
        return m_values.value({domain, key});
    }

    void setValue(const QString& key, const QString& domain, const QVariant& value) { m_values.insert({domain, key}, value); }
    int reads() const { return m_reads; }

private:
    QHash<QPair<QString, QString>, QVariant> m_values;
    mutable int m_reads = 0;
};

} // namespace Platform::Fake
