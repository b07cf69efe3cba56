#include "Features/WindowSwitcher/UI/SwitcherView.h"

#include "Features/WindowSwitcher/SwitcherLayout.h"
#include "Features/WindowSwitcher/UI/SwitcherTile.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace Features::WindowSwitcher {

SwitcherView::SwitcherView(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("App switcher"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(padding), int(padding), int(padding), int(padding));
    layout->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    auto* glass = new QLabel(this);
    glass->setPixmap(UI::Symbols::icon(QStringLiteral("magnifyingglass")).pixmap(11, 11));
    header->addWidget(glass);
    m_filter = UI::TextStyle::label(QString(), 12, this);
    header->addWidget(m_filter);
    header->addStretch(1);
    m_selectedApp = UI::TextStyle::label(QString(), 12, this, UI::TextStyle::Tone::secondary);
    header->addWidget(m_selectedApp);
    layout->addLayout(header);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_grid = new QWidget;
    m_grid->setAutoFillBackground(false);
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(int(spacing));
    m_gridLayout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_scroll->setWidget(m_grid);
    m_scrolling = new QPropertyAnimation(m_scroll->verticalScrollBar(), "value", this);
    m_scrolling->setDuration(120);
    m_scrolling->setEasingCurve(QEasingCurve::OutCubic);
    layout->addWidget(m_scroll);

    m_empty = UI::TextStyle::label(QString(), 13, this, UI::TextStyle::Tone::secondary);
    m_empty->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_empty);

    m_footer = UI::TextStyle::label(QString(), 11, this, UI::TextStyle::Tone::secondary);
    m_footer->setAlignment(Qt::AlignCenter);
    // A narrow list keeps every hint, on more lines.
    m_footer->setWordWrap(true);
    layout->addWidget(m_footer);
}

QStringList SwitcherView::footerPairs(bool filterIsEmpty)
{
    if (filterIsEmpty)
        return {QStringLiteral("Tab next"), QStringLiteral("Shift+Tab back"), QStringLiteral("Q quit app"),
                QStringLiteral("W close window"), QStringLiteral("Esc cancel")};
    return {QStringLiteral("Tab next"), QStringLiteral("Shift+Tab back"), QStringLiteral("Delete to edit the filter"),
            QStringLiteral("Esc cancel")};
}

QString SwitcherView::footer(bool filterIsEmpty)
{
    // A narrow list wraps between two pairs, never inside one: each key
    // stays with what it does.
    QStringList kept;
    for (QString pair : footerPairs(filterIsEmpty))
        kept.append(pair.replace(u' ', QChar(0x00A0)));
    return kept.join(QStringLiteral("   "));
}

QString SwitcherView::nothingMatches(const QString& filter)
{
    return QStringLiteral("Nothing matches \u201C") + filter + QStringLiteral("\u201D");
}

void SwitcherView::show(const Model& model)
{
    const SwitcherState& state = model.state;
    const QList<SwitcherItem> visible = state.visibleItems();
    const std::optional<SwitcherItem> selected = state.selected();
    const SwitcherLayout layout =
        SwitcherLayout::of(int(visible.size()), model.showsPreviews, model.maxWidth, spacing, padding);
    const SwitcherLayout::Metrics& metrics = SwitcherLayout::metrics(model.showsPreviews);

    m_filter->setText(state.filter().isEmpty() ? QStringLiteral("Type to filter") : state.filter());
    m_filter->setForegroundRole(state.filter().isEmpty() ? QPalette::PlaceholderText : QPalette::WindowText);
    m_filter->setAccessibleName(state.filter().isEmpty() ? QStringLiteral("Type to filter")
                                                          : QStringLiteral("Filter, ") + state.filter());
    m_selectedApp->setText(selected ? selected->app.name : QString());

    qDeleteAll(m_tiles);
    m_tiles.clear();
    // Each tile in each of its looks, selected or not, bounded by the list;
    // kept while the panel is away.
    if (!state.items().isEmpty() && m_paintings.size() > 4 * state.items().size())
        m_paintings.clear();
    SwitcherTile* selectedTile = nullptr;
    for (qsizetype i = 0; i < visible.size(); ++i) {
        const SwitcherItem& item = visible.at(i);
        auto* tile = new SwitcherTile(item, model.thumbnails.value(item.id()), model.showsPreviews, &m_paintings, m_grid);
        tile->setSelected(selected && selected->id() == item.id());
        tile->onHover = [this](const QString& id) {
            if (onHover)
                onHover(id);
        };
        tile->onChoose = [this](const QString& id) {
            if (onChoose)
                onChoose(id);
        };
        m_gridLayout->addWidget(tile, int(i / layout.columns), int(i % layout.columns));
        m_tiles.append(tile);
        if (tile->isSelected())
            selectedTile = tile;
    }
    const bool nothing = visible.isEmpty();
    m_scroll->setVisible(!nothing);
    m_empty->setVisible(nothing);
    m_empty->setText(nothing ? nothingMatches(state.filter()) : QString());
    m_empty->setFixedSize(metrics.emptyState.toSize());
    m_scroll->setFixedHeight(int(layout.gridHeight));
    m_scroll->setVerticalScrollBarPolicy(layout.scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_footer->setText(footer(state.filter().isEmpty()));
    const int width = int(std::max(layout.width, nothing ? metrics.emptyState.width() + 2 * padding : 0.0));
    setFixedWidth(width);
    m_footer->setFixedHeight(m_footer->heightForWidth(width - int(2 * padding)));
    adjustSize();
    const std::optional<QString> selectedID = selected ? std::optional<QString>(selected->id()) : std::nullopt;
    // A new selection scrolls just far enough into view; the one the view
    // first shows with does not scroll.
    if (selectedTile && m_shownSelection && selectedID != m_shownSelection) {
        const int row = int(m_tiles.indexOf(selectedTile)) / layout.columns;
        const int top = row * (selectedTile->height() + int(spacing));
        scrollTo(top, top + selectedTile->height() - 1);
    }
    if (!selectedID) {
        m_scrolling->stop();
        m_scroll->verticalScrollBar()->setValue(0);
    }
    m_shownSelection = selectedID;
}

void SwitcherView::scrollTo(int top, int bottom)
{
    // The grid's fixed height: a view not laid out yet has no viewport size.
    const int viewHeight = m_scroll->maximumHeight();
    const int from = scrollTarget();
    int target = from;
    if (top < target)
        target = top;
    else if (bottom > target + viewHeight)
        target = bottom - viewHeight + 1;
    if (target == from)
        return;
    m_scrolling->stop();
    m_scrolling->setStartValue(m_scroll->verticalScrollBar()->value());
    m_scrolling->setEndValue(target);
    m_scrolling->start();
}

int SwitcherView::scrollTarget() const
{
    return m_scrolling->state() == QAbstractAnimation::Running ? m_scrolling->endValue().toInt()
                                                                : m_scroll->verticalScrollBar()->value();
}

QString SwitcherView::headerText() const
{
    return m_filter->text();
}

QString SwitcherView::footerText() const
{
    return m_footer->text();
}

QString SwitcherView::emptyText() const
{
    return m_empty->isHidden() ? QString() : m_empty->text();
}

} // namespace Features::WindowSwitcher
