#pragma once

#include <QAbstractButton>

namespace Features::Clipboard {

struct ClipboardEntry;

// One entry in the panel's Clipboard section: the orange pin of a pinned
// entry, its one-line preview and, just after a use, "Copied". The whole row
// is one button, faintly lit under the pointer.
class ClipboardSectionRow : public QAbstractButton {
public:
    ClipboardSectionRow(const ClipboardEntry& entry, bool justCopied, const QString& tooltip, QWidget* parent = nullptr);

    bool showsCopied() const { return m_justCopied; }
    bool showsPin() const { return m_pinned; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    bool m_justCopied;
    bool m_pinned;
};

} // namespace Features::Clipboard
