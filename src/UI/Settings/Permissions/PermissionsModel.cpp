#include "UI/Settings/Permissions/PermissionsModel.h"

#include "Base/Text/PlatformWording.h"
#include "Core/Permissions/AutomationTarget.h"
#include "Platform/Permissions/PermissionProbe.h"

#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

namespace UI {

namespace {

const Core::PermissionState checking = Core::PermissionState::unknown(QStringLiteral("Checking"));

// Consent queries may wait on other applications for long; they share a pool
// that no model owns, so a model can go without waiting for them.
QThreadPool& sharedConsentQueue()
{
    static QThreadPool* pool = [] {
        auto* queue = new QThreadPool;
        queue->setObjectName(QStringLiteral("com.tessary.permissions.automation"));
        queue->setThreadPriority(QThread::HighPriority);
        return queue;
    }();
    return *pool;
}

} // namespace

PermissionsModel::PermissionsModel(Platform::PermissionProbe& probe, PermissionsModelOptions options,
                                   QObject* parent)
    : QObject(parent), m_probe(probe), m_options(std::move(options))
{
    // Coming back from the system settings refreshes the rows.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            refresh();
    });
}

PermissionsModel::~PermissionsModel() = default;

Core::PermissionState PermissionsModel::state(Core::TessaryPermission kind) const
{
    return m_states.value(kind, checking);
}

Core::PermissionState PermissionsModel::automationState(const QString& bundleID) const
{
    return m_automation.value(bundleID, checking);
}

std::optional<QString> PermissionsModel::buttonTitle(Core::TessaryPermission kind) const
{
    const QString allow = QStringLiteral("Allow…");
    const QString openSettings = Base::PlatformWording::text(QStringLiteral("Open System Settings…"));
    if (kind == Core::TessaryPermission::automation)
        return openSettings;
    const Core::PermissionState current = state(kind);
    switch (current.kind()) {
    case Core::PermissionState::Case::allowed: return std::nullopt;
    case Core::PermissionState::Case::notAsked: return kind == Core::TessaryPermission::fullDiskAccess ? openSettings : allow;
    case Core::PermissionState::Case::notAllowed:
        // Refused by the system itself: no settings page can change it.
        if (!current.text().isEmpty())
            return std::nullopt;
        break;
    case Core::PermissionState::Case::unknown: break;
    }
    return openSettings;
}

void PermissionsModel::refresh()
{
    QHash<Core::TessaryPermission, Core::PermissionState> states;
    for (Core::TessaryPermission kind : Core::TessaryPermission::allCases())
        states.insert(kind, kind.currentState(m_prompted.contains(kind), m_probe));
    m_states = states;
    emit statesChanged();
    m_lastChecked = m_options.now();
    emit lastCheckedChanged();

    const int generation = ++m_generation;
    for (const Core::AutomationTarget& target : Core::AutomationTarget::all()) {
        // A query still running is neither started again nor given a second limit.
        if (m_inFlight.contains(target.bundleID))
            continue;
        queryConsent(target.bundleID, generation);
    }
}

void PermissionsModel::queryConsent(const QString& bundleID, int generation)
{
    m_inFlight.insert(bundleID);
    QPointer<PermissionsModel> model(this);
    Platform::PermissionProbe* probe = &m_probe;
    QThreadPool& queue = m_options.consentQueue ? *m_options.consentQueue : sharedConsentQueue();
    queue.start([model, probe, bundleID] {
        const Core::PermissionState answer = Core::AutomationTarget::state(bundleID, *probe);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [model, bundleID, answer] {
                if (!model)
                    return;
                model->m_inFlight.remove(bundleID);
                model->setAutomation(bundleID, answer);
            },
            Qt::QueuedConnection);
    });
    QTimer::singleShot(m_options.consentTimeLimit, this, [this, bundleID, generation] {
        if (!m_inFlight.contains(bundleID))
            return;
        // A newer refresh's reading is not covered up by an older limit.
        if (m_automation.contains(bundleID) && m_generation != generation)
            return;
        // The query stays in flight: a late answer still replaces the mark.
        setAutomation(bundleID, Core::PermissionState::unknown(QStringLiteral("Did not answer")));
    });
}

void PermissionsModel::setAutomation(const QString& bundleID, const Core::PermissionState& state)
{
    m_automation.insert(bundleID, state);
    emit automationChanged();
}

void PermissionsModel::allow(Core::TessaryPermission kind)
{
    if (kind == Core::TessaryPermission::automation || kind == Core::TessaryPermission::fullDiskAccess) {
        noteSettings(kind.openSystemSettings(m_probe));
        return;
    }
    if (state(kind).kind() != Core::PermissionState::Case::notAsked) {
        noteSettings(kind.openSystemSettings(m_probe));
        return;
    }
    m_prompted.insert(kind);
    QPointer<PermissionsModel> model(this);
    noteSettings(kind.request(
        m_probe,
        [model] {
            if (model)
                model->refresh();
        },
        m_options.screenRecordingAsked));
}

void PermissionsModel::noteSettings(const Base::Result<void>& opened)
{
    const QString notice = opened.error();
    if (notice == m_settingsNotice)
        return;
    m_settingsNotice = notice;
    emit settingsNoticeChanged();
}

} // namespace UI
