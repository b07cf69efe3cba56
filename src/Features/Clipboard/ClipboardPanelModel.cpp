#include "Features/Clipboard/ClipboardPanelModel.h"

#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/ClipboardTransform.h"

#include <algorithm>

namespace Features::Clipboard {

ClipboardPanelModel::ClipboardPanelModel(ClipboardHistoryService& service, QObject* parent)
    : QObject(parent)
    , m_service(service)
{
    refresh();
    // Queued, so a refresh reads the list after the change that announced it.
    connect(&m_service, &ClipboardHistoryService::entriesChanged, this, &ClipboardPanelModel::refresh,
            Qt::QueuedConnection);
}

void ClipboardPanelModel::setQuery(const QString& query)
{
    if (query == m_query)
        return;
    m_query = query;
    emit queryChanged();
    refresh();
    setSelectedIndex(0);
}

void ClipboardPanelModel::setSelectedIndex(int index)
{
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    emit selectionChanged();
}

std::optional<ClipboardEntry> ClipboardPanelModel::selectedEntry() const
{
    if (m_selectedIndex < 0 || m_selectedIndex >= m_results.size())
        return std::nullopt;
    return m_results.at(m_selectedIndex);
}

void ClipboardPanelModel::setNeedsAccessibilityNotice(bool needed)
{
    if (needed == m_needsAccessibilityNotice)
        return;
    m_needsAccessibilityNotice = needed;
    emit noticesChanged();
}

void ClipboardPanelModel::setFailureNotice(std::optional<QString> notice)
{
    if (notice == m_failureNotice)
        return;
    m_failureNotice = std::move(notice);
    emit noticesChanged();
}

void ClipboardPanelModel::reset()
{
    setQuery(QString());
    setSelectedIndex(0);
    setNeedsAccessibilityNotice(false);
    setFailureNotice(std::nullopt);
    refresh();
    m_focusToken = QUuid::createUuid();
    emit focusTokenChanged();
}

void ClipboardPanelModel::refresh()
{
    std::optional<QUuid> selectedID;
    if (const std::optional<ClipboardEntry> selected = selectedEntry())
        selectedID = selected->id;
    m_results = m_service.matching(m_query, m_results);
    emit resultsChanged();
    if (selectedID) {
        if (const qsizetype row = m_results.rowOf(*selectedID); row >= 0) {
            setSelectedIndex(int(row));
            return;
        }
    }
    if (m_selectedIndex >= m_results.size())
        setSelectedIndex(std::max(int(m_results.size()) - 1, 0));
}

void ClipboardPanelModel::moveSelection(int step)
{
    if (m_results.isEmpty())
        return;
    setSelectedIndex(std::clamp(m_selectedIndex + step, 0, int(m_results.size()) - 1));
}

void ClipboardPanelModel::select(const QUuid& id)
{
    if (const qsizetype row = m_results.rowOf(id); row >= 0)
        setSelectedIndex(int(row));
}

void ClipboardPanelModel::deleteSelection()
{
    const std::optional<ClipboardEntry> selected = selectedEntry();
    if (!selected)
        return;
    const int index = m_selectedIndex;
    m_service.remove(selected->id);
    refresh();
    setSelectedIndex(std::clamp(index, 0, std::max(int(m_results.size()) - 1, 0)));
}

void ClipboardPanelModel::togglePinOfSelection()
{
    const std::optional<ClipboardEntry> selected = selectedEntry();
    if (!selected)
        return;
    m_service.togglePin(selected->id);
    refresh();
    select(selected->id);
}

void ClipboardPanelModel::transform(const ClipboardTransform& transform, const ClipboardEntry& entry)
{
    const QString* text = entry.payload.textValue();
    if (!text) {
        m_service.setLastTransformFailure(QStringLiteral("That is not text"));
        setFailureNotice(m_service.lastTransformFailure());
        return;
    }
    if (m_service.apply(transform, *text))
        setFailureNotice(std::nullopt);
    else
        setFailureNotice(m_service.lastTransformFailure());
}

} // namespace Features::Clipboard
