#include "Features/Snippets/SnippetsPageModel.h"

#include "Base/Text/SpacesAndTabs.h"
#include "Features/Snippets/SnippetService.h"

#include <algorithm>

namespace Features::Snippets {

SnippetsPageModel::SnippetsPageModel(SnippetService& service, QObject* parent)
    : QObject(parent), m_service(service)
{
}

void SnippetsPageModel::select(std::optional<QUuid> id)
{
    if (id == m_selection)
        return;
    m_selection = id;
    emit selectionChanged();
}

std::optional<Snippet> SnippetsPageModel::selectedSnippet() const
{
    if (!m_selection)
        return std::nullopt;
    const QList<Snippet>& snippets = m_service.snippets();
    const auto found = std::find_if(snippets.cbegin(), snippets.cend(),
                                    [this](const Snippet& snippet) { return snippet.id == *m_selection; });
    if (found == snippets.cend())
        return std::nullopt;
    return *found;
}

void SnippetsPageModel::addSnippet()
{
    const Snippet added = m_service.add();
    select(added.id);
}

void SnippetsPageModel::askToDeleteSelected()
{
    const std::optional<Snippet> selected = selectedSnippet();
    if (!selected)
        return;
    if (asksBeforeDeleting(*selected))
        setConfirmingDelete(selected);
    else
        deleteSnippet(*selected);
}

void SnippetsPageModel::confirmDelete()
{
    const std::optional<Snippet> pending = m_confirmingDelete;
    setConfirmingDelete(std::nullopt);
    if (pending)
        deleteSnippet(*pending);
}

void SnippetsPageModel::cancelDelete()
{
    setConfirmingDelete(std::nullopt);
}

void SnippetsPageModel::setConfirmingDelete(std::optional<Snippet> snippet)
{
    if (snippet == m_confirmingDelete)
        return;
    m_confirmingDelete = std::move(snippet);
    emit confirmingDeleteChanged();
}

void SnippetsPageModel::deleteSnippet(const Snippet& snippet)
{
    m_service.deleteSnippet(snippet);
    if (m_selection == snippet.id)
        select(std::nullopt);
}

bool SnippetsPageModel::asksBeforeDeleting(const Snippet& snippet)
{
    // A trigger of line breaks still asks; an expansion of them does not.
    return !Base::trimmedOfSpacesAndTabs(snippet.trigger).isEmpty() || !snippet.expansion.trimmed().isEmpty();
}

SnippetsPageModel::RowStatus SnippetsPageModel::rowStatus(const Snippet& snippet) const
{
    if (m_service.problem(snippet))
        return RowStatus::problem;
    return snippet.isEnabled ? RowStatus::switchedOn : RowStatus::switchedOff;
}

QString SnippetsPageModel::rowTitle(const Snippet& snippet)
{
    return snippet.trigger.isEmpty() ? QStringLiteral("New snippet") : snippet.trigger;
}

QString SnippetsPageModel::deleteTitle(const Snippet& snippet)
{
    return QStringLiteral("Delete ") + snippet.trigger + u'?';
}

} // namespace Features::Snippets
