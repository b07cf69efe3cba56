#pragma once

#include "Platform/Permissions/PermissionProbe.h"

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QWaitCondition>

#include <optional>

namespace Platform::Fake {

// Permissions as the test sets them; prompts and opened pages are recorded.
// By default nothing is granted, nothing is asked yet and settings pages open.
class FakePermissionProbe : public PermissionProbe {
    Q_OBJECT
public:
    using PermissionProbe::PermissionProbe;
    ~FakePermissionProbe() override;

    bool isAccessibilityTrusted() override { return accessibilityTrusted; }
    QString accessibilityRefusal() override { return accessibilityRefused; }
    void promptForAccessibility() override { prompts.append(QStringLiteral("accessibility")); }
    bool canRecordScreen() override { return screenRecordingAllowed; }
    void requestScreenRecording() override { prompts.append(QStringLiteral("screenRecording")); }
    LocationAuthorization locationAuthorization() override { return location; }
    void requestLocation() override { prompts.append(QStringLiteral("location")); }
    Authorization contactsAuthorization() override { return contacts; }
    void requestContacts(std::function<void()> answered) override;
    Authorization cameraAuthorization() override { return camera; }
    void requestCamera(std::function<void()> answered) override;
    Authorization fullDiskAccess() override { return fullDisk; }
    bool canUseInputDevices() override { return inputDevices; }
    std::optional<bool> hasCamera() override { return cameraConnected; }
    std::optional<bool> serviceRuns(const QString& busName, bool systemBus) override;
    Base::Result<void> openSettings(const QUrl& address) override;

    // Which bus names have an owner; absent ones have none.
    void setServiceRuns(const QString& busName, bool runs);
    // Queries for this application or bus name wait until `release` (a hung
    // application).
    void hold(const QString& applicationIdentifier);
    void release(const QString& applicationIdentifier);
    int consentQueries(const QString& applicationIdentifier) const;

    // Answers a waiting contacts or camera request with `grant`.
    void answerCamera(Authorization grant);

    bool accessibilityTrusted = false;
    QString accessibilityRefused;
    bool screenRecordingAllowed = false;
    LocationAuthorization location = LocationAuthorization::notAsked;
    Authorization contacts = Authorization::notDetermined;
    Authorization camera = Authorization::notDetermined;
    Authorization fullDisk = Authorization::notDetermined;
    bool inputDevices = false;
    std::optional<bool> cameraConnected;
    // False: every question to the system bus goes unanswered, as without one.
    bool systemBusReachable = true;
    // When set, no page opens and this is the sentence given back.
    std::optional<QString> settingsUnavailable;

    QStringList prompts;
    QList<QUrl> openedAddresses;

private:
    // Counts the query and waits while `name` is held; `m_mutex` is locked.
    void waitWhileHeld(const QString& name);

    mutable QMutex m_mutex;
    QWaitCondition m_released;
    QHash<QString, bool> m_services;
    QSet<QString> m_held;
    QHash<QString, int> m_queries;
    int m_running = 0;
    std::function<void()> m_pendingCamera;
};

} // namespace Platform::Fake
