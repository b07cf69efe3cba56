#pragma once

#include "Core/Permissions/PermissionState.h"
#include "Core/Permissions/SystemGate.h"

#include <QDateTime>
#include <QHash>
#include <QObject>

class QThreadPool;

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace Platform {
class PermissionProbe;
}

namespace UI {

class DesktopServiceReadings;

// What the model needs besides the system's gates.
struct PermissionsModelOptions {
    // How long a desktop service may take to answer before it shows "Did not answer".
    std::chrono::milliseconds serviceTimeLimit{2000};
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    // Where the service queries run: a queue that outlives the model, so a
    // model can go without waiting for an answer.
    QThreadPool& serviceQueue;
    // The path of tessary-grant-input-access, which gives the input devices.
    QString inputAccessHelper = {};
    // Puts a text on the clipboard.
    std::function<void(const QString& text)> copy = {};
};

// The last reading of every gate Linux puts before a feature, and of every
// desktop service, read again whenever the program becomes the active
// application. All of it lives on the GUI thread; only the service queries
// run on a worker.
class PermissionsModel : public QObject {
    Q_OBJECT
public:
    // Reads nothing yet; the pane refreshes when it is shown.
    PermissionsModel(Platform::PermissionProbe& probe, PermissionsModelOptions options, QObject* parent = nullptr);
    ~PermissionsModel() override;

    const QHash<Core::SystemGate, Core::PermissionState>& states() const { return m_states; }
    const QHash<QString, Core::PermissionState>& services() const;
    const std::optional<QDateTime>& lastChecked() const { return m_lastChecked; }
    // What the last button press did, for the person; empty before any.
    const QString& notice() const { return m_notice; }

    // "Checking" until the gate has been read.
    Core::PermissionState state(Core::SystemGate gate) const;
    // "Checking" until the service has answered or timed out.
    Core::PermissionState serviceState(const QString& busName) const;
    // How to give the gate while it is not given; empty once it is.
    QString fix(Core::SystemGate gate) const;
    // The title of the gate's row button; none when it shows no button.
    std::optional<QString> buttonTitle(Core::SystemGate gate) const;

    void refresh();
    // The action of a row's button.
    void act(Core::SystemGate gate);

signals:
    void statesChanged();
    void servicesChanged();
    void lastCheckedChanged();
    void noticeChanged();

private:
    void setNotice(const QString& notice);

    Platform::PermissionProbe& m_probe;
    PermissionsModelOptions m_options;
    QHash<Core::SystemGate, Core::PermissionState> m_states;
    std::unique_ptr<DesktopServiceReadings> m_services;
    std::optional<QDateTime> m_lastChecked;
    QString m_notice;
};

} // namespace UI
