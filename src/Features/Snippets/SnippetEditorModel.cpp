#include "Features/Snippets/SnippetEditorModel.h"

#include "Features/Snippets/SnippetService.h"

namespace Features::Snippets {

SnippetEditorModel::SnippetEditorModel(Snippet snippet, SnippetService& service)
    : m_snippet(std::move(snippet)), m_service(service)
{
}

void SnippetEditorModel::setTrigger(const QString& trigger)
{
    Snippet changed = m_snippet;
    changed.trigger = trigger;
    change(std::move(changed));
}

void SnippetEditorModel::setExpansion(const QString& expansion)
{
    Snippet changed = m_snippet;
    changed.expansion = expansion;
    change(std::move(changed));
}

void SnippetEditorModel::setEnabled(bool isEnabled)
{
    Snippet changed = m_snippet;
    changed.isEnabled = isEnabled;
    change(std::move(changed));
}

void SnippetEditorModel::change(Snippet changed)
{
    if (changed == m_snippet)
        return;
    m_snippet = std::move(changed);
    m_service.update(m_snippet);
}

SnippetEditorModel::Status SnippetEditorModel::status() const
{
    if (std::optional<QString> problem = m_service.problem(m_snippet))
        return Status{true, *problem};
    return Status{false, QStringLiteral("Typing ") + m_snippet.trigger + QStringLiteral(" will become this text.")};
}

QString SnippetEditorModel::placeholderHelp()
{
    return QStringLiteral("Placeholders: ")
        + QStringLiteral("{date}  {time}  {datetime}  {isodate}  {date:EEEE}  {clipboard}  {cursor}");
}

} // namespace Features::Snippets
