#pragma once

#include "Platform/Desktop/DesktopSettings.h"

#include <QHash>
#include <QStringList>

namespace Platform::Fake {

// Settings the test fills, by "schema key"; only keys present can be
// written, as only a schema's own keys can.
class FakeDesktopSettings : public DesktopSettings {
public:
    std::optional<QVariant> read(const QString& schema, const QString& key) override
    {
        const auto found = values.constFind(schema + u' ' + key);
        return found == values.constEnd() ? std::nullopt : std::optional(*found);
    }
    Base::Result<void> write(const QString& schema, const QString& key, const QVariant& value) override
    {
        writes.append(schema + u' ' + key + u'=' + value.toString());
        if (!values.contains(schema + u' ' + key) || refusing)
            return Base::failure(QStringLiteral("This desktop has no setting %1 %2.").arg(schema, key));
        values.insert(schema + u' ' + key, value);
        return {};
    }

    bool reachesOtherPrograms() override { return reachesOthers; }

    QHash<QString, QVariant> values;
    QStringList writes;
    bool refusing = false;
    bool reachesOthers = true;
};

} // namespace Platform::Fake
