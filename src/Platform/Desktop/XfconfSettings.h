#pragma once

#include "Base/Result.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

namespace Platform {

// Xfce's own settings (xfconf), by channel and property path. A property
// that is not set, not known yet, or no xfconf in this session, reads as
// absent. Values are booleans, numbers and texts. GUI thread; no call waits
// on the daemon: a read gives the last value known, and `changed` says when
// one may be different (the daemon's first answer, a property changed, the
// daemon started or ended).
class XfconfSettings : public QObject {
    Q_OBJECT
public:
    ~XfconfSettings() override = default;

    virtual std::optional<QVariant> read(const QString& channel, const QString& property) = 0;
    // Handed to the daemon; a refusal that comes later is told by `refused`
    // and the property read again.
    virtual Base::Result<void> write(const QString& channel, const QString& property, const QVariant& value) = 0;

signals:
    void changed();
    // A write the daemon did not take, or did not answer in time; `why` in
    // a sentence.
    void refused(const QString& channel, const QString& property, const QString& why);
};

} // namespace Platform
