#include "Features/Shortcuts/UI/KeyboardShortcutsPane.h"

#include "Core/Shortcuts/ShortcutRegistry.h"
#include "Features/Shortcuts/ActionShortcutStore.h"
#include "Features/Shortcuts/ShortcutCatalogue.h"
#include "Features/Shortcuts/UI/ShortcutRecorder.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Features::Shortcuts {

namespace {

const QColor paneOrange(255, 149, 0);

QLabel* symbolLabel(const QString& symbol, const QColor& colour, int size, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(UI::Symbols::tinted(symbol, colour, size, parent->devicePixelRatioF()));
    return label;
}

QFrame* paneCard(QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(8);
    return card;
}

} // namespace

KeyboardShortcutsPane::KeyboardShortcutsPane(ShortcutCatalogue& catalogue, ActionShortcuts& actions,
                                             Navigate navigate, ShortcutRecorderField::Hooks recorderHooks,
                                             QWidget* parent)
    : QWidget(parent)
    , m_catalogue(catalogue)
    , m_recorderHooks(std::move(recorderHooks))
    , m_model(catalogue, actions)
    , m_navigate(std::move(navigate))
    , m_search(new QLineEdit(this))
    , m_summaryIcon(new QLabel(this))
    , m_summary(UI::TextStyle::label({}, 12, this))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget(scroll);
    m_scrollLayout = new QVBoxLayout(page);
    m_scrollLayout->setContentsMargins(20, 20, 20, 20);
    m_scrollLayout->setSpacing(14);
    scroll->setWidget(page);
    outer->addWidget(scroll);

    QFrame* first = paneCard(page);
    m_search->setPlaceholderText(QStringLiteral("Search by name, feature or keys"));
    m_search->setAccessibleName(QStringLiteral("Search shortcuts"));
    m_search->setClearButtonEnabled(true);
    first->layout()->addWidget(m_search);
    auto* summaryRow = new QHBoxLayout;
    summaryRow->setSpacing(6);
    summaryRow->addWidget(m_summaryIcon);
    summaryRow->addWidget(m_summary, 1);
    static_cast<QVBoxLayout*>(first->layout())->addLayout(summaryRow);
    m_scrollLayout->addWidget(first);
    QLabel* footer = UI::TextStyle::label(
        QStringLiteral("Every combination Tessary takes from the rest of the computer. None is set out of the box "
                       "except the ")
            + QStringLiteral("Command Palette")
            + QStringLiteral("'s, because a shortcut here stops every other app from seeing those keys. A "
                             "combination already used by another of Tessary's shortcuts is refused by name."),
        11, page, UI::TextStyle::Tone::secondary);
    footer->setWordWrap(true);
    m_scrollLayout->addWidget(footer);

    m_content = new QWidget(page);
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(14);
    m_scrollLayout->addWidget(m_content);
    m_scrollLayout->addStretch();

    connect(m_search, &QLineEdit::textChanged, this, &KeyboardShortcutsPane::setQuery);
    connect(&catalogue.registry(), &Core::ShortcutRegistry::recordsChanged, this, &KeyboardShortcutsPane::scheduleRedraw);
    connect(&catalogue.actions(), &ActionShortcutStore::bindingsChanged, this, &KeyboardShortcutsPane::scheduleRedraw);
    connect(&catalogue.actions(), &ActionShortcutStore::unavailableChanged, this,
            &KeyboardShortcutsPane::scheduleRedraw);
    redraw();
}

void KeyboardShortcutsPane::setQuery(const QString& query)
{
    if (m_search->text() != query)
        m_search->setText(query);
    m_model.query = query;
    redraw();
}

QString KeyboardShortcutsPane::summaryText() const
{
    return m_summary->text();
}

void KeyboardShortcutsPane::scheduleRedraw()
{
    if (m_redrawPending)
        return;
    m_redrawPending = true;
    QMetaObject::invokeMethod(this, [this] { redraw(); }, Qt::QueuedConnection);
}

void KeyboardShortcutsPane::redraw()
{
    m_redrawPending = false;
    ++m_redraws;
    // The recorder that reported the change may still be on the stack.
    QWidget* old = m_content;
    m_content = new QWidget(old->parentWidget());
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->setSpacing(14);
    // The layout hands back the item that held the old content; it is ours.
    delete m_scrollLayout->replaceWidget(old, m_content);
    old->hide();
    old->deleteLater();
    m_sectionTitles.clear();

    const KeyboardShortcutsModel::Summary summary = m_model.summary();
    m_summary->setText(summary.text());
    UI::TextStyle::setTone(m_summary, summary.hasProblems() ? UI::TextStyle::Tone::primary : UI::TextStyle::Tone::secondary);
    if (summary.hasProblems())
        m_summary->setStyleSheet(QStringLiteral("color: rgb(255, 149, 0);"));
    else
        m_summary->setStyleSheet({});
    m_summaryIcon->setPixmap(summary.hasProblems()
                                 ? UI::Symbols::tinted(QStringLiteral("exclamationmark.triangle"), paneOrange, 12,
                                                       devicePixelRatioF())
                                 : UI::Symbols::tinted(QStringLiteral("checkmark.circle"),
                                                       UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary), 12,
                                                       devicePixelRatioF()));

    const QList<ShortcutEntry> attention = m_model.needsAttention();
    if (!attention.isEmpty()) {
        addSection(QStringLiteral("Needs attention"));
        for (const ShortcutEntry& entry : attention)
            addEntryRow(entry);
    }
    for (const KeyboardShortcutsModel::Group& group : m_model.groups()) {
        addSection(group.title, groupHeader(group));
        for (const ShortcutEntry& entry : group.entries)
            addEntryRow(entry);
    }
    const QList<ActionShortcutBinding> bindings = m_model.matchingBindings();
    if (!bindings.isEmpty() || m_model.query.isEmpty()) {
        addSection(QStringLiteral("Palette actions"));
        if (!m_model.hasAnyBinding()) {
            QLabel* none = UI::TextStyle::label(
                QStringLiteral("None yet. In the palette, press Ctrl+K on a row and choose Assign Shortcut."), 12,
                m_content, UI::TextStyle::Tone::secondary);
            none->setWordWrap(true);
            m_contentLayout->itemAt(m_contentLayout->count() - 1)->widget()->layout()->addWidget(none);
        }
        for (const ActionShortcutBinding& binding : bindings)
            addActionRow(binding);
    }
    if (const auto noMatch = m_model.noMatchText())
        m_contentLayout->addWidget(UI::TextStyle::label(*noMatch, 13, m_content, UI::TextStyle::Tone::secondary));
}

QWidget* KeyboardShortcutsPane::groupHeader(const KeyboardShortcutsModel::Group& group)
{
    auto* header = new QWidget(m_content);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* title = UI::TextStyle::label(group.title, 13, header, UI::TextStyle::Tone::primary, QFont::DemiBold);
    layout->addWidget(title);
    layout->addStretch();
    const QString pane = group.entries.first().pane;
    if (!pane.isEmpty()) {
        auto* link = new QPushButton(KeyboardShortcutsModel::settingsLinkText(pane), header);
        link->setFlat(true);
        link->setCursor(Qt::PointingHandCursor);
        UI::TextStyle::setPixelSize(link, 11);
        link->setStyleSheet(QStringLiteral("QPushButton { color: palette(link); border: none; padding: 0; }"));
        connect(link, &QPushButton::clicked, this, [this, pane] {
            if (m_navigate)
                m_navigate(pane);
        });
        layout->addWidget(link);
    }
    return header;
}

void KeyboardShortcutsPane::addSection(const QString& title, QWidget* header)
{
    m_sectionTitles.append(title);
    if (!header)
        header = UI::TextStyle::label(title, 13, m_content, UI::TextStyle::Tone::primary, QFont::DemiBold);
    m_contentLayout->addWidget(header);
    m_contentLayout->addWidget(paneCard(m_content));
}

void KeyboardShortcutsPane::addEntryRow(const ShortcutEntry& entry)
{
    addRow(m_model.row(entry), [this, entry](const auto& shortcut) {
        m_model.write(entry, shortcut);
        scheduleRedraw();
    }, entry.read);
}

void KeyboardShortcutsPane::addActionRow(const ActionShortcutBinding& binding)
{
    ActionShortcutStore& store = m_catalogue.actions();
    const QString actionID = binding.actionID;
    addRow(m_model.actionRow(binding), [this, binding](const auto& shortcut) {
        m_model.assign(binding, shortcut);
        scheduleRedraw();
    }, [&store, actionID]() -> std::optional<Core::GlobalShortcut> {
        const auto current = store.binding(actionID);
        return current ? std::optional(current->shortcut) : std::nullopt;
    });
}

void KeyboardShortcutsPane::addRow(const KeyboardShortcutsModel::Row& row,
                                   std::function<void(const std::optional<Core::GlobalShortcut>&)> write,
                                   std::function<std::optional<Core::GlobalShortcut>()> read)
{
    QWidget* card = m_contentLayout->itemAt(m_contentLayout->count() - 1)->widget();
    auto* line = new QWidget(card);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(UI::TextStyle::label(row.title, 13, line));
    if (row.message) {
        auto* message = new QHBoxLayout;
        message->setSpacing(4);
        const QColor colour = row.isProblem ? paneOrange : UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary);
        message->addWidget(symbolLabel(row.isProblem ? QStringLiteral("exclamationmark.triangle.fill")
                                                     : QStringLiteral("info.circle"),
                                       colour, 11, line));
        QLabel* text = UI::TextStyle::label(*row.message, 11, line, UI::TextStyle::Tone::secondary);
        if (row.isProblem)
            text->setStyleSheet(QStringLiteral("color: rgb(255, 149, 0);"));
        text->setWordWrap(true);
        message->addWidget(text, 1);
        texts->addLayout(message);
    }
    layout->addLayout(texts, 1);
    layout->addSpacing(8);

    auto* recorder = new ShortcutRecorder(m_catalogue, {read, write},
                                          {.owner = row.owner, .label = row.title, .showsProblem = false, .followsChanges = false}, line,
                                          m_recorderHooks);
    layout->addWidget(recorder);
    auto* clear = new QPushButton(QStringLiteral("Clear"), line);
    clear->setEnabled(row.shortcut.has_value());
    clear->setAccessibleName(QStringLiteral("Clear ") + row.title);
    connect(clear, &QPushButton::clicked, recorder, [write] { write(std::nullopt); });
    layout->addWidget(clear);
    card->layout()->addWidget(line);
}

} // namespace Features::Shortcuts
