#include "Features/NetworkInspector/UI/NetworkInspectorPage.h"

#include "Features/NetworkInspector/Replay/CurlExporter.h"
#include "Features/NetworkInspector/InspectorPageModel.h"
#include "Features/NetworkInspector/NetworkInspectorService.h"
#include "Features/NetworkInspector/UI/BlockRulesView.h"
#include "Features/NetworkInspector/UI/ComparisonView.h"
#include "Features/NetworkInspector/UI/ExchangeDetailView.h"
#include "Features/NetworkInspector/UI/ExchangeRowDelegate.h"
#include "Features/NetworkInspector/UI/ExchangeTableModel.h"
#include "Features/NetworkInspector/UI/InspectorSettingsView.h"
#include "Features/NetworkInspector/UI/TrafficStatisticsView.h"
#include "Platform/Clipboard/Pasteboard.h"
#include "UI/Kit/FilePicker.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace Features::NetworkInspector {

namespace {

QFrame* inspectorPageDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Whether `value` differs from what `control` last took under `key`,
// remembering it. Refreshes come with every captured exchange, and setting a
// style sheet, icon or picture again, even the same, polishes, lays out and
// repaints the control.
bool inspectorPageChanged(QObject* control, const char* key, const QString& value)
{
    const QVariant shown = control->property(key);
    if (shown.isValid() && shown.toString() == value)
        return false;
    control->setProperty(key, value);
    return true;
}

QColor inspectorPageTone(TrafficStatistics::Insight::Tone tone)
{
    switch (tone) {
    case TrafficStatistics::Insight::Tone::failure:
        return QColor(0xff, 0x3b, 0x30);
    case TrafficStatistics::Insight::Tone::warning:
        return QColor(0xff, 0xcc, 0x00);
    case TrafficStatistics::Insight::Tone::info:
        return QColor(0x00, 0x7a, 0xff);
    case TrafficStatistics::Insight::Tone::volume:
        break;
    }
    return QColor(0xff, 0x95, 0x00);
}

QToolButton* inspectorPageTool(const QString& title, const QString& symbol, const QString& tooltip)
{
    auto* button = new QToolButton;
    button->setText(title);
    button->setIcon(UI::Symbols::icon(symbol));
    button->setToolTip(tooltip);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    return button;
}

// One banner: a symbol, the message and a button.
QWidget* inspectorPageBanner(const QString& symbol, QLabel*& text, const QString& buttonTitle,
                             const std::function<void()>& pressed, QWidget* parent)
{
    auto* banner = new QWidget(parent);
    auto* row = new QHBoxLayout(banner);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);
    auto* icon = new QLabel(banner);
    icon->setPixmap(UI::Symbols::icon(symbol).pixmap(14, 14));
    row->addWidget(icon);
    text = UI::TextStyle::plainLabel(QString(), 11, banner);
    row->addWidget(text, 1);
    auto* button = new QPushButton(buttonTitle, banner);
    QObject::connect(button, &QPushButton::clicked, banner, pressed);
    row->addWidget(button);
    return banner;
}

} // namespace

NetworkInspectorPage::NetworkInspectorPage(NetworkInspectorService& service, Platform::Pasteboard& pasteboard,
                                           UI::FilePicker& files, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_pasteboard(pasteboard)
    , m_files(files)
    , m_model(new InspectorPageModel(service, this))
{
    setMinimumSize(540, 460);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    // Header: state, address, counts and the routing button.
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 12, 12, 12);
    header->setSpacing(10);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    auto* stateRow = new QHBoxLayout;
    stateRow->setSpacing(6);
    m_stateDot = new QLabel(this);
    m_stateDot->setFixedSize(7, 7);
    stateRow->addWidget(m_stateDot);
    m_stateText = UI::TextStyle::plainLabel(QString(), 13, this);
    QFont semibold = m_stateText->font();
    semibold.setWeight(QFont::DemiBold);
    m_stateText->setFont(semibold);
    stateRow->addWidget(m_stateText);
    stateRow->addStretch();
    lines->addLayout(stateRow);
    auto* addressRow = new QHBoxLayout;
    addressRow->setSpacing(8);
    m_address = UI::TextStyle::plainLabel(QString(), 11, this);
    m_address->setFont(UI::TextStyle::font(QFontDatabase::systemFont(QFontDatabase::FixedFont), 11));
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_address->setForegroundRole(QPalette::PlaceholderText);
    addressRow->addWidget(m_address);
    auto* https = UI::TextStyle::plainLabel(QStringLiteral("HTTPS inspection: off"), 10, this);
    https->setForegroundRole(QPalette::PlaceholderText);
    addressRow->addWidget(https);
    m_count = UI::TextStyle::plainLabel(QString(), 10, this);
    m_count->setForegroundRole(QPalette::PlaceholderText);
    addressRow->addWidget(m_count);
    addressRow->addStretch();
    lines->addLayout(addressRow);
    header->addLayout(lines, 1);
    m_routing = new QPushButton(this);
    connect(m_routing, &QPushButton::clicked, this, [this] { m_service.setSystemProxy(m_model->routing().turnsOn); });
    header->addWidget(m_routing, 0, Qt::AlignVCenter);
    page->addLayout(header);
    page->addWidget(inspectorPageDivider(this));

    m_errorLine = new QWidget(this);
    auto* errorColumn = new QVBoxLayout(m_errorLine);
    errorColumn->setContentsMargins(0, 0, 0, 0);
    errorColumn->setSpacing(0);
    auto* errorRow = new QHBoxLayout;
    errorRow->setContentsMargins(12, 6, 12, 6);
    auto* warning = new QLabel(m_errorLine);
    warning->setPixmap(UI::Symbols::icon(QStringLiteral("exclamationmark.triangle")).pixmap(14, 14));
    errorRow->addWidget(warning);
    m_errorText = UI::TextStyle::plainLabel(QString(), 12, m_errorLine);
    QPalette orange = m_errorText->palette();
    orange.setColor(QPalette::WindowText, QColor(0xff, 0x95, 0x00));
    m_errorText->setPalette(orange);
    errorRow->addWidget(m_errorText, 1);
    errorColumn->addLayout(errorRow);
    errorColumn->addWidget(inspectorPageDivider(m_errorLine));
    page->addWidget(m_errorLine);

    m_captureBanner = inspectorPageBanner(QStringLiteral("doc.text"), m_captureText, QStringLiteral("Back to Live"),
                                          [this] { m_model->backToLive(); }, this);
    page->addWidget(m_captureBanner);
    m_rulesBanner = inspectorPageBanner(QStringLiteral("hand.raised"), m_rulesText, QStringLiteral("Rules…"),
                                        [this] { openRules(); }, this);
    page->addWidget(m_rulesBanner);

    m_insights = new QWidget(this);
    auto* insightsColumn = new QVBoxLayout(m_insights);
    insightsColumn->setContentsMargins(0, 0, 0, 0);
    insightsColumn->setSpacing(0);
    auto* strip = new QScrollArea(m_insights);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setWidgetResizable(true);
    auto* chips = new QWidget(strip);
    m_insightRow = new QHBoxLayout(chips);
    m_insightRow->setContentsMargins(12, 6, 12, 6);
    m_insightRow->setSpacing(6);
    strip->setWidget(chips);
    strip->setFixedHeight(34);
    insightsColumn->addWidget(strip);
    insightsColumn->addWidget(inspectorPageDivider(m_insights));
    page->addWidget(m_insights);

    // Main area: the guide, or the table beside the detail pane.
    m_main = new QStackedWidget(this);
    auto* guideScroll = new QScrollArea(m_main);
    guideScroll->setFrameShape(QFrame::NoFrame);
    guideScroll->setWidgetResizable(true);
    auto* guideHolder = new QWidget(guideScroll);
    auto* guideCentre = new QHBoxLayout(guideHolder);
    guideCentre->setContentsMargins(0, 24, 0, 0);
    guideCentre->addStretch();
    m_guide = buildGuide();
    m_guide->setMaximumWidth(520);
    guideCentre->addWidget(m_guide, 0, Qt::AlignTop);
    guideCentre->addStretch();
    guideScroll->setWidget(guideHolder);
    m_main->addWidget(guideScroll);

    m_split = new QSplitter(Qt::Horizontal, m_main);
    m_table = new QTableView(m_split);
    m_rows = new ExchangeTableModel(*m_model, m_table);
    m_table->setModel(m_rows);
    m_table->setItemDelegate(new ExchangeRowDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setSortingEnabled(false);
    m_table->verticalHeader()->hide();
    // Every row as tall: nothing asks the cells for their sizes.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->verticalHeader()->setDefaultSectionSize(36);
    m_table->setShowGrid(false);
    m_table->setWordWrap(false);
    m_table->setMinimumWidth(320);
    m_table->setContextMenuPolicy(Qt::CustomContextMenu);
    QHeaderView* columns = m_table->horizontalHeader();
    columns->setSectionsMovable(true);
    columns->setStretchLastSection(false);
    columns->setSectionResizeMode(ExchangeTableModel::host, QHeaderView::Stretch);
    const int widths[] = {58, 84, 0, 56, 52, 60, 60};
    for (int column = 0; column < ExchangeTableModel::columnCount_; ++column) {
        if (widths[column] > 0)
            columns->resizeSection(column, widths[column]);
    }
    // Every column but Host can be hidden from the header's menu.
    columns->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(columns, &QHeaderView::customContextMenuRequested, this, [this, columns](const QPoint& at) {
        QMenu menu;
        for (int column = 0; column < ExchangeTableModel::columnCount_; ++column) {
            if (column == ExchangeTableModel::host)
                continue;
            QAction* shown = menu.addAction(m_rows->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString());
            shown->setCheckable(true);
            shown->setChecked(!columns->isSectionHidden(column));
            connect(shown, &QAction::toggled, columns, [columns, column](bool on) { columns->setSectionHidden(column, !on); });
        }
        menu.exec(columns->mapToGlobal(at));
    });
    connect(m_table, &QTableView::customContextMenuRequested, this, &NetworkInspectorPage::rowMenu);
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        QSet<QUuid> ids;
        for (const QModelIndex& row : m_table->selectionModel()->selectedRows())
            ids.insert(m_rows->idAt(row.row()));
        m_model->setSelection(ids);
    });

    m_detail = new QStackedWidget(m_split);
    m_one = new ExchangeDetailView(m_service, m_pasteboard, m_detail);
    m_detail->addWidget(m_one);
    // An edited send opens beside its original.
    m_one->onSent = [this](const QUuid& id) { m_model->setComparing(InspectorPageModel::Pair{m_one->exchange().id, id}); };
    auto* several = new QWidget(m_detail);
    auto* severalColumn = new QVBoxLayout(several);
    severalColumn->setSpacing(8);
    severalColumn->addStretch();
    m_severalText = UI::TextStyle::plainLabel(QString(), 12, several);
    m_severalText->setForegroundRole(QPalette::PlaceholderText);
    severalColumn->addWidget(m_severalText, 0, Qt::AlignHCenter);
    m_severalCompare = new QPushButton(QStringLiteral("Compare"), several);
    connect(m_severalCompare, &QPushButton::clicked, this, [this] { m_model->compareSelected(); });
    severalColumn->addWidget(m_severalCompare, 0, Qt::AlignHCenter);
    auto* exportSelected = new QPushButton(QStringLiteral("Export Selected…"), several);
    connect(exportSelected, &QPushButton::clicked, this, [this] { exportExchanges(m_model->selected()); });
    severalColumn->addWidget(exportSelected, 0, Qt::AlignHCenter);
    severalColumn->addStretch();
    several->setMinimumWidth(280);
    m_detail->addWidget(several);
    auto* none = new QWidget(m_detail);
    auto* noneColumn = new QVBoxLayout(none);
    noneColumn->setSpacing(6);
    noneColumn->addStretch();
    auto* select = UI::TextStyle::plainLabel(QStringLiteral("Select a request"), 12, none);
    select->setForegroundRole(QPalette::PlaceholderText);
    noneColumn->addWidget(select, 0, Qt::AlignHCenter);
    auto* explained = UI::TextStyle::plainLabel(QStringLiteral("Tessary sees HTTP through the proxy. HTTPS is tunnelled and not "
                                                        "decrypted, so those rows carry the host and the timing only."),
                                         11, none);
    explained->setWordWrap(true);
    explained->setAlignment(Qt::AlignHCenter);
    explained->setContentsMargins(20, 0, 20, 0);
    explained->setForegroundRole(QPalette::PlaceholderText);
    noneColumn->addWidget(explained);
    noneColumn->addStretch();
    none->setMinimumWidth(280);
    m_detail->addWidget(none);
    m_split->addWidget(m_table);
    m_split->addWidget(m_detail);
    m_split->setStretchFactor(0, 3);
    m_split->setStretchFactor(1, 2);
    m_main->addWidget(m_split);
    page->addWidget(m_main, 1);

    buildToolbar();
    connect(m_model, &InspectorPageModel::stateChanged, this, &NetworkInspectorPage::refresh);
    connect(m_model, &InspectorPageModel::exchangesReset, this, &NetworkInspectorPage::refresh);
    connect(m_model, &InspectorPageModel::exchangesAdded, this, &NetworkInspectorPage::refreshTraffic);
    connect(m_model, &InspectorPageModel::exchangeUpdated, this, [this](const QUuid& id) {
        refreshTraffic();
        if (m_model->selection().contains(id))
            refreshDetail();
    });
    connect(m_rows, &QAbstractItemModel::rowsInserted, this, &NetworkInspectorPage::paceTable);
    connect(m_rows, &QAbstractItemModel::rowsRemoved, this, &NetworkInspectorPage::paceTable);
    connect(m_rows, &QAbstractItemModel::dataChanged, this, &NetworkInspectorPage::paceTable);
    refresh();
}

// Live traffic can change the rows a thousand times a second, far more
// often than a screen shows them, and each row added on top moves, so
// repaints, every visible row. While the proxy runs, within a frame of the
// last change the table holds its updates and is painted once at the
// frame's end with all of them; the rows themselves follow every change at
// once.
void NetworkInspectorPage::paceTable()
{
    constexpr qint64 frameMs = 16;
    if (m_tableHeld)
        return;
    if (!m_service.isRunning() || !m_table->isVisible() || !m_tableFrame.isValid()
        || m_tableFrame.elapsed() >= frameMs) {
        m_tableFrame.start();
        return;
    }
    m_tableHeld = true;
    m_table->setUpdatesEnabled(false);
    QTimer::singleShot(std::max<qint64>(frameMs - m_tableFrame.elapsed(), 0), Qt::PreciseTimer, this, [this] {
        m_tableHeld = false;
        m_table->setUpdatesEnabled(true);
        m_tableFrame.start();
    });
}

NetworkInspectorPage::~NetworkInspectorPage() = default;

QWidget* NetworkInspectorPage::buildGuide()
{
    auto* guide = new QWidget;
    auto* column = new QVBoxLayout(guide);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(14);
    auto* title = UI::TextStyle::plainLabel(QStringLiteral("Nothing captured yet"), 13, guide);
    QFont semibold = title->font();
    semibold.setWeight(QFont::DemiBold);
    title->setFont(semibold);
    column->addWidget(title);
    for (int step = 0; step < 2; ++step) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        auto* symbol = new QLabel(guide);
        symbol->setFixedWidth(16);
        row->addWidget(symbol, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        auto* stepTitle = UI::TextStyle::plainLabel(QString(), 12, guide);
        QFont medium = stepTitle->font();
        medium.setWeight(QFont::Medium);
        stepTitle->setFont(medium);
        auto* detail = UI::TextStyle::plainLabel(QString(), 11, guide);
        detail->setWordWrap(true);
        detail->setForegroundRole(QPalette::PlaceholderText);
        texts->addWidget(stepTitle);
        texts->addWidget(detail);
        row->addLayout(texts, 1);
        column->addLayout(row);
        m_guideSymbols.append(symbol);
        m_guideTitles.append(stepTitle);
        m_guideDetails.append(detail);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_guideStop = new QPushButton(guide);
    m_guideUse = new QPushButton(guide);
    m_guideCopy = new QPushButton(QStringLiteral("Copy cURL Command"), guide);
    connect(m_guideStop, &QPushButton::clicked, this, [this] { m_service.setSystemProxy(false); });
    connect(m_guideUse, &QPushButton::clicked, this, [this] { m_service.setSystemProxy(true); });
    connect(m_guideCopy, &QPushButton::clicked, this, [this] { m_pasteboard.writeText(m_model->curlExample()); });
    buttons->addWidget(m_guideStop);
    buttons->addWidget(m_guideUse);
    buttons->addWidget(m_guideCopy);
    buttons->addStretch();
    column->addLayout(buttons);
    auto* note = UI::TextStyle::plainLabel(QStringLiteral("Browsers and apps that use the system proxy will then appear here. HTTPS "
                                                   "shows as tunnelled rows with the host and timing: Tessary does not "
                                                   "decrypt it."),
                                    10, guide);
    note->setWordWrap(true);
    note->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(note);
    column->addStretch();
    return guide;
}

void NetworkInspectorPage::buildToolbar()
{
    m_start = inspectorPageTool(QStringLiteral("Start"), QStringLiteral("play.fill"), QString());
    connect(m_start, &QToolButton::clicked, this, [this] {
        if (m_service.isRunning())
            m_service.stop(false);
        else
            m_service.start();
    });
    m_pause = inspectorPageTool(QStringLiteral("Pause"), QStringLiteral("pause"), QString());
    connect(m_pause, &QToolButton::clicked, this, [this] { m_service.setCapturing(!m_service.isCapturing()); });
    m_clear = inspectorPageTool(QStringLiteral("Clear"), QStringLiteral("clear"), QStringLiteral("Clear"));
    connect(m_clear, &QToolButton::clicked, this, [this] { m_model->clear(); });

    m_filterMenu = inspectorPageTool(QStringLiteral("Filter"), QStringLiteral("line.3.horizontal.decrease.circle"),
                                     QStringLiteral("Add a filter without typing it"));
    m_filterMenu->setPopupMode(QToolButton::InstantPopup);
    auto* filters = new QMenu(m_filterMenu);
    for (const InspectorPageModel::QuickFilter& entry : InspectorPageModel::quickFilters()) {
        const QString term = entry.term;
        filters->addAction(entry.title, this, [this, term] { m_model->addFilterTerm(term); });
    }
    filters->addSeparator();
    QAction* clearFilter = filters->addAction(QStringLiteral("Clear Filter"), this, [this] { m_model->setQuery(QString()); });
    connect(filters, &QMenu::aboutToShow, this,
            [this, clearFilter] { clearFilter->setEnabled(m_model->toolbar().clearFilterEnabled); });
    m_filterMenu->setMenu(filters);

    m_statistics = inspectorPageTool(QStringLiteral("Statistics"), QStringLiteral("chart.bar"), QStringLiteral("Statistics"));
    connect(m_statistics, &QToolButton::clicked, this, &NetworkInspectorPage::openStatistics);
    m_rules = inspectorPageTool(QStringLiteral("Block Rules"), QStringLiteral("hand.raised"), QStringLiteral("Block rules"));
    connect(m_rules, &QToolButton::clicked, this, &NetworkInspectorPage::openRules);
    m_settings = inspectorPageTool(QStringLiteral("Settings"), QStringLiteral("gearshape"), QStringLiteral("Proxy settings"));
    connect(m_settings, &QToolButton::clicked, this, &NetworkInspectorPage::openSettings);

    m_compare = inspectorPageTool(QStringLiteral("Compare"), QStringLiteral("rectangle.split.2x1"),
                                  QStringLiteral("Compare the two selected requests"));
    connect(m_compare, &QToolButton::clicked, this, [this] { m_model->compareSelected(); });

    m_exportMenu = inspectorPageTool(QStringLiteral("Export"), QStringLiteral("square.and.arrow.up"),
                                     QStringLiteral("Save or open a capture"));
    m_exportMenu->setPopupMode(QToolButton::InstantPopup);
    auto* exports = new QMenu(m_exportMenu);
    QAction* all = exports->addAction(QStringLiteral("Export All…"), this,
                                      [this] { exportExchanges(m_service.store().exchanges); });
    QAction* chosen = exports->addAction(QStringLiteral("Export Selected…"), this,
                                         [this] { exportExchanges(m_model->selected()); });
    exports->addSeparator();
    exports->addAction(QStringLiteral("Open Capture…"), this, [this] { openCapture(); });
    connect(exports, &QMenu::aboutToShow, this, [this, all, chosen] {
        const auto state = m_model->toolbar();
        all->setEnabled(state.exportAllEnabled);
        chosen->setEnabled(state.exportSelectedEnabled);
    });
    m_exportMenu->setMenu(exports);

    m_filterField = new QLineEdit;
    m_filterField->setPlaceholderText(QStringLiteral("host:  status:5xx  is:slow  duration>1s"));
    m_filterField->setClearButtonEnabled(true);
    m_filterField->setMinimumWidth(220);
    connect(m_filterField, &QLineEdit::textEdited, this, [this](const QString& text) { m_model->setQuery(text); });

    m_toolbarItems = {m_start,   m_pause,      m_clear,    m_filterMenu, m_statistics,
                      m_rules,   m_compare,    m_exportMenu, m_settings, m_filterField};
    // Owned here until the window's toolbar takes them, so a page never shown frees them too.
    for (QWidget* item : m_toolbarItems) {
        item->setParent(this);
        item->hide();
    }
}

bool NetworkInspectorPage::showsGuide() const
{
    return m_main->currentIndex() == 0;
}

void NetworkInspectorPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Where the desktop's proxy points now, for the routing button.
    m_service.refreshSystemProxy();
}

// The insights come from statistics over every exchange: the first change
// of a pass of the event loop shows them at once, the rest of a burst (the
// proxy reports twice per exchange) together once the loop comes round, so
// busy traffic costs one statistics run a pass, not one per report.
void NetworkInspectorPage::showInsights()
{
    if (m_insightsShownThisPass) {
        m_insightsPending = true;
        return;
    }
    m_insightsShownThisPass = true;
    QTimer::singleShot(0, this, [this] {
        m_insightsShownThisPass = false;
        if (std::exchange(m_insightsPending, false))
            showInsights();
    });
    const auto& insights = m_model->statistics().insights;
    QList<QString> texts;
    for (const auto& insight : insights)
        texts.append(insight.text);
    if (m_shownInsights != texts) {
        m_shownInsights = texts;
        // The chips stay while there are as many: their counts change with
        // nearly every exchange, and making them again lays out the row.
        QList<QToolButton*> chips;
        for (int index = 0; index < m_insightRow->count(); ++index)
            if (auto* chip = qobject_cast<QToolButton*>(m_insightRow->itemAt(index)->widget()))
                chips.append(chip);
        if (chips.size() != insights.size()) {
            while (QLayoutItem* item = m_insightRow->takeAt(0)) {
                delete item->widget();
                delete item;
            }
            chips.clear();
            for (qsizetype index = 0; index < insights.size(); ++index) {
                auto* chip = new QToolButton;
                chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                chip->setAutoRaise(true);
                connect(chip, &QToolButton::clicked, this, [this, chip] {
                    const QVariant query = chip->property("insightQuery");
                    if (query.isValid())
                        m_model->setQuery(query.toString());
                });
                m_insightRow->addWidget(chip);
                chips.append(chip);
            }
            m_insightRow->addStretch();
        }
        for (qsizetype index = 0; index < insights.size(); ++index) {
            const auto& insight = insights.at(index);
            QToolButton* chip = chips.at(index);
            chip->setText(insight.text);
            if (inspectorPageChanged(chip, "insightTone", QString::number(int(insight.tone)))) {
                QPixmap dot(12, 12);
                dot.fill(Qt::transparent);
                {
                    QPainter painter(&dot);
                    painter.setRenderHint(QPainter::Antialiasing);
                    painter.setBrush(inspectorPageTone(insight.tone));
                    painter.setPen(Qt::NoPen);
                    painter.drawEllipse(QRectF(3, 3, 6, 6));
                }
                chip->setIcon(QIcon(dot));
            }
            chip->setToolTip(insight.filter ? QStringLiteral("Show these: ") + *insight.filter : QString());
            chip->setProperty("insightQuery", insight.filter ? QVariant(*insight.filter) : QVariant());
        }
    }
    m_insights->setVisible(!insights.isEmpty());
}

void NetworkInspectorPage::refresh()
{
    const bool running = m_service.isRunning();
    const QString dot = running ? QStringLiteral("background: #34c759; border-radius: 3px;")
                                : QStringLiteral("background: rgba(128,128,128,0.4); border-radius: 3px;");
    if (m_stateDot->styleSheet() != dot)
        m_stateDot->setStyleSheet(dot);
    m_stateText->setText(running ? QStringLiteral("Proxy running") : QStringLiteral("Proxy stopped"));
    m_address->setText(m_service.address());
    const auto routing = m_model->routing();
    m_routing->setText(routing.title);
    m_routing->setEnabled(routing.enabled);
    m_routing->setToolTip(routing.tooltip);

    m_errorLine->setVisible(m_service.lastError().has_value());
    m_errorText->setText(m_service.lastError().value_or(QString()));
    const auto captureBanner = m_model->openedCaptureBanner();
    m_captureBanner->setVisible(captureBanner.has_value());
    m_captureText->setText(captureBanner.value_or(QString()));
    const auto rulesBanner = m_model->rulesBanner();
    m_rulesBanner->setVisible(rulesBanner.has_value());
    m_rulesText->setText(rulesBanner.value_or(QString()));

    const auto steps = m_model->guideSteps();
    for (int step = 0; step < 2; ++step) {
        const auto& shown = steps[step];
        const QString symbol =
            shown.done ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("%1.circle").arg(shown.number);
        if (inspectorPageChanged(m_guideSymbols[step], "shownSymbol", symbol))
            m_guideSymbols[step]->setPixmap(shown.done ? UI::Symbols::tinted(symbol, QColor(0x34, 0xc7, 0x59), 14)
                                                       : UI::Symbols::icon(symbol).pixmap(14, 14));
        m_guideSymbols[step]->setText(shown.done ? QString() : QString::number(shown.number));
        m_guideTitles[step]->setText(shown.title);
        m_guideDetails[step]->setText(shown.detail);
    }
    const bool here = m_service.systemProxy().kind == SystemProxy::Pointing::Kind::here;
    m_guideStop->setVisible(here);
    m_guideStop->setText(routing.title);
    m_guideUse->setVisible(!here);
    m_guideCopy->setVisible(!here);
    m_guideUse->setText(routing.title);
    m_guideUse->setEnabled(running);

    const auto toolbar = m_model->toolbar();
    m_start->setEnabled(!toolbar.starting);
    m_start->setText(toolbar.starting ? QStringLiteral("Starting…") : toolbar.startTitle);
    const auto showSymbol = [](QAbstractButton* button, const QString& symbol) {
        if (inspectorPageChanged(button, "shownSymbol", symbol))
            button->setIcon(UI::Symbols::icon(symbol));
    };
    showSymbol(m_start, running ? QStringLiteral("stop.fill") : QStringLiteral("play.fill"));
    m_start->setToolTip(toolbar.startTooltip);
    m_pause->setText(toolbar.pauseTitle);
    showSymbol(m_pause, m_service.isCapturing() ? QStringLiteral("pause") : QStringLiteral("record.circle"));
    m_pause->setToolTip(toolbar.pauseTooltip);
    m_compare->setEnabled(toolbar.compareEnabled);
    showSymbol(m_rules, toolbar.rulesActive ? QStringLiteral("hand.raised.fill") : QStringLiteral("hand.raised"));
    showSymbol(m_filterMenu, toolbar.filterActive ? QStringLiteral("line.3.horizontal.decrease.circle.fill")
                                                  : QStringLiteral("line.3.horizontal.decrease.circle"));
    if (m_filterField->text() != m_model->filter().query)
        m_filterField->setText(m_model->filter().query);
    refreshTraffic();
    refreshDetail();
    refreshComparison();
}

// What traffic changes on the page: the count, the insights, the guide
// giving way to the table, the items that need traffic and the title.
void NetworkInspectorPage::refreshTraffic()
{
    m_count->setText(m_model->headerCount());
    showInsights();
    m_main->setCurrentIndex(m_service.store().exchanges.isEmpty() ? 0 : 1);
    const auto toolbar = m_model->toolbar();
    m_clear->setEnabled(toolbar.clearEnabled);
    m_statistics->setEnabled(toolbar.statisticsEnabled);
    // The main window shows a page's title after its own.
    setWindowTitle(m_model->subtitle());
}

void NetworkInspectorPage::openPopover(QWidget* anchor, QWidget* content)
{
    if (m_popover)
        m_popover->close();
    auto* frame = new QFrame(this, Qt::Popup);
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins(0, 0, 0, 0);
    content->setParent(frame);
    inside->addWidget(content);
    m_popover = frame;
    const QWidget* at = anchor->isVisible() ? anchor : this;
    frame->move(at->mapToGlobal(QPoint(0, at == anchor ? anchor->height() : 0)));
    frame->show();
}

void NetworkInspectorPage::openStatistics()
{
    if (!m_model->toolbar().statisticsEnabled)
        return;
    // All captured traffic, not only what the filter keeps.
    const auto stats = m_service.store().statistics(m_model->now());
    openPopover(m_statistics, new TrafficStatisticsView(stats, m_service.configuration().maximumExchanges,
                                                        [this](const QString& query) {
                                                            m_model->setQuery(query);
                                                            if (m_popover)
                                                                m_popover->close();
                                                        }));
}

void NetworkInspectorPage::openRules()
{
    openPopover(m_rulesBanner->isVisible() && !m_rules->isVisible() ? m_rulesBanner->findChild<QPushButton*>()
                                                                     : static_cast<QWidget*>(m_rules),
                new BlockRulesView(m_service));
}

void NetworkInspectorPage::openSettings()
{
    openPopover(m_settings, new InspectorSettingsView(m_service));
}

void NetworkInspectorPage::refreshComparison()
{
    const auto& pair = m_model->comparing();
    if (m_comparison && (!pair || m_comparedLeft != pair->left || m_comparedRight != pair->right)) {
        m_comparison->close();
        m_comparison.clear();
    }
    if (!pair || m_comparison)
        return;
    m_comparedLeft = pair->left;
    m_comparedRight = pair->right;
    m_comparison = new ComparisonView(m_service, pair->left, pair->right, [this] { m_model->setComparing(std::nullopt); }, this);
    m_comparison->setAttribute(Qt::WA_DeleteOnClose);
    m_comparison->open();
}

void NetworkInspectorPage::refreshDetail()
{
    switch (m_model->detail()) {
    case InspectorPageModel::Detail::one:
        m_one->show(*m_model->exchange(*m_model->selection().cbegin()));
        m_detail->setCurrentIndex(0);
        break;
    case InspectorPageModel::Detail::several:
        m_severalText->setText(m_model->severalSelected());
        m_severalCompare->setVisible(m_model->selection().size() == 2);
        m_detail->setCurrentIndex(1);
        break;
    case InspectorPageModel::Detail::none:
        m_detail->setCurrentIndex(2);
        break;
    }
}

void NetworkInspectorPage::rowMenu(const QPoint& at)
{
    const QModelIndex clicked = m_table->indexAt(at);
    QSet<QUuid> ids;
    if (clicked.isValid()) {
        const QUuid id = m_rows->idAt(clicked.row());
        ids = m_model->selection().contains(id) ? m_model->selection() : QSet<QUuid>{id};
    }
    QList<CapturedExchange> chosen;
    for (const CapturedExchange& exchange : m_service.store().exchanges) {
        if (ids.contains(exchange.id))
            chosen.append(exchange);
    }
    const auto items = m_model->rowMenu(ids);
    if (items.isEmpty())
        return;
    QMenu menu;
    using Action = InspectorPageModel::MenuItem::Action;
    for (const auto& item : items) {
        if (item.action == Action::separator) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(item.title);
        action->setEnabled(item.enabled);
        const CapturedExchange first = chosen.value(0);
        connect(action, &QAction::triggered, this, [this, kind = item.action, first, chosen] {
            switch (kind) {
            case Action::copyUrl:
                m_pasteboard.writeText(first.url, true);
                break;
            case Action::copyCurl:
                m_pasteboard.writeText(CurlExporter::command(first), true);
                break;
            case Action::replay:
                m_service.replay(first);
                break;
            case Action::showOnly:
                m_model->showOnly(first.host);
                break;
            case Action::block:
                m_model->block(first, false);
                break;
            case Action::blockForApp:
                m_model->block(first, true);
                break;
            case Action::compare:
                m_model->setComparing(InspectorPageModel::pair(chosen));
                break;
            case Action::exportChosen:
                exportExchanges(chosen);
                break;
            case Action::separator:
                break;
            }
        });
    }
    menu.exec(m_table->viewport()->mapToGlobal(at));
}

void NetworkInspectorPage::exportExchanges(const QList<CapturedExchange>& exchanges)
{
    UI::FilePickerRequest request;
    request.title = QStringLiteral("Export");
    request.message =
        QStringLiteral("This file contains everything captured, including headers and bodies. Treat it like the traffic itself.");
    request.proposedName = InspectorPageModel::captureFileName(m_model->now());
    request.nameFilters = {QStringLiteral("JSON (*.json)")};
    const QString path = m_files.saveFile(this, request);
    if (!path.isEmpty())
        m_service.exportCapture(exchanges, path);
}

void NetworkInspectorPage::openCapture()
{
    UI::FilePickerRequest request;
    request.title = QStringLiteral("Open Capture");
    request.message = QStringLiteral("Open a capture saved from the Network Inspector.");
    request.nameFilters = {QStringLiteral("JSON (*.json)")};
    const QStringList paths = m_files.openFiles(this, request);
    if (paths.isEmpty())
        return;
    m_model->setSelection({});
    m_table->clearSelection();
    m_service.openCapture(paths.front());
}

} // namespace Features::NetworkInspector
