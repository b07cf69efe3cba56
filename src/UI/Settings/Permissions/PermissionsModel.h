#pragma once

#include "Core/Permissions/PermissionState.h"
#include "Core/Permissions/TessaryPermission.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QSet>

class QThreadPool;

#include <chrono>
#include <functional>
#include <optional>

namespace Platform {
class PermissionProbe;
}

namespace UI {

// What the model needs besides the system's permissions.
struct PermissionsModelOptions {
    // How long a consent query may take before its target shows "Did not answer".
    std::chrono::milliseconds consentTimeLimit{2000};
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Told whether screen pictures are permitted after a Screen Recording request.
    std::function<void(bool isPermitted)> screenRecordingAsked = {};
    // Where the consent queries run; none is the program's shared queue.
    QThreadPool* consentQueue = nullptr;
};

// The last reading of every permission and of every automation target, read
// again whenever the program becomes the active application. All of it
// lives on the GUI thread; only the consent queries run on a worker.
class PermissionsModel : public QObject {
    Q_OBJECT
public:
    // Reads nothing yet; the pane refreshes when it is shown.
    explicit PermissionsModel(Platform::PermissionProbe& probe, PermissionsModelOptions options = {},
                              QObject* parent = nullptr);
    ~PermissionsModel() override;

    const QHash<Core::TessaryPermission, Core::PermissionState>& states() const { return m_states; }
    const QHash<QString, Core::PermissionState>& automation() const { return m_automation; }
    const std::optional<QDateTime>& lastChecked() const { return m_lastChecked; }
    // Why the last settings page asked for did not open; empty when it did.
    const QString& settingsNotice() const { return m_settingsNotice; }

    // "Checking" until the kind has been read.
    Core::PermissionState state(Core::TessaryPermission kind) const;
    // "Checking" until the target has answered or timed out.
    Core::PermissionState automationState(const QString& bundleID) const;
    // The title of the kind's row button; none when it shows no button.
    std::optional<QString> buttonTitle(Core::TessaryPermission kind) const;

    void refresh();
    // The action of a row's button.
    void allow(Core::TessaryPermission kind);

signals:
    void statesChanged();
    void automationChanged();
    void lastCheckedChanged();
    void settingsNoticeChanged();

private:
    void queryConsent(const QString& bundleID, int generation);
    void setAutomation(const QString& bundleID, const Core::PermissionState& state);
    void noteSettings(const Base::Result<void>& opened);

    Platform::PermissionProbe& m_probe;
    PermissionsModelOptions m_options;
    QHash<Core::TessaryPermission, Core::PermissionState> m_states;
    QHash<QString, Core::PermissionState> m_automation;
    std::optional<QDateTime> m_lastChecked;
    QSet<Core::TessaryPermission> m_prompted;
    int m_generation = 0;
    QSet<QString> m_inFlight;
    QString m_settingsNotice;
};

} // namespace UI
