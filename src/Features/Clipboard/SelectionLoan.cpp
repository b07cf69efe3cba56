#include "Features/Clipboard/SelectionLoan.h"

#include "Platform/Clipboard/Pasteboard.h"

#include <QPointer>

namespace Features::Clipboard {

SelectionLoan::SelectionLoan(Platform::Pasteboard& selection, int deadlineMs, QObject* parent)
    : QObject(parent)
    , m_selection(selection)
{
    m_deadline.setSingleShot(true);
    m_deadline.setInterval(deadlineMs);
    connect(&m_deadline, &QTimer::timeout, this, &SelectionLoan::giveBack);
}

SelectionLoan::~SelectionLoan()
{
    giveBack();
}

bool SelectionLoan::lend(const QString& text, std::function<void()> fetched)
{
    giveBack();
    m_kept = m_selection.snapshot();
    const qint64 before = m_selection.changeCount();
    const quint64 generation = ++m_generation;
    m_selection.writeTransientText(text, [self = QPointer(this), generation, fetched = std::move(fetched)] {
        if (fetched)
            fetched();
        // Given back on the next turn, once the reader has the text.
        if (self && self->m_generation == generation)
            QMetaObject::invokeMethod(self, &SelectionLoan::giveBack, Qt::QueuedConnection);
    });
    m_countAfterWrite = m_selection.changeCount();
    if (m_countAfterWrite == before)
        return false;
    m_lent = true;
    m_deadline.start();
    return true;
}

void SelectionLoan::giveBack()
{
    if (!m_lent)
        return;
    m_lent = false;
    m_deadline.stop();
    // A newer selection stays: it is the person's.
    if (m_selection.changeCount() == m_countAfterWrite)
        m_selection.restore(m_kept);
    m_kept = {};
}

} // namespace Features::Clipboard
