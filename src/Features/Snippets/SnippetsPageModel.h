#pragma once

#include "Features/Snippets/Snippet.h"

#include <QObject>
#include <QUuid>

#include <optional>

namespace Features::Snippets {

class SnippetService;

// The Snippets page's own state over the service's list: which snippet is
// selected and which one waits for the person to confirm its deletion. The
// list itself is the service's; the page changes it only through it.
class SnippetsPageModel : public QObject {
    Q_OBJECT

public:
    enum class RowStatus { problem, switchedOn, switchedOff };

    explicit SnippetsPageModel(SnippetService& service, QObject* parent = nullptr);

    SnippetService& service() const { return m_service; }

    const std::optional<QUuid>& selection() const { return m_selection; }
    void select(std::optional<QUuid> id);
    // The first snippet of the list with the selected id; nothing when none
    // is selected or it has gone.
    std::optional<Snippet> selectedSnippet() const;

    // The "plus" button: a blank snippet at the end, selected.
    void addSnippet();
    // The "minus" button: deletes the selected snippet at once when it is
    // blank, else asks first through confirmingDelete().
    void askToDeleteSelected();
    const std::optional<Snippet>& confirmingDelete() const { return m_confirmingDelete; }
    // The dialog closed: with "Delete" or any other way.
    void confirmDelete();
    void cancelDelete();
    // Through the service; the selection is emptied when it named it.
    void deleteSnippet(const Snippet& snippet);

    // Whether deleting needs confirmation: anything in the trigger but spaces
    // and tabs, or anything in the expansion but spaces, tabs and line breaks.
    static bool asksBeforeDeleting(const Snippet& snippet);
    RowStatus rowStatus(const Snippet& snippet) const;
    // The trigger as typed, or "New snippet" while it is empty.
    static QString rowTitle(const Snippet& snippet);
    // "Delete " followed by the trigger and "?".
    static QString deleteTitle(const Snippet& snippet);

signals:
    void selectionChanged();
    void confirmingDeleteChanged();

private:
    void setConfirmingDelete(std::optional<Snippet> snippet);

    SnippetService& m_service;
    std::optional<QUuid> m_selection;
    std::optional<Snippet> m_confirmingDelete;
};

} // namespace Features::Snippets
