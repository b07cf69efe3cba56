#include "Features/Uninstaller/AppUpdatesTab.h"

namespace Features::Uninstaller {

AppUpdatesTab::AppUpdatesTab(QObject* parent)
    : QObject(parent)
{
}

void AppUpdatesTab::setView(MakeView make)
{
    m_view = std::move(make);
    emit changed();
}

void AppUpdatesTab::setResults(const QDateTime& lastChecked, qsizetype updates)
{
    m_lastChecked = lastChecked;
    m_updates = std::max<qsizetype>(updates, 0);
    emit changed();
}

QString AppUpdatesTab::title() const
{
    return title(m_lastChecked, m_updates);
}

QString AppUpdatesTab::title(const std::optional<QDateTime>& lastChecked, qsizetype updates)
{
    if (!lastChecked || updates <= 0)
        return QStringLiteral("Updates");
    return QStringLiteral("Updates ") + QString::number(updates);
}

} // namespace Features::Uninstaller
