#include "Features/Uninstaller/UninstallReviewModel.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/Uninstaller/LeftoverScanner.h"

#include <algorithm>

namespace Features::Uninstaller {

void UninstallReviewModel::selectionChanged()
{
    m_chosen.clear();
    m_defaultsAppliedFor.reset();
}

void UninstallReviewModel::applyDefaults(const std::optional<InstalledApp>& selected, const QList<AppLeftover>& leftovers)
{
    if (!selected || leftovers.isEmpty() || m_defaultsAppliedFor == selected->desktopID)
        return;
    m_chosen.clear();
    for (const AppLeftover& item : leftovers) {
        if (item.kind != AppLeftover::Kind::container && !LeftoverScanner::isLastPartMatch(*selected, item))
            m_chosen.insert(item.id);
    }
    m_defaultsAppliedFor = selected->desktopID;
}

void UninstallReviewModel::setChosen(const QString& id, bool chosen)
{
    if (chosen)
        m_chosen.insert(id);
    else
        m_chosen.remove(id);
}

void UninstallReviewModel::chooseAll(const QList<AppLeftover>& leftovers)
{
    for (const AppLeftover& item : leftovers)
        m_chosen.insert(item.id);
}

QList<AppLeftover> UninstallReviewModel::chosenItems(const QList<AppLeftover>& leftovers) const
{
    QList<AppLeftover> items;
    for (const AppLeftover& item : leftovers) {
        if (m_chosen.contains(item.id))
            items.append(item);
    }
    return items;
}

bool UninstallReviewModel::isCheckable(const AppLeftover& item, const InstalledApp& app, bool appIsRunning)
{
    if (!AppLeftover::goesWithApp(item.kind))
        return true;
    return !appIsRunning && !managerName(app.owner);
}

QString UninstallReviewModel::sizeText(const QList<AppLeftover>& items)
{
    qint64 total = 0;
    for (const AppLeftover& item : items)
        total += std::max<qint64>(0, item.bytes.value_or(0));
    return total > 0 ? Base::ByteFormatting::size(static_cast<quint64>(total)) : QStringLiteral("\u2014");
}

QString UninstallReviewModel::moveButtonTitle(const QList<AppLeftover>& leftovers) const
{
    if (!m_chosen.isEmpty() && m_chosen.size() == leftovers.size())
        return QStringLiteral("Move All to Trash");
    return QStringLiteral("Move %1 to Trash").arg(m_chosen.size());
}

QString UninstallReviewModel::selectedText(const QList<AppLeftover>& leftovers) const
{
    if (m_chosen.isEmpty() || m_chosen.size() == leftovers.size())
        return {};
    return sizeText(chosenItems(leftovers)) + QStringLiteral(" selected");
}

QString UninstallReviewModel::confirmationTitle() const
{
    const qsizetype count = m_chosen.size();
    return QStringLiteral("Move %1 item%2 to the Trash?").arg(count).arg(count == 1 ? QString() : QStringLiteral("s"));
}

QList<AppLeftover> UninstallReviewModel::trashed(const QList<AppLeftover>& chosen, const QList<AppLeftover>& leftAfter)
{
    QSet<QString> remaining;
    for (const AppLeftover& item : leftAfter)
        remaining.insert(item.id);
    QList<AppLeftover> gone;
    for (const AppLeftover& item : chosen) {
        if (!remaining.contains(item.id))
            gone.append(item);
    }
    return gone;
}

} // namespace Features::Uninstaller
