#include "Features/Storage/UI/CleanupPageView.h"

#include "Features/Storage/Cleanup/CleanupPageRules.h"
#include "Features/Storage/Cleanup/DiskCleanupModel.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/Stage/CleanupConfirmation.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/Stage/CleanupStageTexts.h"
#include "Features/Storage/UI/CleanupStageBar.h"
#include "Features/Storage/UI/DiskFact.h"
#include "UI/Kit/DiskInspector.h"
#include "Features/Storage/UI/DiskOverviewSummary.h"
#include "Features/Storage/UI/DiskPutBackStrip.h"
#include "Features/Storage/UI/DiskTickBox.h"
#include "UI/Kit/PageSplit.h"
#include "UI/Kit/SafetyBadge.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "UI/Kit/DiskFigure.h"
#include "UI/Kit/DiskStyle.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/FileActions.h"
#include "UI/Kit/PageCard.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Storage {

namespace {

// A rounded plate holding one group's rows.
class CleanupGroupCard : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { UI::DiskStyle::paintPlate(*this, 12); }
};

// Used, moving to the Trash and free, side by side in one capsule.
class CleanupSpaceBar : public QWidget {
public:
    CleanupSpaceBar(qint64 total, qint64 available, qint64 moving, QWidget* parent)
        : QWidget(parent)
        , m_total(total)
        , m_available(available)
        , m_moving(moving)
    {
        setFixedHeight(10);
        setAccessibleName(QStringLiteral("Used, moving to the Trash, and free"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const auto bar = CleanupPageRules::spaceBar(m_total, m_available, m_moving, width());
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath capsule;
        capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        painter.setClipPath(capsule);
        QColor used(0x8e, 0x8e, 0x93);
        used.setAlphaF(0.45f);
        QColor free = palette().color(QPalette::WindowText);
        free.setAlphaF(0.08f);
        painter.fillRect(QRectF(0, 0, bar.usedWidth, height()), used);
        painter.fillRect(QRectF(bar.usedWidth, 0, bar.movingWidth, height()), QColor(0x34, 0xc7, 0x59));
        painter.fillRect(QRectF(bar.usedWidth + bar.movingWidth, 0, bar.freeWidth, height()), free);
    }

private:
    qint64 m_total;
    qint64 m_available;
    qint64 m_moving;
};

QToolButton* plainSymbolButton(const QString& symbol, const QColor& colour, int size, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(UI::Symbols::tinted(symbol, colour, size, parent->devicePixelRatioF())));
    button->setIconSize(QSize(size, size));
    return button;
}

// A hairline in the text colour, faint, starting `indent` from the leading edge.
class CleanupDivider : public QWidget {
public:
    CleanupDivider(int indent, QWidget* parent)
        : QWidget(parent)
        , m_indent(indent)
    {
        setFixedHeight(1);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QColor line = palette().color(QPalette::WindowText);
        line.setAlphaF(0.1f);
        const bool leftToRight = layoutDirection() == Qt::LeftToRight;
        painter.fillRect(QRect(leftToRight ? m_indent : 0, 0, width() - m_indent, 1), line);
    }

private:
    int m_indent;
};

QWidget* indentedDivider(int indent, QWidget* parent)
{
    return new CleanupDivider(indent, parent);
}

void emptyLayout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

QString groupTitle(DiskCategoryGroup group)
{
    return group == DiskCategoryGroup::safe ? QStringLiteral("Safe to clear") : QStringLiteral("Worth a look");
}

QString groupCaption(DiskCategoryGroup group)
{
    return group == DiskCategoryGroup::safe ? QStringLiteral("Rebuilds itself") : QStringLiteral("Read before ticking");
}

QString nothingInGroup(DiskCategoryGroup group)
{
    return group == DiskCategoryGroup::safe ? QStringLiteral("Nothing that rebuilds itself was found.")
                                            : QStringLiteral("Nothing else was found.");
}

} // namespace

CleanupPageView::CleanupPageView(StorageService& service, DiskCleanupModel& model, CleanupStage& stage,
                                   Platform::FileManager& fileManager, Confirm confirm, Clock now, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_model(model)
    , m_stage(stage)
    , m_fileManager(fileManager)
    , m_confirm(confirm ? std::move(confirm) : Confirm(&CleanupStageBar::askBeforeMoving))
    , m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); }))
    , m_home(QDir::homePath())
{
    m_toolbar = new UI::RefreshToolbarButton(QStringLiteral("Scan"), [this] { m_service.scanAll(); });

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    m_scroll = new QScrollArea;
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget;
    m_column = new QVBoxLayout(content);
    m_column->setContentsMargins(18, 18, 18, 18);
    m_column->setSpacing(14);
    m_overview = new DiskOverviewSummary(&m_service, m_model, m_now, content);
    m_column->addWidget(m_overview);
    m_putBack = new DiskPutBackStrip(m_stage, m_now, content);
    m_column->addWidget(m_putBack);
    m_column->addStretch(1);
    m_scroll->setWidget(content);

    m_split = new UI::PageSplit(minimumWithSide, 0, m_scroll, [this] { return buildSide(); }, this);
    page->addWidget(m_split, 1);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    page->addWidget(divider);
    page->addWidget(buildFooter());

    const auto everything = [this] {
        rebuildColumn();
        refreshSide();
        refreshFooter();
    };
    connect(&m_model, &DiskCleanupModel::categoriesChanged, this, everything);
    connect(&m_model, &DiskCleanupModel::ticksChanged, this, everything);
    connect(&m_model, &DiskCleanupModel::volumeChanged, this, [this] { refreshSide(); });
    connect(&m_stage, &CleanupStage::itemsChanged, this, everything);
    connect(&m_service, &StorageService::stateChanged, this, [this] { refreshScanState(); });
    rebuildColumn();
    refreshScanState();
}

UI::RefreshToolbarButton* CleanupPageView::toolbarItem() const
{
    return m_toolbar.data();
}

UI::DiskInspector* CleanupPageView::sidePanel() const
{
    return m_side.data();
}

bool CleanupPageView::isScanning() const
{
    return m_service.isScanning() || m_service.isScanningAll();
}

QList<StagedItem> CleanupPageView::willMove() const
{
    return CleanupPageRules::willMove(m_stage.items(), m_model.chosen());
}

void CleanupPageView::confirmMove()
{
    const QList<StagedItem> items = willMove();
    if (items.isEmpty() || !m_confirm(CleanupConfirmation(items), this))
        return;
    CleanupPageRules::move(m_stage, m_model.chosen());
}

void CleanupPageView::refreshScanState()
{
    if (m_toolbar) {
        m_toolbar->setLoading(isScanning());
        const QString title = m_model.categories().isEmpty() ? QStringLiteral("Scan") : QStringLiteral("Scan Again");
        m_toolbar->button()->setText(title);
        m_toolbar->button()->setToolTip(title);
    }
    // The progress row stands in for the categories only while there are none.
    if (m_model.categories().isEmpty())
        rebuildColumn();
    refreshFooter();
}

void CleanupPageView::rebuildColumn()
{
    const int scrolled = m_scroll->verticalScrollBar()->value();
    if (m_categories) {
        m_categories->hide();
        m_categories->deleteLater();
    }
    m_categories = new QWidget;
    auto* stack = new QVBoxLayout(m_categories);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(14);
    if (!m_stage.items().isEmpty())
        stack->addWidget(stagedSection());
    if (m_model.categories().isEmpty()) {
        stack->addWidget(emptyCategories());
    } else {
        stack->addWidget(groupSection(DiskCategoryGroup::safe));
        stack->addWidget(groupSection(DiskCategoryGroup::worthALook));
    }
    m_overview->setVisible(!m_model.categories().isEmpty());
    m_column->insertWidget(2, m_categories);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

QWidget* CleanupPageView::emptyCategories()
{
    if (isScanning()) {
        auto* row = new QWidget;
        row->setMinimumHeight(200);
        auto* line = new QHBoxLayout(row);
        line->setSpacing(8);
        line->addStretch(1);
        auto* spinner = new QProgressBar(row);
        spinner->setRange(0, 0);
        spinner->setFixedSize(16, 16);
        spinner->setTextVisible(false);
        line->addWidget(spinner);
        line->addWidget(UI::TextStyle::label(m_service.progress().value_or(QStringLiteral("Scanning")), 12, row,
                                             UI::TextStyle::Tone::secondary));
        line->addStretch(1);
        return row;
    }
    auto* empty = new UI::PageEmptyState(
        QStringLiteral("sparkles"), QStringLiteral("Nothing to tick yet"),
        QStringLiteral("Scan to sort the caches, logs, project build folders, Downloads and what removed apps left behind into "
                       "what is safe to clear and what is worth a look."),
        UI::PageEmptyState::Action{QStringLiteral("Scan"), [this] { m_service.scanAll(); }});
    empty->setMinimumHeight(300);
    return empty;
}

QWidget* CleanupPageView::stagedSection()
{
    auto* rows = new QWidget;
    auto* stack = new QVBoxLayout(rows);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    for (const StagedItem& item : m_stage.items())
        stack->addWidget(stagedRow(item));
    return new UI::PageCard(QStringLiteral("Added from other quarns"), QStringLiteral("tray.full"),
                             CleanupPageRules::size(m_stage.total()), palette().color(QPalette::Highlight), rows);
}

QWidget* CleanupPageView::stagedRow(const StagedItem& item)
{
    const QString name = item.path.section(u'/', -1);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("staged:") + item.path);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    auto* icon = new QLabel(row);
    icon->setPixmap(UI::FileActions::icon(item.path).pixmap(22, 22));
    line->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    auto* nameLabel = new UI::ElidedLabel(name, row);
    UI::TextStyle::setPixelSize(nameLabel, 13, QFont::Medium);
    title->addWidget(nameLabel, 1);
    title->addWidget(new UI::SafetyBadge(item.safety, std::nullopt, row));
    texts->addLayout(title);
    auto* folder = new UI::ElidedLabel(CleanupPageRules::folderShown(item.path, m_home), row);
    folder->setObjectName(QStringLiteral("folder"));
    UI::TextStyle::setPixelSize(folder, 11);
    UI::TextStyle::setTone(folder, UI::TextStyle::Tone::secondary);
    texts->addWidget(folder);
    line->addLayout(texts, 1);
    line->addSpacing(8);
    line->addWidget(UI::TextStyle::label(CleanupStageTexts::size(item.bytes), 12, row, UI::TextStyle::Tone::secondary));
    auto* remove = plainSymbolButton(QStringLiteral("xmark.circle.fill"), UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary),
                                     14, row);
    remove->setToolTip(QStringLiteral("Remove from Cleanup"));
    remove->setAccessibleName(QStringLiteral("Remove ") + name + QStringLiteral(" from Cleanup"));
    connect(remove, &QToolButton::clicked, this, [this, path = item.path] { m_stage.unstage(path); });
    line->addWidget(remove);
    return row;
}

QWidget* CleanupPageView::groupSection(DiskCategoryGroup group)
{
    auto* section = new QWidget;
    auto* stack = new QVBoxLayout(section);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(UI::TextStyle::label(groupTitle(group), 14, section, UI::TextStyle::Tone::primary, QFont::DemiBold), 0,
                      Qt::AlignBottom);
    header->addWidget(UI::TextStyle::label(groupCaption(group), 11, section, UI::TextStyle::Tone::secondary), 0, Qt::AlignBottom);
    header->addStretch(1);
    header->addWidget(UI::TextStyle::label(CleanupPageRules::size(m_model.total(group)), 12, section,
                                           UI::TextStyle::Tone::secondary, QFont::Medium),
                      0, Qt::AlignBottom);
    stack->addLayout(header);

    const QList<DiskCategory> categories = m_model.categories(group);
    if (categories.isEmpty())
        stack->addWidget(UI::TextStyle::label(nothingInGroup(group), 12, section, UI::TextStyle::Tone::secondary));
    auto* card = new CleanupGroupCard(section);
    auto* rows = new QVBoxLayout(card);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (qsizetype index = 0; index < categories.size(); ++index) {
        if (index > 0)
            rows->addWidget(indentedDivider(40, card));
        rows->addWidget(categoryRow(categories[index]));
        if (m_open.contains(categories[index].kind))
            rows->addWidget(itemList(categories[index]));
    }
    stack->addWidget(card);
    return section;
}

QWidget* CleanupPageView::categoryRow(const DiskCategory& category)
{
    const DiskCategoryKind kind = category.kind;
    const QString id = DiskCategoryKinds::rawValue(kind);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("category:") + id);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 9, 12, 9);
    line->setSpacing(10);

    const Core::TickState state = m_model.tickState(category);
    auto* tick = new DiskTickBox(state, DiskCategoryKinds::title(kind), row);
    tick->setObjectName(QStringLiteral("tick"));
    connect(tick, &DiskTickBox::clicked, this, [this, kind, category] {
        m_model.setKindTicked(kind, m_model.tickState(category) != Core::TickState::on);
    });
    line->addWidget(tick);
    auto* symbol = new QLabel(row);
    symbol->setFixedWidth(18);
    symbol->setPixmap(UI::Symbols::tinted(DiskCleanupModel::symbol(kind), DiskCleanupModel::tint(kind), 13, devicePixelRatioF()));
    line->addWidget(symbol);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new QHBoxLayout;
    title->setSpacing(6);
    title->addWidget(UI::TextStyle::label(DiskCategoryKinds::title(kind), 13, row, UI::TextStyle::Tone::primary, QFont::Medium));
    title->addWidget(new UI::SafetyBadge(category.typicalSafety(), std::nullopt, row));
    title->addStretch(1);
    texts->addLayout(title);
    auto* subtitle = UI::TextStyle::label(DiskCategoryKinds::subtitle(kind), 11, row, UI::TextStyle::Tone::secondary);
    subtitle->setWordWrap(true);
    texts->addWidget(subtitle);
    line->addLayout(texts, 1);
    line->addSpacing(8);

    auto* figures = new QVBoxLayout;
    figures->setSpacing(1);
    figures->addWidget(UI::TextStyle::label(CleanupPageRules::size(DiskCleanupModel::bytes(category)), 13, row,
                                            UI::TextStyle::Tone::primary, QFont::Medium),
                       0, Qt::AlignRight);
    auto* subline = UI::TextStyle::label(CleanupPageRules::subline(category, m_model.ticks().tickedTotal(category)), 11, row,
                                         UI::TextStyle::Tone::secondary);
    subline->setObjectName(QStringLiteral("subline"));
    figures->addWidget(subline, 0, Qt::AlignRight);
    line->addLayout(figures);

    const bool open = m_open.contains(kind);
    auto* fold = plainSymbolButton(open ? QStringLiteral("chevron.down") : QStringLiteral("chevron.right"),
                                   UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary), 11, row);
    fold->setObjectName(QStringLiteral("fold"));
    fold->setFixedSize(20, 20);
    fold->setToolTip(open ? QStringLiteral("Close the group") : QStringLiteral("See every item in it"));
    fold->setAccessibleName(DiskCategoryKinds::title(kind));
    fold->setAccessibleDescription(open ? QStringLiteral("expanded") : QStringLiteral("collapsed"));
    connect(fold, &QToolButton::clicked, this, [this, kind] {
        if (!m_open.remove(kind))
            m_open.insert(kind);
        rebuildColumn();
    });
    line->addWidget(fold);
    return row;
}

QWidget* CleanupPageView::itemList(const DiskCategory& category)
{
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("items:") + DiskCategoryKinds::rawValue(category.kind));
    auto* stack = new QVBoxLayout(list);
    stack->setContentsMargins(0, 0, 0, 6);
    stack->setSpacing(0);
    const bool mixed = CleanupPageRules::isMixed(category);
    const qsizetype shown = CleanupPageRules::shownCount(category, m_showingAll.contains(category.kind));
    for (qsizetype index = 0; index < shown; ++index)
        stack->addWidget(itemRow(category.candidates[index], category, mixed));
    if (shown < category.candidates.size()) {
        auto* showAll = new QPushButton(QStringLiteral("Show All ") + QString::number(category.candidates.size()), list);
        showAll->setObjectName(QStringLiteral("showAll"));
        showAll->setFlat(true);
        showAll->setCursor(Qt::PointingHandCursor);
        UI::TextStyle::setPixelSize(showAll, 11);
        QPalette link = showAll->palette();
        link.setColor(QPalette::ButtonText, palette().color(QPalette::Link));
        showAll->setPalette(link);
        connect(showAll, &QPushButton::clicked, this, [this, kind = category.kind] {
            m_showingAll.insert(kind);
            rebuildColumn();
        });
        auto* row = new QHBoxLayout;
        row->setContentsMargins(66, 6, 0, 6);
        row->addWidget(showAll);
        row->addStretch(1);
        stack->addLayout(row);
    }
    return list;
}

QWidget* CleanupPageView::itemRow(const DiskCandidate& candidate, const DiskCategory& category, bool mixed)
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("item:") + candidate.path);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12 + 28, 4, 12, 4);
    line->setSpacing(10);
    const bool ticked = m_model.isTicked(candidate, category.kind);
    auto* tick = new DiskTickBox(ticked ? Core::TickState::on : Core::TickState::off, candidate.name, row);
    tick->setObjectName(QStringLiteral("tick"));
    connect(tick, &DiskTickBox::clicked, this,
            [this, candidate, category, ticked] { m_model.setCandidateTicked(candidate, !ticked, category); });
    line->addWidget(tick);

    auto* texts = new QWidget(row);
    texts->setToolTip(candidate.explanation);
    auto* stack = new QVBoxLayout(texts);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(1);
    auto* name = new UI::ElidedLabel(candidate.name, texts);
    UI::TextStyle::setPixelSize(name, 12);
    stack->addWidget(name);
    auto* detail = new UI::ElidedLabel(CleanupPageRules::itemDetail(candidate, m_now()), texts);
    UI::TextStyle::setPixelSize(detail, 10);
    UI::TextStyle::setTone(detail, UI::TextStyle::Tone::secondary);
    stack->addWidget(detail);
    line->addWidget(texts, 1);
    line->addSpacing(8);
    if (mixed)
        line->addWidget(new UI::SafetyBadge(candidate.safety, std::nullopt, row));
    line->addWidget(UI::TextStyle::label(CleanupPageRules::size(candidate.bytes), 11, row, UI::TextStyle::Tone::secondary));
    auto* reveal = plainSymbolButton(QStringLiteral("folder"), UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary),
                                     10, row);
    reveal->setToolTip(QStringLiteral("Show in the file manager"));
    reveal->setAccessibleName(QStringLiteral("Show ") + candidate.name + QStringLiteral(" in the file manager"));
    connect(reveal, &QToolButton::clicked, this, [this, path = candidate.path] { m_fileManager.reveal(path); });
    line->addWidget(reveal);
    return row;
}

QWidget* CleanupPageView::buildSide()
{
    auto* holder = new QWidget;
    auto* margins = new QVBoxLayout(holder);
    margins->setContentsMargins(0, 18, 18, 18);
    m_side = new UI::DiskInspector(holder);
    margins->addWidget(m_side);
    fillSide(*m_side);
    return holder;
}

void CleanupPageView::refreshSide()
{
    if (!m_side)
        return;
    emptyLayout(m_side->column());
    fillSide(*m_side);
}

void CleanupPageView::fillSide(UI::DiskInspector& side)
{
    auto* heading = new QWidget(&side);
    auto* headingRow = new QHBoxLayout(heading);
    headingRow->setContentsMargins(0, 0, 0, 0);
    headingRow->setSpacing(6);
    auto* symbol = new QLabel(heading);
    symbol->setPixmap(UI::Symbols::tinted(QStringLiteral("internaldrive"), UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary),
                                          12, devicePixelRatioF()));
    headingRow->addWidget(symbol);
    headingRow->addWidget(UI::TextStyle::label(QStringLiteral("After cleanup"), 12, heading, UI::TextStyle::Tone::secondary,
                                               QFont::DemiBold));
    headingRow->addStretch(1);
    side.addWidget(heading);

    const QList<StagedItem> moving = willMove();
    const CleanupConfirmation confirmation(moving);
    if (const auto& volume = m_model.volume()) {
        auto* figure = UI::DiskFigure::ofBytes(volume->available + confirmation.bytes, 28, &side);
        figure->setObjectName(QStringLiteral("freeAfter"));
        side.addWidget(figure);
        auto* where = UI::TextStyle::label(CleanupPageRules::freeAfterLine(volume->name),
                                           12, &side, UI::TextStyle::Tone::secondary);
        where->setWordWrap(true);
        side.addWidget(where);
        side.addWidget(new CleanupSpaceBar(volume->total, volume->available, confirmation.bytes, &side));
        side.addWidget(new DiskFact(QStringLiteral("Free now"), CleanupPageRules::size(volume->available), &side));
        side.addWidget(new DiskFact(QStringLiteral("Will move to Trash"), CleanupPageRules::size(confirmation.bytes), &side));
        auto* items = new DiskFact(QStringLiteral("Items"), QString::number(moving.size()), &side);
        items->setObjectName(QStringLiteral("itemsFact"));
        side.addWidget(items);
    } else {
        auto* unknown = UI::TextStyle::label(QStringLiteral("The volume did not say how large it is."), 12, &side,
                                             UI::TextStyle::Tone::secondary);
        unknown->setObjectName(QStringLiteral("noVolume"));
        side.addWidget(unknown);
    }
    side.addWidget(indentedDivider(0, &side));
    auto* note = UI::TextStyle::label(QStringLiteral("Everything goes to the Trash, never straight off the disk, so it can be put "
                                                     "back until the Trash is emptied. The space comes back when it is."),
                                      11, &side, UI::TextStyle::Tone::secondary);
    note->setWordWrap(true);
    side.addWidget(note);
    side.column()->addStretch(1);
}

QWidget* CleanupPageView::buildFooter()
{
    auto* footer = new QWidget(this);
    auto* line = new QHBoxLayout(footer);
    line->setContentsMargins(18, 12, 18, 12);
    line->setSpacing(10);
    line->addWidget(UI::TextStyle::label(QStringLiteral("Tick what to clear. Open a group to see every item in it."), 12, footer,
                                         UI::TextStyle::Tone::secondary));
    line->addStretch(1);
    m_spinner = new QProgressBar(footer);
    m_spinner->setRange(0, 0);
    m_spinner->setFixedSize(16, 16);
    m_spinner->setTextVisible(false);
    line->addWidget(m_spinner);
    m_progress = UI::TextStyle::label({}, 11, footer, UI::TextStyle::Tone::secondary);
    line->addWidget(m_progress);
    m_stop = new QPushButton(QStringLiteral("Stop"), footer);
    connect(m_stop, &QPushButton::clicked, this, [this] { m_service.cancelScan(); });
    line->addWidget(m_stop);
    m_clear = new QPushButton(QStringLiteral("Clear List"), footer);
    m_clear->setToolTip(QStringLiteral("Remove everything added from other quarns. What is ticked here stays ticked."));
    connect(m_clear, &QPushButton::clicked, this, [this] { m_stage.clear(); });
    line->addWidget(m_clear);
    m_move = new QPushButton(footer);
    m_move->setDefault(true);
    connect(m_move, &QPushButton::clicked, this, &CleanupPageView::confirmMove);
    line->addWidget(m_move);
    return footer;
}

void CleanupPageView::refreshFooter()
{
    const bool scanning = isScanning();
    m_spinner->setVisible(scanning);
    m_progress->setVisible(scanning);
    m_progress->setText(m_service.progress().value_or(QStringLiteral("Scanning")));
    m_stop->setVisible(scanning);
    m_clear->setEnabled(!m_stage.items().isEmpty());
    const QList<StagedItem> moving = willMove();
    m_move->setText(CleanupConfirmation(moving).buttonTitle());
    m_move->setEnabled(!moving.isEmpty() && !m_service.isScanning());
}

} // namespace Features::Storage
