#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace Platform::Linux {

// Hears one player's PropertiesChanged on the bus and hands on what changed
// of its Player interface.
class MprisPlayerWatch : public QObject {
    Q_OBJECT
public:
    using Heard = std::function<void(const QString& busName, const QVariantMap& changed)>;

    MprisPlayerWatch(QString busName, Heard heard, QObject* parent = nullptr);

    const QString& busName() const { return m_busName; }

public Q_SLOTS:
    void changed(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    QString m_busName;
    Heard m_heard;
};

} // namespace Platform::Linux
