#pragma once

#include "Features/Automation/Sources/AutomationEventSource.h"

#include <QMap>
#include <QMetaObject>
#include <QString>

#include <optional>

namespace Platform {
class RunningApplications;
}

namespace Features::Automation {

// Applications as the window manager lists them: an app is launched when
// its first window opens and quits when its last one closes. Apps without a
// desktop-file id, and processes that show no window, are not seen.
class AutomationAppSource : public AutomationEventSource {
public:
    explicit AutomationAppSource(Platform::RunningApplications& applications);
    ~AutomationAppSource() override;

    void start(Report report) override;
    void stop() override;

private:
    QMap<QString, QString> current() const;
    void changed();

    Platform::RunningApplications& m_applications;
    Report m_report;
    QMetaObject::Connection m_connection;
    // Id to name; none until the first list has come.
    std::optional<QMap<QString, QString>> m_known;
};

} // namespace Features::Automation
