#include "Core/Readings/Processes/ProcessIconCache.h"

#include "Base/Threads/QueuedWork.h"

#include <QDir>
#include <QMimeDatabase>
#include <QPainter>
#include <QPixmap>

namespace Core {

namespace {

const QString processWithoutPath = QStringLiteral("/bin/sh");

// A plain program tile, for when the icon theme has nothing at all.
QIcon drawnProgramIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 120, 120), 2));
    painter.setBrush(QColor(235, 235, 235));
    painter.drawRoundedRect(QRectF(4, 6, 24, 20), 3, 3);
    painter.drawLine(QPointF(9, 13), QPointF(13, 16));
    painter.drawLine(QPointF(13, 16), QPointF(9, 19));
    painter.end();
    return QIcon(pixmap);
}

QIcon applicationIcon(const QString& icon)
{
    if (icon.isEmpty())
        return {};
    return QDir::isAbsolutePath(icon) ? QIcon(icon) : QIcon::fromTheme(icon);
}

} // namespace

ProcessIconCache::ProcessIconCache(Platform::ProcessIdentities& identities, QObject* parent)
    : QObject(parent)
    , m_identities(identities)
    , m_lookUps(std::make_unique<Base::QueuedWork>(QStringLiteral("com.tessary.app.process-icons")))
{
}

ProcessIconCache::~ProcessIconCache() = default;

QIcon ProcessIconCache::icon(qint32 pid, quint64 startTime, const std::optional<QString>& executablePath)
{
    const auto known = m_byProcess.constFind(pid);
    const bool current = known != m_byProcess.cend() && known->startTime == startTime;
    if (current && !known->icon.isNull())
        return known->icon;
    if (!current)
        lookUp(pid, startTime);
    return fileIcon(executablePath.value_or(processWithoutPath));
}

std::optional<Platform::ProcessIdentities::Application> ProcessIconCache::application(qint32 pid,
                                                                                     quint64 startTime) const
{
    const auto known = m_byProcess.constFind(pid);
    if (known == m_byProcess.cend() || known->startTime != startTime)
        return std::nullopt;
    return known->application;
}

void ProcessIconCache::letGo()
{
    m_lookUps->cancel();
    m_byProcess = {};
    m_asking = {};
    m_byPath = {};
}

void ProcessIconCache::lookUp(qint32 pid, quint64 startTime)
{
    if (const auto asking = m_asking.constFind(pid); asking != m_asking.cend() && *asking == startTime)
        return;
    m_asking.insert(pid, startTime);
    m_lookUps->run(
        [identities = &m_identities, pid, startTime] {
            // The process may have ended, and its pid been used again, since.
            const auto process = identities->process(pid);
            return process && process->startTime == startTime ? identities->application(pid) : std::nullopt;
        },
        [this, pid, startTime](const std::optional<Platform::ProcessIdentities::Application>& application) {
            found(pid, startTime, application);
        });
}

void ProcessIconCache::found(qint32 pid, quint64 startTime,
                             const std::optional<Platform::ProcessIdentities::Application>& application)
{
    if (const auto asking = m_asking.constFind(pid); asking != m_asking.cend() && *asking == startTime)
        m_asking.erase(asking);
    m_byProcess.insert(pid, {startTime, application, application ? applicationIcon(application->icon) : QIcon()});
    if (application)
        emit iconChanged(pid);
}

QIcon ProcessIconCache::fileIcon(const QString& path)
{
    const auto cached = m_byPath.constFind(path);
    if (cached != m_byPath.cend())
        return *cached;
    // By name only: nothing is read from the file on the GUI thread.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QString executable = QStringLiteral("application-x-executable");
    QIcon made = QIcon::fromTheme(type.isDefault() ? executable : type.iconName(), QIcon::fromTheme(executable));
    if (made.isNull()) {
        static const QIcon drawn = drawnProgramIcon();
        made = drawn;
    }
    m_byPath.insert(path, made);
    return made;
}

} // namespace Core
