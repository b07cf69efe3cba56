#pragma once

#include "Features/Snippets/Snippet.h"

#include <QString>

#include <optional>

namespace Features::Snippets {

class SnippetService;

// One snippet being edited: its own copy, every change of which goes to the
// service at once (there is no Save). A change made elsewhere to the same
// snippet is not taken in while it is edited.
class SnippetEditorModel {
public:
    struct Status {
        // True: `text` is the snippet's problem; false: the line that says
        // what typing the trigger does.
        bool isProblem = false;
        QString text;
    };

    SnippetEditorModel(Snippet snippet, SnippetService& service);

    const Snippet& snippet() const { return m_snippet; }
    void setTrigger(const QString& trigger);
    void setExpansion(const QString& expansion);
    void setEnabled(bool isEnabled);

    Status status() const;

    // The placeholders an expansion may use, as the help line shows them.
    static QString placeholderHelp();

private:
    void change(Snippet changed);

    Snippet m_snippet;
    SnippetService& m_service;
};

} // namespace Features::Snippets
