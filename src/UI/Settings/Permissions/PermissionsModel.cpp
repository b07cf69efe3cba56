#include "UI/Settings/Permissions/PermissionsModel.h"

#include "Core/Permissions/DesktopService.h"
#include "Platform/Permissions/PermissionProbe.h"
#include "UI/Settings/Permissions/DesktopServiceReadings.h"

#include <QGuiApplication>
#include <QRegularExpression>

namespace UI {

namespace {

const Core::PermissionState checking = Core::PermissionState::unknown(QStringLiteral("Checking"));

// The helper's path as a shell reads it: quoted where it holds more than
// letters, digits and / . _ -.
QString shellWord(const QString& path)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9/._-]+$"));
    if (plain.match(path).hasMatch())
        return path;
    QString quoted = path;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

PermissionsModel::PermissionsModel(Platform::PermissionProbe& probe, PermissionsModelOptions options, QObject* parent)
    : QObject(parent)
    , m_probe(probe)
    , m_options(std::move(options))
    , m_services(std::make_unique<DesktopServiceReadings>(probe, m_options.serviceQueue, m_options.serviceTimeLimit,
                                                          Core::DesktopService::all()))
{
    connect(m_services.get(), &DesktopServiceReadings::changed, this, &PermissionsModel::servicesChanged);
    // Coming back from a terminal refreshes the rows.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            refresh();
    });
}

PermissionsModel::~PermissionsModel() = default;

Core::PermissionState PermissionsModel::state(Core::SystemGate gate) const
{
    return m_states.value(gate, checking);
}

const QHash<QString, Core::PermissionState>& PermissionsModel::services() const
{
    return m_services->states();
}

Core::PermissionState PermissionsModel::serviceState(const QString& busName) const
{
    return m_services->state(busName);
}

QString PermissionsModel::fix(Core::SystemGate gate) const
{
    const Core::PermissionState::Case now = state(gate).kind();
    if (now != Core::PermissionState::Case::notAllowed && now != Core::PermissionState::Case::notAsked)
        return {};
    return gate.fix(m_options.inputAccessHelper);
}

std::optional<QString> PermissionsModel::buttonTitle(Core::SystemGate gate) const
{
    // Only the helper's command can be handed over; nothing else opens from here.
    if (gate == Core::SystemGate::inputDevices && !fix(gate).isEmpty() && m_options.copy)
        return QStringLiteral("Copy Command");
    return std::nullopt;
}

void PermissionsModel::refresh()
{
    QHash<Core::SystemGate, Core::PermissionState> states;
    for (Core::SystemGate gate : Core::SystemGate::allCases())
        states.insert(gate, gate.currentState(m_probe));
    m_states = states;
    emit statesChanged();
    m_lastChecked = m_options.now();
    emit lastCheckedChanged();

    m_services->refresh();
}

void PermissionsModel::act(Core::SystemGate gate)
{
    if (!buttonTitle(gate))
        return;
    m_options.copy(shellWord(m_options.inputAccessHelper));
    setNotice(QStringLiteral("Copied. Paste it into a terminal and press Return; this pane reads the devices again "
                             "when you come back."));
}

void PermissionsModel::setNotice(const QString& notice)
{
    if (notice == m_notice)
        return;
    m_notice = notice;
    emit noticeChanged();
}

} // namespace UI
