#pragma once

#include "Features/NetworkInspector/Replay/RequestDraft.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace Features::NetworkInspector {

// The sheet in which a captured request is changed before it goes out again.
// It edits its own copy of the draft, shows the draft's first problem while
// there is one, and hands the draft to `send`; it sends nothing itself.
class RequestEditorView : public QDialog {
public:
    RequestEditorView(const RequestDraft& draft, std::function<void(const RequestDraft&)> send,
                      std::function<void()> cancel, QWidget* parent = nullptr);

    const RequestDraft& draft() const { return m_draft; }
    QLineEdit* methodField() const { return m_method; }
    QLineEdit* urlField() const { return m_url; }
    QPlainTextEdit* headersField() const { return m_headers; }
    QPlainTextEdit* bodyField() const { return m_body; }
    QPushButton* sendButton() const { return m_send; }
    // The problem, or the note while there is none.
    QString bottomText() const;

    void accept() override;
    void reject() override;

private:
    void refresh();

    RequestDraft m_draft;
    std::function<void(const RequestDraft&)> m_onSend;
    std::function<void()> m_onCancel;
    QLineEdit* m_method = nullptr;
    QLineEdit* m_url = nullptr;
    QPlainTextEdit* m_headers = nullptr;
    QPlainTextEdit* m_body = nullptr;
    QLabel* m_problemIcon = nullptr;
    QLabel* m_bottom = nullptr;
    QPushButton* m_send = nullptr;
};

} // namespace Features::NetworkInspector
