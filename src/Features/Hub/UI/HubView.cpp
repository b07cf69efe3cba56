#include "Features/Hub/UI/HubView.h"

#include "Features/Hub/HubGrid.h"
#include "Features/Hub/HubModel.h"
#include "Features/Hub/HubTileTexts.h"
#include "Features/Hub/UI/HubTileButton.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/Buttons/PanelButton.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Hub {

namespace {

// A small round dot of the pager: strong for the page in view.
class HubPageDot : public QAbstractButton {
public:
    explicit HubPageDot(QWidget* parent) : QAbstractButton(parent) { setFixedSize(11, 11); setFocusPolicy(Qt::NoFocus); }
    void setCurrent(bool current)
    {
        m_current = current;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(m_current ? 0.75f : 0.22f);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(2, 2, 7, 7));
    }

private:
    bool m_current = false;
};

QToolButton* hubChevron(const QString& symbol, const QString& name, const QString& help, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(UI::Symbols::icon(symbol));
    button->setIconSize({10, 10});
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAccessibleName(name);
    button->setToolTip(help);
    return button;
}

} // namespace

HubView::HubView(HubModel& model, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_actions(std::move(actions))
{
    setFixedSize(panelWidth, panelHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(makeHeader());
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    layout->addWidget(divider);
    m_body = new QStackedWidget(this);
    m_body->addWidget(makeGrid());
    m_body->addWidget(makeEmptyState());
    layout->addWidget(m_body, 1);
    layout->addWidget(makeFooter());
    connect(&m_model, &HubModel::changed, this, &HubView::refresh);
    refresh();
}

QWidget* HubView::makeHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(18, 14, 18, 14);
    row->setSpacing(10);
    auto* glass = new QLabel(header);
    glass->setPixmap(UI::Symbols::tinted(QStringLiteral("magnifyingglass"), UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary), 14, devicePixelRatioF()));
    row->addWidget(glass);
    m_search = new QLineEdit(header);
    m_search->setPlaceholderText(QStringLiteral("Go to a section, window or tool"));
    m_search->setFrame(false);
    m_search->setAccessibleName(QStringLiteral("Filter tiles"));
    UI::TextStyle::setPixelSize(m_search, 17);
    m_search->setStyleSheet(QStringLiteral("background: transparent"));
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) { m_model.setQuery(text); });
    row->addWidget(m_search, 1);

    auto* scopes = new QButtonGroup(header);
    const QString help = QStringLiteral("Your favourites, or every place Tessary has. Tab switches.");
    for (const HubModel::Scope scope : {HubModel::Scope::favourites, HubModel::Scope::all}) {
        auto* segment = new QPushButton(HubModel::scopeTitle(scope), header);
        segment->setCheckable(true);
        segment->setFocusPolicy(Qt::NoFocus);
        segment->setToolTip(help);
        scopes->addButton(segment);
        row->addWidget(segment);
        connect(segment, &QPushButton::clicked, this, [this, scope] { m_model.setScope(scope); });
        (scope == HubModel::Scope::all ? m_allScope : m_favouritesScope) = segment;
    }
    row->setSpacing(10);

    auto* options = new QToolButton(header);
    options->setIcon(UI::Symbols::icon(QStringLiteral("ellipsis.circle")));
    options->setIconSize({15, 15});
    options->setAutoRaise(true);
    options->setFocusPolicy(Qt::NoFocus);
    options->setPopupMode(QToolButton::InstantPopup);
    options->setAccessibleName(QStringLiteral("Hub options"));
    auto* menu = new QMenu(options);
    menu->addAction(QStringLiteral("Choose and Arrange Favourites…"), this, [this] {
        if (m_actions.customise)
            m_actions.customise();
    });
    options->setMenu(menu);
    row->addWidget(options);
    return header;
}

QWidget* HubView::makeGrid()
{
    auto* grid = new QWidget(this);
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(20, 16, 20, 0);
    layout->setHorizontalSpacing(10);
    layout->setVerticalSpacing(10);
    layout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int index = 0; index < HubGrid::pageSize; ++index) {
        auto* tile = new HubTileButton(grid);
        connect(tile, &QAbstractButton::clicked, this, [this, tile] {
            // The press selects first, then the controller decides what opening means.
            const HubTile pressed = tile->tile();
            m_model.select(pressed.id);
            if (m_actions.open)
                m_actions.open(pressed);
        });
        layout->addWidget(tile, index / HubGrid::columns, index % HubGrid::columns);
        m_tiles.append(tile);
    }
    return grid;
}

QWidget* HubView::makeEmptyState()
{
    auto* empty = new QWidget(this);
    auto* layout = new QVBoxLayout(empty);
    layout->setSpacing(6);
    layout->addStretch(1);
    m_emptyTitle = UI::TextStyle::label(QString(), 12, empty, UI::TextStyle::Tone::primary, QFont::Medium);
    m_emptyDetail = UI::TextStyle::label(QString(), 11, empty, UI::TextStyle::Tone::secondary);
    for (QLabel* label : {m_emptyTitle, m_emptyDetail}) {
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return empty;
}

QWidget* HubView::makeFooter()
{
    auto* footer = new QWidget(this);
    footer->setFixedHeight(40);
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(18, 0, 18, 0);
    row->setSpacing(10);
    m_footer = UI::TextStyle::label(QString(), 11, footer, UI::TextStyle::Tone::secondary);
    row->addWidget(m_footer);
    m_fix = new UI::PanelButton(QString(), footer);
    connect(m_fix, &QAbstractButton::clicked, this, [this] {
        if (const std::optional<HubTile> selected = m_model.selected(); selected && m_actions.fix)
            m_actions.fix(*selected);
    });
    row->addWidget(m_fix);
    row->addStretch(1);
    row->addSpacing(8);

    m_pager = new QWidget(footer);
    auto* pager = new QHBoxLayout(m_pager);
    pager->setContentsMargins(0, 0, 0, 0);
    pager->setSpacing(6);
    m_previous = hubChevron(QStringLiteral("chevron.left"), QStringLiteral("Previous page"), QStringLiteral("Previous page, Ctrl+Left"), m_pager);
    m_next = hubChevron(QStringLiteral("chevron.right"), QStringLiteral("Next page"), QStringLiteral("Next page, Ctrl+Right"), m_pager);
    connect(m_previous, &QAbstractButton::clicked, this, [this] { m_model.showPage(m_model.page() - 1); });
    connect(m_next, &QAbstractButton::clicked, this, [this] { m_model.showPage(m_model.page() + 1); });
    pager->addWidget(m_previous);
    m_dotsLayout = new QHBoxLayout;
    m_dotsLayout->setSpacing(6);
    pager->addLayout(m_dotsLayout);
    pager->addWidget(m_next);
    // Hidden by transparency, so the footer keeps its layout with one page.
    m_pager->setGraphicsEffect(new QGraphicsOpacityEffect(m_pager));
    row->addWidget(m_pager);
    return footer;
}

void HubView::refresh()
{
    if (m_search->text() != m_model.query())
        m_search->setText(m_model.query());
    if (m_focusToken != m_model.focusToken()) {
        m_focusToken = m_model.focusToken();
        m_search->setFocus();
    }
    m_favouritesScope->setChecked(m_model.scope() == HubModel::Scope::favourites);
    m_allScope->setChecked(m_model.scope() == HubModel::Scope::all);

    const bool queryIsEmpty = m_model.query().isEmpty();
    const QList<HubTile> visible = m_model.visible();
    const std::optional<HubTile> selected = m_model.selected();
    for (int index = 0; index < m_tiles.size(); ++index) {
        HubTileButton* button = m_tiles[index];
        if (index >= visible.size()) {
            button->hide();
            continue;
        }
        const HubTile& tile = visible[index];
        button->bind(tile, HubTileTexts::digit(index, queryIsEmpty), selected && selected->id == tile.id);
        button->show();
    }
    const bool empty = m_model.results().isEmpty();
    m_body->setCurrentIndex(empty ? 1 : 0);
    if (empty) {
        const HubTileTexts::EmptyState state = HubTileTexts::emptyState(m_model.scope(), queryIsEmpty);
        m_emptyTitle->setText(state.title);
        m_emptyDetail->setText(state.detail);
    }
    refreshFooter();
    refreshPager();
}

void HubView::refreshFooter()
{
    const std::optional<HubTile> selected = m_model.selected();
    const bool blocked = selected && selected->requirement;
    m_footer->setText(blocked ? HubTileTexts::problem(*selected) : HubTileTexts::hint(m_model.query().isEmpty()));
    const bool fixable = blocked && selected->fixTitle;
    if (fixable)
        m_fix->setText(*selected->fixTitle);
    m_fix->setVisible(fixable);
}

void HubView::refreshPager()
{
    const int count = int(m_model.results().size());
    const int pages = HubGrid::pageCount(count);
    const int page = m_model.page();
    while (m_dots.size() < pages) {
        auto* dot = new HubPageDot(m_pager);
        const int index = int(m_dots.size());
        connect(dot, &QAbstractButton::clicked, this, [this, index] { m_model.showPage(index); });
        m_dotsLayout->addWidget(dot);
        m_dots.append(dot);
    }
    while (m_dots.size() > pages)
        delete m_dots.takeLast();
    for (int index = 0; index < m_dots.size(); ++index) {
        static_cast<HubPageDot*>(m_dots[index])->setCurrent(index == page);
        m_dots[index]->setAccessibleName(HubTileTexts::pageDotName(index, pages));
    }
    m_previous->setEnabled(m_model.selectedIndex() >= HubGrid::pageSize);
    m_next->setEnabled(count > 0 && page + 1 < pages);
    const bool shown = count > HubGrid::pageSize;
    static_cast<QGraphicsOpacityEffect*>(m_pager->graphicsEffect())->setOpacity(shown ? 1.0 : 0.0);
    m_pager->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
}

QList<HubTileButton*> HubView::shownTiles() const
{
    QList<HubTileButton*> shown;
    for (HubTileButton* tile : m_tiles)
        if (!tile->isHidden())
            shown.append(tile);
    return shown;
}

bool HubView::isShowingEmptyState() const
{
    return m_body->currentIndex() == 1;
}

QString HubView::emptyTitle() const
{
    return m_emptyTitle->text();
}

QString HubView::footerText() const
{
    return m_footer->text();
}

bool HubView::isPagerShown() const
{
    return static_cast<QGraphicsOpacityEffect*>(m_pager->graphicsEffect())->opacity() > 0;
}

} // namespace Features::Hub
