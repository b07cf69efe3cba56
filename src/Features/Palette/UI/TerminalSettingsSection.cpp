#include "Features/Palette/UI/TerminalSettingsSection.h"

#include "Shell/Services/Terminal.h"
#include "UI/Kit/TextStyle.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Palette {

namespace {

const QString terminalSectionNote = QStringLiteral(
    "Used by a command typed after > in the palette, by Open in the terminal on a folder, and by Servers when a "
    "connection opens. Terminal is the one Debian's x-terminal-emulator names; the default terminal is the one "
    "your desktop opens.");

} // namespace

TerminalSettingsSection::TerminalSettingsSection(Shell::Terminal& terminal, QWidget* parent)
    : QGroupBox(QStringLiteral("Terminal"), parent)
    , m_terminal(terminal)
    , m_chosen(terminal.chosen())
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_picker = new QComboBox(this);
    for (qsizetype i = 0; i < terminal.choices().size(); ++i)
        m_picker->addItem(QString());
    m_picker->setCurrentIndex(m_chosen);
    form->addRow(QStringLiteral("Run commands and open folders in"), m_picker);
    layout->addLayout(form);
    QLabel* note = UI::TextStyle::label(terminalSectionNote, 11, this, UI::TextStyle::Tone::secondary);
    note->setWordWrap(true);
    layout->addWidget(note);

    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        if (index == m_chosen)
            return;
        m_chosen = index;
        m_terminal.choose(index);
    });
    showLabels();
}

void TerminalSettingsSection::showEvent(QShowEvent* event)
{
    showLabels();
    QGroupBox::showEvent(event);
}

void TerminalSettingsSection::showLabels()
{
    const QStringList labels = m_terminal.choices();
    for (int i = 0; i < m_picker->count() && i < labels.size(); ++i)
        m_picker->setItemText(i, labels.at(i));
}

} // namespace Features::Palette
