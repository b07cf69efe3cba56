#pragma once

#include "Features/Automation/Sources/AutomationEventSource.h"

#include <QList>
#include <QMetaObject>
#include <QString>

namespace Features::Automation {

// The connected displays by name: a screen coming or going reads the names
// again, and a change of names (not of a resolution) is reported.
class AutomationDisplaySource : public AutomationEventSource {
public:
    using Names = std::function<QList<QString>()>;

    explicit AutomationDisplaySource(Names names);
    ~AutomationDisplaySource() override;

    void start(Report report) override;
    void stop() override;
    // What the screens' notices call.
    void screensChanged();

private:
    Names m_names;
    Report m_report;
    QList<QMetaObject::Connection> m_connections;
    QList<QString> m_last;
};

} // namespace Features::Automation
