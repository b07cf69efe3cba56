#include "Features/Palette/UI/TerminalSettingsSection.h"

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

TerminalSettingsSection::TerminalSettingsSection(Core::Defaults& defaults, QWidget* parent)
    : TerminalSettingsSection(defaults, [](TerminalChoice::App app) { return TerminalChoice::isInstalled(app); }, parent)
{
}

TerminalSettingsSection::TerminalSettingsSection(Core::Defaults& defaults, InstalledCheck isInstalled, QWidget* parent)
    : QGroupBox(QStringLiteral("Terminal"), parent)
    , m_defaults(defaults)
    , m_isInstalled(std::move(isInstalled))
    , m_app(TerminalChoice::stored(defaults))
{
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_picker = new QComboBox(this);
    for (TerminalChoice::App app : TerminalChoice::allCases())
        m_picker->addItem(QString(), int(app));
    m_picker->setCurrentIndex(int(TerminalChoice::allCases().indexOf(m_app)));
    form->addRow(QStringLiteral("Run commands and open folders in"), m_picker);
    layout->addLayout(form);
    QLabel* note = UI::TextStyle::label(terminalSectionNote, 11, this, UI::TextStyle::Tone::secondary);
    note->setWordWrap(true);
    layout->addWidget(note);

    connect(m_picker, &QComboBox::activated, this, [this](int index) {
        const auto app = TerminalChoice::App(m_picker->itemData(index).toInt());
        if (app == m_app)
            return;
        m_app = app;
        TerminalChoice::store(m_defaults, app);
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
    for (int i = 0; i < m_picker->count(); ++i) {
        const auto app = TerminalChoice::App(m_picker->itemData(i).toInt());
        m_picker->setItemText(i, TerminalChoice::label(app, m_isInstalled(app)));
    }
}

} // namespace Features::Palette
