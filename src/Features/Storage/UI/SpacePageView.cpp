#include "Features/Storage/UI/SpacePageView.h"

#include "Features/Storage/Space/SpaceTexts.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/CleanupStageBar.h"
#include "Features/Storage/UI/SpaceLargestList.h"
#include "Features/Storage/UI/SpaceLayouts.h"
#include "Features/Storage/UI/SpaceLegend.h"
#include "Features/Storage/UI/SpaceTreemap.h"
#include "UI/Kit/DiskStyle.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/MainWindow/RefreshToolbarButton.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Storage {

namespace {

using Tone = UI::TextStyle::Tone;

// The plate the map and the list lie on.
class SpaceCardPlate : public QWidget {
public:
    SpaceCardPlate(QWidget* content, QWidget* parent)
        : QWidget(parent)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(content);
    }

protected:
    void paintEvent(QPaintEvent*) override { UI::DiskStyle::paintPlate(*this, 12); }
};

QWidget* measuringPanel(QLabel* text, QWidget* parent)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setSpacing(8);
    layout->addStretch(1);
    auto* spinner = new QProgressBar(panel);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedSize(120, 6);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addWidget(text, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return panel;
}

} // namespace

SpacePageView::SpacePageView(SpacePageModel& model, CleanupStage& stage, SpaceInspector::Environment environment,
                               QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_stage(stage)
    , m_environment(std::move(environment))
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(makeHeader());

    auto* body = new QWidget(this);
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    column->addWidget(makeContent(), 1);
    m_legend = new SpaceLegend(body);
    column->addWidget(m_legend);
    row->addLayout(column, 1);
    m_inspector = new SpaceInspector(m_model, m_stage, m_environment, body);
    row->addWidget(m_inspector);
    page->addWidget(body, 1);
    page->addWidget(new CleanupStageBar(m_stage, this));

    makeToolbar();

    connect(&m_model, &SpacePageModel::pathChanged, this, &SpacePageView::rebuildBreadcrumb);
    for (auto signal : {&SpacePageModel::entriesChanged, &SpacePageModel::scanningChanged, &SpacePageModel::modeChanged,
                        &SpacePageModel::pathChanged})
        connect(&m_model, signal, this, &SpacePageView::refreshContent);
    connect(&m_model, &SpacePageModel::selectionChanged, this, &SpacePageView::refreshSelection);
    // A cleanup or a put back changes what is on disk; the history also
    // stands for "now", so the entries are checked once on arrival too.
    connect(&m_stage, &CleanupStage::historyChanged, &m_model, &SpacePageModel::dropMissing);
    m_model.dropMissing();

    rebuildBreadcrumb();
    refreshContent();
    refreshSelection();
}

SpacePageView::Content SpacePageView::content(bool isScanning, bool hasEntries, SpacePageModel::Mode mode)
{
    if (isScanning)
        return Content::measuring;
    if (!hasEntries)
        return Content::empty;
    return mode == SpacePageModel::Mode::largest ? Content::largest : Content::map;
}

SpacePageView::Content SpacePageView::shownContent() const
{
    return Content(m_stack->currentIndex());
}

QString SpacePageView::measuringText() const
{
    return m_measuring->text();
}

QList<QToolButton*> SpacePageView::modeButtons() const
{
    QList<QToolButton*> buttons;
    for (QAbstractButton* button : m_modeGroup->buttons())
        buttons.append(static_cast<QToolButton*>(button));
    return buttons;
}

QWidget* SpacePageView::makeHeader()
{
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(10);

    m_diskMenu = new QToolButton(header);
    m_diskMenu->setIcon(UI::Symbols::icon(QStringLiteral("internaldrive")));
    m_diskMenu->setAutoRaise(true);
    m_diskMenu->setPopupMode(QToolButton::InstantPopup);
    m_diskMenu->setToolTip(QStringLiteral("Look at another disk"));
    m_diskMenu->setAccessibleName(QStringLiteral("Choose a disk"));
    auto* menu = new QMenu(m_diskMenu);
    connect(menu, &QMenu::aboutToShow, this, &SpacePageView::fillDiskMenu);
    m_diskMenu->setMenu(menu);
    row->addWidget(m_diskMenu);

    auto* scroll = new QScrollArea(header);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    auto* crumbs = new QWidget(scroll);
    m_breadcrumb = new QHBoxLayout(crumbs);
    m_breadcrumb->setContentsMargins(0, 0, 0, 0);
    m_breadcrumb->setSpacing(4);
    scroll->setWidget(crumbs);
    scroll->setFixedHeight(28);
    scroll->viewport()->setAutoFillBackground(false);
    crumbs->setAutoFillBackground(false);
    row->addWidget(scroll, 1);
    row->addSpacing(8);
    return header;
}

QWidget* SpacePageView::makeContent()
{
    m_stack = new QStackedWidget(this);
    m_measuring = UI::TextStyle::label({}, 12, m_stack, Tone::secondary);
    m_stack->addWidget(measuringPanel(m_measuring, m_stack));
    m_empty = new UI::PageEmptyState(QStringLiteral("folder"), QStringLiteral("Nothing to show"),
                                      QStringLiteral("This folder is empty, or its permissions do not let Tessary read it."),
                                      UI::PageEmptyState::Action{QStringLiteral("Measure Again"), [this] { m_model.measureAgain(); }},
                                      m_stack);
    m_stack->addWidget(m_empty);

    m_largest = new SpaceLargestList(m_stack);
    m_stack->addWidget(new SpaceCardPlate(m_largest, m_stack));
    m_treemap = new SpaceTreemap(m_stack);
    m_stack->addWidget(new SpaceCardPlate(m_treemap, m_stack));

    connect(m_largest, &SpaceLargestList::selectionRequested, this, [this](const QString& path) { m_model.setSelection(path); });
    connect(m_treemap, &SpaceTreemap::selectionRequested, this, [this](const QString& path) { m_model.setSelection(path); });
    connect(m_largest, &SpaceLargestList::openRequested, &m_model, &SpacePageModel::open);
    connect(m_treemap, &SpaceTreemap::openRequested, &m_model, &SpacePageModel::open);
    return m_stack;
}

void SpacePageView::makeToolbar()
{
    m_modePicker = new QWidget(this);
    m_modePicker->hide();
    m_modePicker->setAccessibleName(QStringLiteral("View"));
    auto* row = new QHBoxLayout(m_modePicker);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_modeGroup = new QButtonGroup(m_modePicker);
    for (SpacePageModel::Mode mode : SpacePageModel::allModes()) {
        auto* button = new QToolButton(m_modePicker);
        button->setText(SpacePageModel::rawValue(mode));
        button->setCheckable(true);
        button->setChecked(mode == m_model.mode());
        m_modeGroup->addButton(button, int(mode));
        row->addWidget(button);
    }
    connect(m_modeGroup, &QButtonGroup::idClicked, this,
            [this](int id) { m_model.setMode(SpacePageModel::Mode(id)); });
    connect(&m_model, &SpacePageModel::modeChanged, this, [this] {
        if (QAbstractButton* button = m_modeGroup->button(int(m_model.mode())))
            button->setChecked(true);
    });

    m_refresh = new UI::RefreshToolbarButton(QStringLiteral("Measure Again"), [this] { m_model.measureAgain(); }, this);
    m_refresh->hide();
}

void SpacePageView::fillDiskMenu()
{
    QMenu* menu = m_diskMenu->menu();
    menu->clear();
    const QList<LargeFileScanner::Root> roots = m_environment.roots ? m_environment.roots() : QList<LargeFileScanner::Root>{};
    for (const LargeFileScanner::Root& root : roots) {
        QAction* action = menu->addAction(root.name);
        connect(action, &QAction::triggered, this, [this, path = root.path] { m_model.setRoot(path); });
    }
}

void SpacePageView::rebuildBreadcrumb()
{
    SpaceLayouts::empty(m_breadcrumb);
    m_crumbs.clear();
    QWidget* row = m_breadcrumb->parentWidget();
    const QList<LargeFileScanner::Root> roots = m_environment.roots ? m_environment.roots() : QList<LargeFileScanner::Root>{};
    const QStringList& path = m_model.path();
    for (int index = 0; index < path.size(); ++index) {
        if (index > 0) {
            auto* chevron = new QLabel(row);
            chevron->setPixmap(UI::Symbols::tinted(QStringLiteral("chevron.right"),
                                                   UI::TextStyle::colour(chevron, Tone::secondary), 9, devicePixelRatioF()));
            m_breadcrumb->addWidget(chevron);
        }
        const bool isLast = index == path.size() - 1;
        auto* crumb = new QToolButton(row);
        crumb->setAutoRaise(true);
        crumb->setText(SpaceTexts::crumbName(path.at(index), index, roots));
        UI::TextStyle::setPixelSize(crumb, 13, isLast ? QFont::DemiBold : QFont::Normal);
        UI::TextStyle::setTone(crumb, isLast ? Tone::primary : Tone::secondary);
        if (isLast)
            crumb->setAttribute(Qt::WA_TransparentForMouseEvents);
        else
            connect(crumb, &QToolButton::clicked, this, [this, index] { m_model.goTo(index); });
        m_breadcrumb->addWidget(crumb);
        m_crumbs.append(crumb);
    }
    m_breadcrumb->addStretch(1);
}

void SpacePageView::refreshContent()
{
    const Content shown = content(m_model.isScanning(), !m_model.entries().isEmpty(), m_model.mode());
    m_measuring->setText(QStringLiteral("Measuring ") + SpaceTexts::lastComponent(m_model.current()));
    // Only the view in sight follows, and only when the children changed.
    if (shown == Content::largest && m_largest->entries() != m_model.entries())
        m_largest->setEntries(m_model.entries());
    if (shown == Content::map)
        m_treemap->setEntries(m_model.entries());
    m_stack->setCurrentIndex(int(shown));
    m_legend->present(m_model.entries(), m_model.mode());
    if (m_refresh)
        m_refresh->setLoading(m_model.isScanning());
}

void SpacePageView::refreshSelection()
{
    m_largest->setSelection(m_model.selection());
    m_treemap->setSelection(m_model.selection());
}

} // namespace Features::Storage
