#pragma once

#include "Platform/Clipboard/PasteboardSnapshot.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

namespace Platform {
class Pasteboard;
}

namespace Features::Clipboard {

// Lends a selection (the PRIMARY one, for a Shift+Insert paste) to one text:
// keeps what it held, offers the text there marked transient, and puts back
// what it held once a reader has taken the text or `deadlineMs` have passed,
// unless something newer was selected meanwhile. A further lend first gives
// the last one back. GUI thread.
class SelectionLoan : public QObject {
    Q_OBJECT
public:
    explicit SelectionLoan(Platform::Pasteboard& selection, int deadlineMs = 3000, QObject* parent = nullptr);
    ~SelectionLoan() override;

    // False when the selection could not be taken. `fetched` runs when a
    // reader first takes the text.
    bool lend(const QString& text, std::function<void()> fetched = {});
    // Puts back what the selection held, where it still holds our text.
    void giveBack();
    bool isLent() const { return m_lent; }
    void setDeadline(int milliseconds) { m_deadline.setInterval(milliseconds); }

private:
    Platform::Pasteboard& m_selection;
    Platform::PasteboardSnapshot m_kept;
    qint64 m_countAfterWrite = 0;
    quint64 m_generation = 0;
    bool m_lent = false;
    QTimer m_deadline;
};

} // namespace Features::Clipboard
