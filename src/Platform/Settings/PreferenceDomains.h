#pragma once

#include <QString>
#include <QVariant>

namespace Platform {

// Read-only access to the preferences other programs keep, by domain and key.
// Values come as property-list-like variants: QVariantMap for dictionaries,
// QVariantList for arrays, numbers, strings, dates and data.
class PreferenceDomains {
public:
    virtual ~PreferenceDomains() = default;
    // An invalid variant when the domain or the key is absent.
    virtual QVariant value(const QString& key, const QString& domain) const = 0;
};

} // namespace Platform
