#pragma once

#include "Platform/Desktop/XfconfSettings.h"

#include <QHash>
#include <QStringList>

namespace Platform::Fake {

// Properties the test sets, by "channel property"; any can be written.
// `changed` is the test's to emit.
class FakeXfconfSettings : public XfconfSettings {
public:
    std::optional<QVariant> read(const QString& channel, const QString& property) override
    {
        const auto found = values.constFind(channel + u' ' + property);
        return found == values.constEnd() ? std::nullopt : std::optional(*found);
    }
    Base::Result<void> write(const QString& channel, const QString& property, const QVariant& value) override
    {
        writes.append(channel + u' ' + property + u'=' + value.toString());
        if (refusing)
            return Base::failure(QStringLiteral("xfconf refused."));
        values.insert(channel + u' ' + property, value);
        return {};
    }

    QHash<QString, QVariant> values;
    QStringList writes;
    bool refusing = false;
};

} // namespace Platform::Fake
