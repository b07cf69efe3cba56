#include "Features/Clipboard/UI/ClipboardSection.h"

#include "Features/Clipboard/ClipboardHistoryService.h"
#include "Features/Clipboard/UI/ClipboardSectionRow.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelStyle.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace Features::Clipboard {

ClipboardSection::ClipboardSection(ClipboardHistoryService& history, Hooks hooks, QWidget* parent)
    : QWidget(parent)
    , m_history(history)
    , m_hooks(std::move(hooks))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(makeHistoryCard());

    auto* entries = new QWidget;
    m_entries = new QVBoxLayout(entries);
    m_entries->setContentsMargins(0, 0, 0, 0);
    m_entries->setSpacing(0);
    auto* card = new UI::PanelCard(entries);
    // Each row's highlight reaches 6 beyond the card's content edge.
    card->layout()->setContentsMargins(UI::PanelCard::padding - 6, UI::PanelCard::padding, UI::PanelCard::padding - 6,
                                       UI::PanelCard::padding);
    m_entriesCard = card;
    column->addWidget(m_entriesCard);

    connect(&m_history, &ClipboardHistoryService::entriesChanged, this, &ClipboardSection::showEntries);
    connect(&m_history, &ClipboardHistoryService::runningChanged, this, &ClipboardSection::showRecording);
    showEntries();
    showRecording();
}

QWidget* ClipboardSection::makeHistoryCard()
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(1);
    titles->addWidget(UI::PanelStyle::label(QStringLiteral("Clipboard history"), 13, colours.primary));
    m_count = UI::PanelStyle::label(QString(), 11, colours.secondary);
    titles->addWidget(m_count);
    header->addLayout(titles, 1);
    header->addSpacing(8);
    m_recording = new QCheckBox;
    m_recording->setAccessibleName(QStringLiteral("Clipboard history"));
    connect(m_recording, &QCheckBox::toggled, this, [this](bool on) {
        if (m_hooks.setRecording)
            m_hooks.setRecording(on);
        // The switch follows the service, whatever the launcher made of it.
        showRecording();
    });
    header->addWidget(m_recording);
    column->addLayout(header);

    column->addWidget(UI::PanelStyle::divider(Qt::Horizontal));

    auto* buttons = new QHBoxLayout;
    auto* open = new UI::PanelButton(QStringLiteral("Open history"));
    open->setSymbol(QStringLiteral("clock.arrow.circlepath"));
    connect(open, &QAbstractButton::clicked, this, [this] {
        if (m_hooks.openHistory)
            m_hooks.openHistory();
    });
    m_openHistory = open;
    buttons->addWidget(open);
    buttons->addStretch(1);
    m_clear = new UI::PanelButton(QStringLiteral("Clear"));
    connect(m_clear, &QAbstractButton::clicked, this, &ClipboardSection::confirmClear);
    buttons->addWidget(m_clear);
    column->addLayout(buttons);
    return new UI::PanelCard(content);
}

void ClipboardSection::showEntries()
{
    const QList<ClipboardEntry>& entries = m_history.entries();
    m_count->setText(ClipboardSectionModel::countLine(entries.size()));
    m_clear->setEnabled(ClipboardSectionModel::unpinnedCount(entries) > 0);

    // A row may be the one whose click is being handled.
    for (ClipboardSectionRow* row : std::as_const(m_rows)) {
        m_entries->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows.clear();
    const QString tooltip = ClipboardSectionModel::rowTooltip(!m_hooks.pasteOnSelect || m_hooks.pasteOnSelect());
    for (const ClipboardEntry& entry : ClipboardSectionModel::shown(entries)) {
        auto* row = new ClipboardSectionRow(entry, m_model.copied() == entry.id, tooltip);
        connect(row, &QAbstractButton::clicked, this, [this, entry] { use(entry); });
        m_entries->addWidget(row);
        m_rows.append(row);
    }
    m_entriesCard->setVisible(!entries.isEmpty());
}

void ClipboardSection::showRecording()
{
    const QSignalBlocker quiet(m_recording);
    m_recording->setChecked(m_history.isRunning());
}

void ClipboardSection::confirmClear()
{
    if (m_confirmation)
        return;
    const qsizetype unpinned = ClipboardSectionModel::unpinnedCount(m_history.entries());
    auto* box = new QMessageBox(QMessageBox::Warning, ClipboardSectionModel::clearTitle(unpinned),
                                ClipboardSectionModel::clearMessage(), QMessageBox::NoButton, this);
    box->setTextFormat(Qt::PlainText);
    box->setText(ClipboardSectionModel::clearTitle(unpinned));
    box->setInformativeText(ClipboardSectionModel::clearMessage());
    box->addButton(QMessageBox::Cancel);
    QPushButton* clear = box->addButton(QStringLiteral("Clear"), QMessageBox::DestructiveRole);
    box->setAttribute(Qt::WA_DeleteOnClose);
    connect(box, &QMessageBox::buttonClicked, this, [this, clear](QAbstractButton* chosen) {
        if (chosen == clear && m_hooks.clear)
            m_hooks.clear();
    });
    m_confirmation = box;
    box->open();
}

void ClipboardSection::use(const ClipboardEntry& entry)
{
    if (!m_hooks.use || !m_hooks.use(entry))
        return;
    const int generation = m_model.markCopied(entry.id);
    QTimer::singleShot(ClipboardSectionModel::tickMilliseconds, this, [this, generation] {
        m_model.expire(generation);
        showEntries();
    });
    showEntries();
}

} // namespace Features::Clipboard
