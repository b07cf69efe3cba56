#include "Features/Hub/UI/HubSettingsView.h"

#include "Features/Hub/HubSettingsModel.h"
#include "Shell/Favourites/FavouriteEntry.h"
#include "Shell/Favourites/FavouriteList.h"
#include "Shell/Favourites/FavouritesStore.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/DraggableRow.h"

#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Hub {

const QString HubSettingsView::hubFooter = QStringLiteral(
    "Your favourites as tiles, and every section, window and tool under All. Type to search everything, arrows to "
    "choose, Return to open, Tab to switch, and 1 to 9 for the first nine while nothing is typed. No shortcut until you "
    "set one: Ctrl+Super+V, the obvious one, sits next to paste in too many apps. The palette's \"Show the Hub\" works "
    "either way.");
const QString HubSettingsView::favouritesFooter = QStringLiteral(
    "One list, shown three ways: the Hub's first page, what the palette opens on (Ctrl+1 to Ctrl+9 run the first nine), "
    "and the radial menu's wedges until you arrange the ring yourself. Ctrl+K on any row in the palette adds it here. A "
    "shortcut beside a favourite is the same one \"Assign Shortcut\" gives its row in the palette.");
const QString HubSettingsView::suggestedFooter = QStringLiteral(
    "Ctrl+Alt+Super and a letter from the tile's name, for the first fifteen favourites that have no shortcut yet. Not "
    "Alt+Super alone: with Alt, letters open the menus of many apps. Eight letters are never suggested. Anything another "
    "app has claimed is refused and named.");

namespace {

// What a dragged favourite row carries: its place among the shown rows.
const QString favouriteRowFormat = QStringLiteral("application/x-tessary-hub-favourite-row");

QLabel* hubWarning(const QString& text, QWidget* parent)
{
    QLabel* label = UI::TextStyle::wrappingLabel(QStringLiteral("⚠ ") + text, 11, parent);
    UI::TextStyle::setColour(label, QColor(255, 149, 0));
    return label;
}

QWidget* hubSettingsGroup(const QString& title, const QString& footer, QWidget* parent, QLayout*& content)
{
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(title, holder);
    content = new QVBoxLayout(group);
    layout->addWidget(group);
    auto* note = UI::TextStyle::label(footer, 11, holder, UI::TextStyle::Tone::secondary);
    note->setWordWrap(true);
    layout->addWidget(note);
    return holder;
}

QToolButton* hubRowButton(const QString& symbol, const QString& name, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(UI::Symbols::icon(symbol));
    button->setAutoRaise(true);
    button->setAccessibleName(name);
    return button;
}

} // namespace

HubSettingsView::HubSettingsView(std::unique_ptr<HubSettingsModel> model, Dependencies dependencies, QWidget* parent)
    : QWidget(parent)
    , m_model(std::move(model))
    , m_dependencies(std::move(dependencies))
{
    m_layout = new QVBoxLayout(this);
    refresh();
}

HubSettingsView::~HubSettingsView() = default;

void HubSettingsView::refresh()
{
    if (m_content)
        m_content->deleteLater();
    m_content = new QWidget(this);
    auto* layout = new QVBoxLayout(m_content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(hubSection());
    layout->addWidget(favouritesSection());
    layout->addWidget(suggestedSection());
    layout->addStretch();
    m_layout->addWidget(m_content);
}

QString HubSettingsView::reportText() const
{
    return m_report ? m_report->text() : QString();
}

QWidget* HubSettingsView::hubSection()
{
    QLayout* content = nullptr;
    QWidget* section = hubSettingsGroup(QStringLiteral("Hub"), hubFooter, m_content, content);
    QWidget* group = content->parentWidget();
    auto* form = new QFormLayout;
    static_cast<QVBoxLayout*>(content)->addLayout(form);
    if (m_dependencies.recorder)
        form->addRow(QStringLiteral("Show the Hub"),
                     m_dependencies.recorder(group, QStringLiteral("hubShortcut"), QString(),
                                             [this] { return m_model->hubShortcut(); },
                                             [this](const Shortcut& shortcut) {
                                                 m_model->setHubShortcut(shortcut);
                                                 QTimer::singleShot(0, this, &HubSettingsView::refresh);
                                             }));
    if (const auto problem = m_model->problems().constFind(HubSettingsModel::hubProblemKey); problem != m_model->problems().cend())
        form->addRow(hubWarning(*problem, group));
    if (m_model->isHubShortcutTaken())
        form->addRow(hubWarning(QStringLiteral("Another app already uses that combination."), group));
    auto* show = new QPushButton(QStringLiteral("Show the Hub"), group);
    connect(show, &QPushButton::clicked, this, [this] {
        if (m_dependencies.showHub)
            m_dependencies.showHub();
    });
    form->addRow(QStringLiteral("Show it now"), show);
    return section;
}

QWidget* HubSettingsView::favouritesSection()
{
    QLayout* content = nullptr;
    QWidget* section = hubSettingsGroup(QStringLiteral("Favourites"), favouritesFooter, m_content, content);
    QWidget* group = content->parentWidget();
    const QStringList ids = m_dependencies.favourites();
    m_favouritesGroup = group;
    m_favouriteRows.clear();
    m_shownFavourites.clear();
    group->setAcceptDrops(true);
    group->installEventFilter(this);
    for (const Shell::FavouriteEntry& entry : m_dependencies.entries()) {
        QWidget* row = favouriteRow(entry, ids, int(m_favouriteRows.size()), group);
        m_favouriteRows.append(row);
        m_shownFavourites.append(entry.id);
        content->addWidget(row);
    }

    auto* add = new QToolButton(group);
    add->setText(QStringLiteral("Add a Favourite"));
    add->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(add);
    const QList<HubSettingsModel::AddGroup> groups = HubSettingsModel::addGroups(m_dependencies.destinations(), ids);
    for (const HubSettingsModel::AddGroup& kind : groups) {
        menu->addSection(kind.title);
        for (const Shell::HubDestination& place : kind.places) {
            const QString id = *Shell::FavouritesStore::favouriteId(place);
            menu->addAction(place.title, this, [this, id] {
                QStringList now = m_dependencies.favourites();
                if (!now.contains(id))
                    m_dependencies.commitFavourites(now + QStringList{id});
                QTimer::singleShot(0, this, &HubSettingsView::refresh);
            });
        }
    }
    add->setMenu(menu);
    add->setEnabled(!groups.isEmpty());
    content->addWidget(add);
    return section;
}

QWidget* HubSettingsView::favouriteRow(const Shell::FavouriteEntry& entry, const QStringList& ids, int index, QWidget* parent)
{
    auto* row = new UI::DraggableRow({.dragData = [index] {
                                         auto* data = new QMimeData;
                                         data->setData(favouriteRowFormat, QByteArray::number(index));
                                         return data;
                                     }},
                                     parent);
    auto* lines = new QVBoxLayout(row);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(3);
    auto* first = new QHBoxLayout;
    first->setSpacing(8);
    lines->addLayout(first);
    auto* symbol = new QLabel(row);
    symbol->setPixmap(UI::Symbols::tinted(entry.symbol, UI::TextStyle::colour(row, UI::TextStyle::Tone::secondary), 12, devicePixelRatioF()));
    symbol->setFixedWidth(18);
    first->addWidget(symbol);
    const std::optional<int> digit = Shell::FavouriteList::digit(entry.id, ids);
    auto* number = UI::TextStyle::label(digit ? QString::number(*digit) : QString(), 11, row, UI::TextStyle::Tone::secondary, QFont::DemiBold);
    number->setFixedWidth(12);
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    first->addWidget(number);
    first->addWidget(UI::TextStyle::label(entry.title, 13, row));
    first->addStretch();

    const bool dedicated = entry.destination && entry.destination->dedicated;
    if (m_dependencies.recorder && !dedicated) {
        const QString title = entry.destination ? QStringLiteral("Open ") + entry.destination->title : entry.title;
        first->addWidget(m_dependencies.recorder(
            row, QStringLiteral("action.") + entry.id, QStringLiteral("Shortcut for ") + entry.title,
            [this, id = entry.id] { return m_dependencies.binding(id); },
            [this, id = entry.id, title](const Shortcut& shortcut) {
                m_model->setRowShortcut(shortcut, id, title);
                QTimer::singleShot(0, this, &HubSettingsView::refresh);
            }));
    }
    const auto commit = [this](const QStringList& next) {
        m_dependencies.commitFavourites(next);
        QTimer::singleShot(0, this, &HubSettingsView::refresh);
    };
    auto* up = hubRowButton(QStringLiteral("chevron.up"), QStringLiteral("Move ") + entry.title + QStringLiteral(" up"), row);
    up->setEnabled(!ids.isEmpty() && ids.first() != entry.id);
    connect(up, &QToolButton::clicked, this, [this, commit, id = entry.id] { commit(Shell::FavouriteList::moving(id, -1, m_dependencies.favourites())); });
    auto* down = hubRowButton(QStringLiteral("chevron.down"), QStringLiteral("Move ") + entry.title + QStringLiteral(" down"), row);
    down->setEnabled(!ids.isEmpty() && ids.last() != entry.id);
    connect(down, &QToolButton::clicked, this, [this, commit, id = entry.id] { commit(Shell::FavouriteList::moving(id, 1, m_dependencies.favourites())); });
    auto* remove = hubRowButton(QStringLiteral("minus.circle"), QStringLiteral("Remove ") + entry.title + QStringLiteral(" from Favourites"), row);
    remove->setToolTip(QStringLiteral("Remove from Favourites"));
    connect(remove, &QToolButton::clicked, this, [this, commit, id = entry.id] { commit(Shell::FavouriteList::removing(id, m_dependencies.favourites())); });
    for (QToolButton* button : {up, down, remove})
        first->addWidget(button);

    if (const auto problem = m_model->problems().constFind(entry.id); problem != m_model->problems().cend())
        lines->addWidget(hubWarning(*problem, row));
    else if (m_dependencies.isUnavailable && m_dependencies.isUnavailable(entry.id))
        lines->addWidget(hubWarning(QStringLiteral("Another app already uses this combination."), row));
    return row;
}

bool HubSettingsView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_favouritesGroup)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData()->hasFormat(favouriteRowFormat))
            return false;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop:
        return dropFavourite(*static_cast<QDropEvent*>(event));
    default:
        return QWidget::eventFilter(watched, event);
    }
}

bool HubSettingsView::dropFavourite(const QDropEvent& drop)
{
    bool isRow = false;
    const int source = drop.mimeData()->data(favouriteRowFormat).toInt(&isRow);
    if (!isRow || source < 0 || source >= m_shownFavourites.size())
        return false;
    // Before the first row whose middle lies below the drop.
    int destination = 0;
    for (const QWidget* row : std::as_const(m_favouriteRows))
        if (row->geometry().center().y() < drop.position().y())
            ++destination;
    m_dependencies.commitFavourites(
        HubSettingsModel::dropped(m_dependencies.favourites(), m_shownFavourites, {source}, destination));
    QTimer::singleShot(0, this, &HubSettingsView::refresh);
    return true;
}

QWidget* HubSettingsView::suggestedSection()
{
    QLayout* content = nullptr;
    QWidget* section = hubSettingsGroup(QStringLiteral("Suggested shortcuts"), suggestedFooter, m_content, content);
    QWidget* group = content->parentWidget();
    auto* buttons = new QHBoxLayout;
    auto* use = new QPushButton(QStringLiteral("Use Suggested Shortcuts"), group);
    auto* remove = new QPushButton(QStringLiteral("Remove Tile Shortcuts"), group);
    buttons->addWidget(use);
    buttons->addWidget(remove);
    buttons->addStretch();
    static_cast<QVBoxLayout*>(content)->addLayout(buttons);
    connect(use, &QPushButton::clicked, this, [this] {
        m_model->applySuggested(m_dependencies.destinations());
        QTimer::singleShot(0, this, &HubSettingsView::refresh);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        m_model->removeTileShortcuts(m_dependencies.destinations());
        QTimer::singleShot(0, this, &HubSettingsView::refresh);
    });
    m_report = nullptr;
    if (const std::optional<QString>& report = m_model->suggestionReport()) {
        m_report = UI::TextStyle::label(*report, 11, group, UI::TextStyle::Tone::secondary);
        m_report->setWordWrap(true);
        content->addWidget(m_report);
    }
    auto* reset = new QPushButton(QStringLiteral("Reset Favourites"), group);
    connect(reset, &QPushButton::clicked, this, [this] {
        m_model->resetFavourites();
        QTimer::singleShot(0, this, &HubSettingsView::refresh);
    });
    content->addWidget(reset);
    return section;
}

} // namespace Features::Hub
