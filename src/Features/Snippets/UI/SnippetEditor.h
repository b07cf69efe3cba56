#pragma once

#include "Features/Snippets/SnippetEditorModel.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace Features::Snippets {

class SnippetService;

// The right-hand pane of the Snippets page for one snippet: its trigger,
// its expansion and its switch, the placeholders it may use, and whether it
// will work or why not. Every change goes to the service at once.
class SnippetEditor : public QWidget {
public:
    SnippetEditor(const Snippet& snippet, SnippetService& service, QWidget* parent = nullptr);

    QUuid snippetId() const { return m_model.snippet().id; }
    const SnippetEditorModel& model() const { return m_model; }

    QLineEdit* triggerField() const { return m_trigger; }
    QPlainTextEdit* expansionEditor() const { return m_expansion; }
    QCheckBox* enabledSwitch() const { return m_enabled; }
    QLabel* statusLabel() const { return m_statusText; }

private:
    void showStatus();

    SnippetEditorModel m_model;
    QLineEdit* m_trigger = nullptr;
    QPlainTextEdit* m_expansion = nullptr;
    QCheckBox* m_enabled = nullptr;
    QLabel* m_statusIcon = nullptr;
    QLabel* m_statusText = nullptr;
};

} // namespace Features::Snippets
