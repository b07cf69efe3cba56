#include "UI/Panel/MainPanelView.h"

#include "Core/Settings/Defaults.h"
#include "Core/Shortcuts/GlobalShortcut.h"
#include "Shell/Contributions.h"
#include "Shell/Hub/PanelSectionDescriptions.h"
#include "Shell/Panel/MainPanelModel.h"
#include "Shell/Panel/PanelContentRules.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/PanelCard.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/Buttons/PanelMenuRow.h"
#include "UI/Panel/RoundedPlate.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace UI {

namespace {

constexpr int cardPadding = 14;
constexpr int cardSpacing = 12;
constexpr int backSize = 24;

std::optional<int> mainScreenUsableHeight()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? std::optional(screen->availableGeometry().height()) : std::nullopt;
}

// The Back control: a chevron on a faint disc, the whole disc taking clicks.
class PanelBackButton : public QToolButton {
public:
    explicit PanelBackButton(QWidget* parent)
        : QToolButton(parent)
    {
        setFixedSize(backSize, backSize);
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("Back"));
        setAccessibleName(QStringLiteral("Back"));
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const PanelColours colours = PanelColours::from(palette());
        painter.setPen(Qt::NoPen);
        painter.setBrush(PanelColours::withOpacity(colours.primary, isDown() ? 0.16 : 0.08));
        painter.drawEllipse(rect());
        // The "chevron.left" symbol, drawn: the theme has no such icon.
        QPen pen(colours.primary, 1.8);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const QPointF centre = QRectF(rect()).center();
        painter.drawPolyline(QPolygonF({centre + QPointF(2, -5), centre + QPointF(-3, 0), centre + QPointF(2, 5)}));
    }
};

// The scrolling middle. It holds the keyboard focus while the panel is key
// (its arrows scroll) but draws nothing that shows it, so taking or losing
// the focus repaints nothing: the focus arrives just after the panel's first
// paint, and a repaint of the whole middle there would double its cost.
class PanelMiddle : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    void focusInEvent(QFocusEvent*) override {}
    void focusOutEvent(QFocusEvent*) override {}
};

} // namespace

MainPanelView::MainPanelView(Shell::MainPanelModel& model, const Shell::Contributions& contributions,
                             const Core::Defaults& defaults, Shell::PanelDisplayModel& display,
                             Shell::PanelSoundModel& sound, Platform::AudioOutputDevices& outputs,
                             PanelHomeView::Hooks homeHooks, Actions actions, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_contributions(contributions)
    , m_descriptions(contributions)
    , m_defaults(defaults)
    , m_display(display)
    , m_sound(sound)
    , m_outputs(outputs)
    , m_homeHooks(std::move(homeHooks))
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("mainPanelView"));
    setFixedWidth(Shell::PanelContentRules::width);
    auto* stack = new QVBoxLayout(this);
    // The middle reaches the card's sides (its scroll bar at the edge); the
    // header and the middle's content keep the card's inset, and the footer
    // reaches 6 further out.
    stack->setContentsMargins(0, cardPadding, 0, cardPadding);
    stack->setSpacing(cardSpacing);
    stack->addWidget(makeHeader());

    m_middle = new PanelMiddle(this);
    m_middle->setObjectName(QStringLiteral("panelMiddle"));
    m_middle->setFrameShape(QFrame::NoFrame);
    m_middle->setWidgetResizable(true);
    m_middle->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_middle->setBackgroundRole(QPalette::NoRole);
    m_middle->setAutoFillBackground(false);
    m_middle->viewport()->setAutoFillBackground(false);
    // Reaches the card's edges while its content keeps the card's inset.
    m_middle->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(m_middle);

    m_footer = makeFooter();
    stack->addWidget(m_footer);

    connect(&m_model, &Shell::MainPanelModel::detailChanged, this, &MainPanelView::showPage);
    connect(&m_model, &Shell::MainPanelModel::availableChanged, this, &MainPanelView::showPage);
    connect(&m_model, &Shell::MainPanelModel::showsDisplaySliderChanged, this, &MainPanelView::showPage);
    connect(&m_model, &Shell::MainPanelModel::showsSoundSliderChanged, this, &MainPanelView::showPage);
    showPage();
}

MainPanelView::~MainPanelView() = default;

QWidget* MainPanelView::header() const
{
    return m_header->isHidden() ? nullptr : m_header;
}

QWidget* MainPanelView::makeHeader()
{
    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("panelHeader"));
    auto* row = new QHBoxLayout(m_header);
    row->setContentsMargins(cardPadding, 0, cardPadding, 0);
    row->setSpacing(6);
    m_back = new PanelBackButton(m_header);
    connect(m_back, &QAbstractButton::clicked, this, [this] { m_model.setDetail(std::nullopt); });
    row->addWidget(m_back);
    m_title = TextStyle::label(QString(), 14, m_header, TextStyle::Tone::primary, QFont::DemiBold);
    m_title->setTextFormat(Qt::PlainText);
    row->addWidget(m_title);
    row->addStretch(1);
    auto* backShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Left), m_header);
    backShortcut->setContext(Qt::WindowShortcut);
    connect(backShortcut, &QShortcut::activated, this, [this] {
        if (m_model.detail())
            m_model.setDetail(std::nullopt);
    });
    return m_header;
}

QWidget* MainPanelView::makeFooter()
{
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("panelFooter"));
    auto* column = new QVBoxLayout(footer);
    column->setContentsMargins(cardPadding - 6, 0, cardPadding - 6, 0);
    column->setSpacing(0);
    auto* divider = new QWidget(footer);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette faint = divider->palette();
    faint.setColor(QPalette::Window, PanelColours::withOpacity(palette().color(QPalette::WindowText), 0.15));
    divider->setPalette(faint);
    auto* dividerRow = new QHBoxLayout;
    dividerRow->setContentsMargins(6, 0, 6, 4);
    dividerRow->addWidget(divider);
    column->addLayout(dividerRow);

    const std::optional<Core::GlobalShortcut> paletteShortcut = m_defaults.commandPaletteShortcut();
    const std::optional<QString> paletteKeys =
        paletteShortcut ? std::optional(paletteShortcut->displayString()) : std::nullopt;
    m_rows = {
        new PanelMenuRow(Shell::PanelContentRules::mainWindowRowTitle(m_descriptions, std::nullopt), std::nullopt,
                         [this] {
                             if (m_actions.openMainWindow)
                                 m_actions.openMainWindow(
                                     Shell::PanelContentRules::mainWindowPage(m_descriptions, m_model.detail()));
                         }, footer),
        new PanelMenuRow(QStringLiteral("Search Tessary…"), paletteKeys,
                         [this] {
                             if (m_actions.openPalette)
                                 m_actions.openPalette();
                         }, footer),
        new PanelMenuRow(QStringLiteral("Settings…"), std::nullopt,
                         [this] {
                             if (m_actions.showSettings)
                                 m_actions.showSettings();
                         }, footer),
        new PanelMenuRow(QStringLiteral("Quit Tessary"), std::nullopt,
                         [this] {
                             if (m_actions.quit)
                                 m_actions.quit();
                         }, footer),
    };
    for (PanelMenuRow* row : std::as_const(m_rows))
        column->addWidget(row);
    return footer;
}

QWidget* MainPanelView::makeNothingChosen()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 18, 0, 18);
    column->setSpacing(8);
    auto* symbol = new QLabel(content);
    symbol->setPixmap(Symbols::tinted(QStringLiteral("square.dashed"), TextStyle::colour(content, TextStyle::Tone::secondary),
                                      22, devicePixelRatioF()));
    symbol->setAlignment(Qt::AlignCenter);
    column->addWidget(symbol);
    QLabel* title = TextStyle::label(QStringLiteral("No sections are switched on"), 13, content,
                                     TextStyle::Tone::primary, QFont::DemiBold);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    QLabel* message = TextStyle::label(QStringLiteral("Choose what this panel shows in Settings, under Sections."), 11,
                                       content, TextStyle::Tone::secondary);
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    column->addWidget(message);
    auto* settings = new QPushButton(QStringLiteral("Settings"), content);
    settings->setObjectName(QStringLiteral("nothingChosenSettings"));
    connect(settings, &QPushButton::clicked, this, [this] {
        if (m_actions.showSettings)
            m_actions.showSettings();
    });
    column->addSpacing(2);
    column->addWidget(settings, 0, Qt::AlignHCenter);
    auto* card = new PanelCard(content);
    card->setObjectName(QStringLiteral("nothingChosen"));
    return card;
}

QWidget* MainPanelView::sectionView(const Shell::Contributions& contributions, Core::PanelSection section,
                                    const std::function<void(std::optional<Shell::MainDestination>)>& openMainWindow)
{
    const Shell::Contributions::PanelSection* entry = contributions.panelSection(section);
    if (entry && entry->makeLeading) {
        if (QWidget* view = entry->makeLeading(openMainWindow))
            return view;
    }
    if (entry && entry->make) {
        if (QWidget* view = entry->make())
            return view;
    }
    const Shell::PanelSectionDescriptions sections(contributions);
    auto* empty = new PageEmptyState(sections.symbol(section), sections.title(section),
                                      QStringLiteral("Not available in this build."));
    empty->setObjectName(QStringLiteral("sectionEmptyState"));
    return new PanelCard(empty);
}

void MainPanelView::showPage()
{
    const std::optional<Core::PanelSection> detail = m_model.detail();
    m_header->setVisible(detail.has_value());
    if (detail)
        m_title->setText(m_descriptions.title(*detail));
    updateRows();

    QWidget* page = nullptr;
    if (m_model.available().isEmpty())
        page = makeNothingChosen();
    else if (!detail)
        page = new PanelHomeView(m_model, m_contributions, m_display, m_sound, m_outputs, m_homeHooks);
    else
        page = sectionView(m_contributions, *detail, m_actions.openMainWindow);

    // A new page starts at the top.
    auto* holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(cardPadding, 0, cardPadding, 0);
    column->setSpacing(10);
    column->addWidget(page);
    column->addStretch(1);
    delete m_middle->takeWidget();
    m_middle->setWidget(holder);
    // The card shows through; the scroll area would fill the holder.
    holder->setAutoFillBackground(false);
    m_middle->verticalScrollBar()->setValue(0);
    m_page = page;
    holder->installEventFilter(this);
    fitMiddle();
}

void MainPanelView::fitToWorkArea(const QRect& usable)
{
    m_usableHeight = usable.height();
    fitMiddle();
}

// The card's height less its middle: its padding, the header while a section
// is open, the footer and the spacing between them.
int MainPanelView::chromeHeight() const
{
    int height = 2 * cardPadding + cardSpacing + m_footer->sizeHint().height();
    if (!m_header->isHidden())
        height += m_header->sizeHint().height() + cardSpacing;
    return height;
}

void MainPanelView::fitMiddle()
{
    QWidget* holder = m_middle->widget();
    if (!holder)
        return;
    const int width = Shell::PanelContentRules::width;
    const int content = holder->hasHeightForWidth() ? holder->heightForWidth(width) : holder->sizeHint().height();
    const int maximum = Shell::PanelContentRules::fittingMiddleHeight(m_usableHeight ? m_usableHeight : mainScreenUsableHeight(),
                                                                      chromeHeight());
    const bool scrolls = Shell::PanelContentRules::showsScrollIndicator(content, maximum);
    m_middle->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    m_middle->setFixedHeight(std::min(content, maximum));
}

void MainPanelView::updateRows()
{
    if (!m_rows.isEmpty())
        m_rows.first()->setText(Shell::PanelContentRules::mainWindowRowTitle(m_descriptions, m_model.detail()));
}

bool MainPanelView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_middle->widget() && event->type() == QEvent::LayoutRequest)
        fitMiddle();
    return QWidget::eventFilter(watched, event);
}

bool MainPanelView::isWholeWindow() const
{
    return parentWidget() && parentWidget() == window();
}

void MainPanelView::showEvent(QShowEvent* event)
{
    // In an opaque window the card covers it all, so the window's own
    // background need not be painted first.
    setAttribute(Qt::WA_OpaquePaintEvent, isWholeWindow() && !window()->testAttribute(Qt::WA_TranslucentBackground));
    QWidget::showEvent(event);
}

void MainPanelView::paintEvent(QPaintEvent*)
{
    const QColor windowColour = palette().color(QPalette::Window);
    QColor fill = windowColour;
    fill.setAlphaF(0.97);
    RoundedPlate card{size(), cardRadius, fill, PanelColours::withOpacity(palette().color(QPalette::WindowText), 0.12), {}};
    QPainter painter(this);
    // Straight in the panel's window nothing shows under the card: a copy
    // does what blending would, for less. An opaque window shows no desktop
    // behind the corners, only its own colour.
    if (isWholeWindow()) {
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        if (!window()->testAttribute(Qt::WA_TranslucentBackground))
            card.backdrop = windowColour;
    }
    card.paint(painter, QPointF(0, 0));
}

} // namespace UI
