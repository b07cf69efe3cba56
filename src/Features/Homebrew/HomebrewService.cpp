#include "Features/Homebrew/HomebrewService.h"

#include "Base/Log/Log.h"
#include "Base/Threads/QueuedWork.h"
#include "Features/Homebrew/HomebrewBridge.h"
#include "Features/Homebrew/HomebrewCommand.h"
#include "Features/Homebrew/HomebrewTranscript.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <cstring>

namespace Features::Homebrew {

HomebrewService::HomebrewService(HomebrewBridge& bridge)
    : m_bridge(bridge)
    , m_decoder(QStringConverter::Utf8)
    , m_reads(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.homebrew")))
{
}

HomebrewService::~HomebrewService() = default;

bool HomebrewService::isInstalled() const
{
    return m_bridge.isInstalled();
}

QList<HomebrewPackage> HomebrewService::outdated() const
{
    QList<HomebrewPackage> list;
    for (const HomebrewPackage& package : m_packages) {
        if (package.isOutdated())
            list.append(package);
    }
    return list;
}

void HomebrewService::reload()
{
    if (!m_bridge.isInstalled())
        return;
    if (m_isLoading) {
        m_reloadPending = true;
        return;
    }
    m_isLoading = true;
    emit packagesChanged();
    m_reads->run([&bridge = m_bridge] { return bridge.installedPackages(); },
        [this](QList<HomebrewPackage> packages) {
            m_packages = std::move(packages);
            m_isLoading = false;
            Base::Log::homebrew().notice("{} packages, {} outdated", m_packages.size(), outdated().size());
            emit packagesChanged();
            if (std::exchange(m_reloadPending, false))
                reload();
        });
}

void HomebrewService::waitForRead()
{
    while (m_isLoading)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
}

void HomebrewService::perform(const HomebrewAction& action)
{
    if (!action.isValid()) {
        Base::Log::homebrew().error("Refused a brew command with no package name");
        return;
    }
    if (m_running)
        return;
    const auto brew = m_bridge.executablePath();
    if (!brew)
        return;
    m_running = action;
    m_transcript = action.description() + QStringLiteral("\u2026\n");
    m_lastError.reset();
    m_decoder.resetState();
    int failure = 0;
    m_task = HomebrewCommand::start(*brew, action.arguments(), HomebrewBridge::environment(true), &failure);
    if (!m_task) {
        m_running.reset();
        const QString reason = QString::fromLocal8Bit(strerror(failure));
        m_lastError = QStringLiteral("Could not run brew. ") + reason;
        Base::Log::homebrew().error("brew could not be run: {}", Base::pub(reason));
        emit commandChanged();
        return;
    }
    connect(m_task.get(), &HomebrewCommand::outputRead, this, [this](const QByteArray& chunk) { append(m_decoder(chunk)); });
    connect(m_task.get(), &HomebrewCommand::finished, this, &HomebrewService::finish);
    emit commandChanged();
}

void HomebrewService::stop()
{
    if (m_task)
        m_task->terminate();
}

void HomebrewService::append(const QString& text)
{
    if (text.isEmpty())
        return;
    m_transcript = HomebrewTranscript::appended(std::move(m_transcript), text);
    emit commandChanged();
}

void HomebrewService::finish(int status, bool signalled)
{
    const std::optional<HomebrewAction> ended = std::exchange(m_running, std::nullopt);
    if (m_task)
        m_task.release()->deleteLater(); // it is in the middle of its own signal
    if (status == 0) {
        append(QStringLiteral("\nDone.\n"));
    } else if (signalled) {
        append(QStringLiteral("\nStopped.\n"));
    } else {
        append(QStringLiteral("\nbrew exited with status %1.\n").arg(status));
        m_lastError = (ended ? ended->description() : QStringLiteral("The command")) + QStringLiteral(" did not finish.");
    }
    emit commandChanged();
    reload();
}

} // namespace Features::Homebrew
