#include "Features/Storage/UI/FindPageView.h"

#include "Core/FileSearch/FileSearcher.h"
#include "Core/Wallpaper/WallpaperService.h"
#include "Features/Storage/Find/FoundFileRowTexts.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/CleanupStageBar.h"
#include "Features/Storage/UI/FindKeyMonitor.h"
#include "Features/Storage/UI/FoundFileListModel.h"
#include "Features/Storage/UI/FoundFileRowDelegate.h"
#include "Features/Storage/UI/KeyHint.h"
#include "Features/Storage/UI/KindChip.h"
#include "Platform/Desktop/Files/FileManager.h"
#include "Shell/Files/FilePreview.h"
#include "UI/Kit/DiskStyle.h"
#include "UI/Kit/FileActions.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Overlays/HUD.h"

#include <QActionGroup>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Storage {

using Core::FoundFile;
using Core::FoundFileKind;
using Core::FoundFileSort;
using Scope = Core::FileSearcher::Scope;

namespace {

constexpr int findFieldMaximum = 720;

// The rounded card behind the search field, outlined while the field has the focus.
class FindFieldCard : public QWidget {
public:
    explicit FindFieldCard(QWidget* parent)
        : QWidget(parent)
    {
    }
    void setFocusRing(bool on)
    {
        m_ring = on;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF plate = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        painter.setPen(Qt::NoPen);
        painter.setBrush(UI::DiskStyle::cardFill(palette()));
        painter.drawRoundedRect(plate, 12, 12);
        if (m_ring) {
            QColor accent = palette().color(QPalette::Highlight);
            accent.setAlphaF(0.5f);
            painter.setPen(QPen(accent, 1.5));
            painter.setBrush(Qt::NoBrush);
            painter.drawRoundedRect(plate, 12, 12);
        }
    }

private:
    bool m_ring = false;
};

// A borderless button at its ideal size that opens its menu.
QToolButton* findMenuButton(const QString& symbol, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(UI::Symbols::icon(symbol));
    UI::TextStyle::setPixelSize(button, 12);
    button->setMenu(new QMenu(button));
    return button;
}

QString scopeTitle(Scope scope)
{
    return scope == Scope::home ? QStringLiteral("Home folder") : QStringLiteral("This computer");
}

QString sortTitle(FoundFileSort sort)
{
    switch (sort) {
    case FoundFileSort::bestMatch: return QStringLiteral("Best match");
    case FoundFileSort::name: return QStringLiteral("Name");
    case FoundFileSort::size: return QStringLiteral("Size");
    case FoundFileSort::date: return QStringLiteral("Date modified");
    }
    return {};
}

} // namespace

FindPageView::FindPageView(Services services, CleanupStage& stage, std::optional<QString> initialQuery,
                             QWidget* parent)
    : QWidget(parent)
    , m_services(std::move(services))
    , m_stage(stage)
    , m_initialQuery(std::move(initialQuery))
{
    FindPageModel::Environment environment = m_services.model;
    environment.stage = &stage;
    environment.open = [this](const QString& path) { open(path); };
    environment.reveal = [this](const QString& path) { reveal(path); };
    environment.quickLook = [this](const QString& path) { preview(path); };
    m_model = std::make_unique<FindPageModel>(environment);
    m_keys = std::make_unique<FindKeyMonitor>(*m_model, *this);
    setMinimumSize(520, 440);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* top = new QVBoxLayout;
    top->setContentsMargins(20, 18, 20, 10);
    top->setSpacing(12);
    top->addWidget(makeSearchRow(), 0, Qt::AlignHCenter);
    top->addWidget(makeKeyHints(), 0, Qt::AlignHCenter);
    top->addWidget(makeFilterRow());
    page->addLayout(top);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setStyleSheet(QStringLiteral("color: palette(mid);"));
    page->addWidget(divider);

    m_content = new QStackedLayout;
    m_idle = new UI::PageEmptyState(
        QStringLiteral("magnifyingglass"), QStringLiteral("Find anything by name"),
        QStringLiteral("Searches plocate's index of file names, so it answers in milliseconds without walking the disk. "
                       "The daily updatedb refreshes it. Hidden folders and build folders (node_modules, build, dist, "
                       "target and the like) are left out unless you ask for them in the scope menu."),
        std::nullopt, this);
    m_results = makeResults();
    m_nothingAll = new UI::PageEmptyState(
        QStringLiteral("questionmark.folder"), QStringLiteral("Nothing called that"),
        QStringLiteral("plocate's index has nothing by that name here. A file saved since the daily updatedb is not in "
                       "it yet, and a drive updatedb leaves out finds nothing."),
        std::nullopt, this);
    m_nothingKind = new UI::PageEmptyState(QStringLiteral("questionmark.folder"), QStringLiteral("Nothing called that"),
                                            QStringLiteral("Nothing of this kind matches. Try All."), std::nullopt, this);
    m_noIndex = new UI::PageEmptyState(QStringLiteral("exclamationmark.triangle"),
                                        QStringLiteral("File names cannot be searched"), QString(), std::nullopt, this);
    m_noIndex->setObjectName(QStringLiteral("noIndex"));
    for (QWidget* state : {m_idle, m_results, m_nothingAll, m_nothingKind, static_cast<QWidget*>(m_noIndex)})
        m_content->addWidget(state);
    page->addLayout(m_content, 1);
    page->addWidget(new CleanupStageBar(stage, this));

    connect(m_model.get(), &FindPageModel::changed, this, &FindPageView::refresh);
    connect(m_model.get(), &FindPageModel::selectionChanged, this, &FindPageView::followSelection);
    connect(&stage, &CleanupStage::itemsChanged, m_list->viewport(), qOverload<>(&QWidget::update));
    refresh();
}

FindPageView::~FindPageView() = default;

QWidget* FindPageView::makeSearchRow()
{
    auto* card = new FindFieldCard(this);
    m_searchRow = card;
    card->setMaximumWidth(findFieldMaximum);
    card->setMinimumWidth(480);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(14, 11, 14, 11);
    row->setSpacing(10);
    auto* glass = new QLabel(card);
    glass->setPixmap(UI::Symbols::tinted(QStringLiteral("magnifyingglass"),
                                         UI::TextStyle::colour(this, UI::TextStyle::Tone::secondary), 17,
                                         devicePixelRatioF()));
    row->addWidget(glass);
    m_field = new QLineEdit(card);
    m_field->setFrame(false);
    m_field->setPlaceholderText(QStringLiteral("Search files and folders by name"));
    m_field->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    UI::TextStyle::setPixelSize(m_field, 19);
    m_field->installEventFilter(this);
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString& text) { m_model->setText(text); });
    row->addWidget(m_field, 1);
    m_spinner = new QProgressBar(card);
    m_spinner->setRange(0, 0);
    m_spinner->setTextVisible(false);
    m_spinner->setFixedSize(40, 6);
    row->addWidget(m_spinner);
    m_status = UI::TextStyle::label(QString(), 12, card, UI::TextStyle::Tone::secondary);
    row->addWidget(m_status);
    m_clear = new QToolButton(card);
    m_clear->setAutoRaise(true);
    m_clear->setIcon(UI::Symbols::icon(QStringLiteral("xmark.circle.fill")));
    m_clear->setToolTip(QStringLiteral("Clear"));
    m_clear->setAccessibleName(QStringLiteral("Clear the search"));
    m_clear->setFocusPolicy(Qt::NoFocus);
    connect(m_clear, &QToolButton::clicked, this, [this] {
        m_model->setText(QString());
        m_field->setFocus();
    });
    row->addWidget(m_clear);
    return card;
}

QWidget* FindPageView::makeKeyHints()
{
    auto* hints = new QWidget(this);
    hints->setMaximumWidth(findFieldMaximum);
    auto* row = new QHBoxLayout(hints);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    for (const KeyHint::Entry& entry : KeyHint::findPageHints())
        row->addWidget(new KeyHint(entry.keys, entry.label, hints));
    return hints;
}

QWidget* FindPageView::makeFilterRow()
{
    auto* filters = new QWidget(this);
    auto* lines = new QVBoxLayout(filters);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    lines->addLayout(row);
    // The chips scroll sideways when the page is too narrow for them and the
    // menus, which then move to a second line at the trailing edge.
    auto* strip = new QScrollArea(filters);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setWidgetResizable(true);
    strip->viewport()->setAutoFillBackground(false);
    auto* chips = new QWidget(strip);
    chips->setAutoFillBackground(false);
    auto* chipRow = new QHBoxLayout(chips);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    for (FoundFileKind kind : Core::allFoundFileKinds()) {
        auto* chip = new KindChip(kind, chips);
        connect(chip, &KindChip::clicked, this, [this, kind] { m_model->setKind(kind); });
        chipRow->addWidget(chip);
        m_chips.append(chip);
    }
    chipRow->addStretch(1);
    strip->setWidget(chips);
    strip->setFixedHeight(chips->sizeHint().height());
    row->addWidget(strip, 1);
    m_chipStrip = chips;
    m_menus = new QWidget(filters);
    auto* menus = new QHBoxLayout(m_menus);
    menus->setContentsMargins(8, 0, 0, 0);
    menus->setSpacing(6);
    m_scopeMenu = makeScopeMenu();
    m_sortMenu = makeSortMenu();
    menus->addWidget(m_scopeMenu);
    menus->addWidget(m_sortMenu);
    row->addWidget(m_menus);
    m_menusBelow = new QHBoxLayout;
    m_menusBelow->addStretch(1);
    lines->addLayout(m_menusBelow);
    m_filterRow = row;
    return filters;
}

QToolButton* FindPageView::makeScopeMenu()
{
    auto* button = findMenuButton(QStringLiteral("scope"), this);
    auto* menu = button->menu();
    menu->addSection(QStringLiteral("Search in"));
    auto* group = new QActionGroup(menu);
    for (Scope scope : {Scope::home, Scope::thisMac}) {
        QAction* action = menu->addAction(scopeTitle(scope));
        action->setCheckable(true);
        action->setData(int(scope));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, scope] { m_model->setScope(scope); });
    }
    menu->addSeparator();
    QAction* hidden = menu->addAction(QStringLiteral("Include hidden and build folders"));
    hidden->setCheckable(true);
    connect(hidden, &QAction::triggered, this, [this](bool on) { m_model->setIncludeHidden(on); });
    connect(menu, &QMenu::aboutToShow, this, [this, group, hidden] {
        for (QAction* action : group->actions())
            action->setChecked(action->data().toInt() == int(m_model->scope()));
        hidden->setChecked(m_model->includeHidden());
    });
    return button;
}

QToolButton* FindPageView::makeSortMenu()
{
    auto* button = findMenuButton(QStringLiteral("arrow.up.arrow.down"), this);
    auto* menu = button->menu();
    menu->addSection(QStringLiteral("Sort"));
    auto* group = new QActionGroup(menu);
    for (FoundFileSort sort : {FoundFileSort::bestMatch, FoundFileSort::name, FoundFileSort::size, FoundFileSort::date}) {
        QAction* action = menu->addAction(sortTitle(sort));
        action->setCheckable(true);
        action->setData(int(sort));
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, sort] { m_model->setSort(sort); });
    }
    connect(menu, &QMenu::aboutToShow, this, [this, group] {
        for (QAction* action : group->actions())
            action->setChecked(action->data().toInt() == int(m_model->sort()));
    });
    return button;
}

QWidget* FindPageView::makeResults()
{
    auto* results = new QWidget(this);
    auto* column = new QVBoxLayout(results);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(20, 7, 20, 7);
    header->setSpacing(6);
    header->addWidget(UI::TextStyle::label(QStringLiteral("Results"), 12, results, UI::TextStyle::Tone::primary,
                                           QFont::DemiBold));
    m_headerCount = UI::TextStyle::label(QString(), 12, results, UI::TextStyle::Tone::secondary);
    header->addWidget(m_headerCount);
    m_headerCut = UI::TextStyle::label(QString(), 11, results, UI::TextStyle::Tone::secondary);
    header->addWidget(m_headerCut);
    header->addStretch(1);
    column->addLayout(header);

    m_rows = new FoundFileListModel(this);
    m_list = new QListView(results);
    m_list->setModel(m_rows);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setMouseTracking(true);
    m_list->setUniformItemSizes(true);
    m_list->setSpacing(0);
    m_list->setContentsMargins(12, 0, 12, 0);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->viewport()->setAttribute(Qt::WA_Hover);
    m_list->viewport()->setAutoFillBackground(false);
    m_delegate = new FoundFileRowDelegate(
        *m_model, m_stage, m_services.model.home,
        [this](FoundFileRowDelegate::Button button, const FoundFile& file) {
            const QString path = file.url.path();
            switch (button) {
            case FoundFileRowDelegate::Button::open: open(path); break;
            case FoundFileRowDelegate::Button::quickLook: preview(path); break;
            case FoundFileRowDelegate::Button::reveal: reveal(path); break;
            case FoundFileRowDelegate::Button::stage: m_model->stage(file); break;
            }
        },
        m_list);
    m_list->setItemDelegate(m_delegate);
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() < m_rows->files().size())
            m_model->setSelection(m_rows->files().at(index.row()).url.path());
    });
    connect(m_list, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.row() >= m_rows->files().size())
            return;
        const QString path = m_rows->files().at(index.row()).url.path();
        m_model->setSelection(path);
        open(path);
    });
    connect(m_list, &QListView::customContextMenuRequested, this, [this](const QPoint& point) {
        const QModelIndex index = m_list->indexAt(point);
        if (!index.isValid() || index.row() >= m_rows->files().size())
            return;
        QMenu* menu = contextMenu(m_rows->files().at(index.row()), this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(m_list->viewport()->mapToGlobal(point));
    });
    column->addWidget(m_list, 1);
    m_capNote = UI::TextStyle::label(QString(), 11, results, UI::TextStyle::Tone::secondary);
    m_capNote->setContentsMargins(24, 12, 24, 12);
    column->addWidget(m_capNote);
    return results;
}

QMenu* FindPageView::contextMenu(const FoundFile& file, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    const QString path = file.url.path();
    menu->addAction(QStringLiteral("Open"), this, [this, path] { open(path); });
    menu->addAction(QStringLiteral("Show in the file manager"), this, [this, path] { reveal(path); });
    menu->addAction(QStringLiteral("Preview"), this, [this, path] { preview(path); });
    menu->addAction(QStringLiteral("Copy Path"), this, [this, path] {
        if (m_services.copy)
            m_services.copy(path);
    });
    if (Core::WallpaperService::isImage(file.url))
        menu->addAction(QStringLiteral("Set as Wallpaper"), this, [this, file] { setAsWallpaper(file); });
    menu->addSeparator();
    const bool staged = m_stage.contains(path);
    QAction* staging = menu->addAction(FoundFileRowTexts::stagingTitle(staged), this, [this, file] { m_model->stage(file); });
    staging->setEnabled(m_delegate->canStage(file));
    return menu;
}

void FindPageView::open(const QString& path)
{
    if (m_services.hud)
        UI::FileActions::open(path, *m_services.hud);
}

void FindPageView::reveal(const QString& path)
{
    if (m_services.fileManager)
        m_services.fileManager->reveal(path);
}

void FindPageView::preview(const QString& path)
{
    if (m_services.filePreview)
        m_services.filePreview->show(path);
}

void FindPageView::setAsWallpaper(const FoundFile& file)
{
    if (m_services.setWallpaper)
        m_services.setWallpaper(file.url);
}

FindPageView::Content FindPageView::content() const
{
    if (m_model->termLength() < 2)
        return Content::idle;
    if (!m_model->shown().isEmpty() || m_model->isSearching())
        return Content::results;
    return m_model->problem().isEmpty() ? Content::nothingFound : Content::noIndex;
}

void FindPageView::refresh()
{
    const FindPageModel& model = *m_model;
    if (m_field->text() != model.text())
        m_field->setText(model.text());
    m_clear->setVisible(!model.text().isEmpty());
    m_spinner->setVisible(model.isSearching());
    const std::optional<QString> status = FoundFileRowTexts::status(model.termLength(), model.all().size(), model.elapsed());
    // A search the index could not run found nothing to count.
    m_status->setVisible(status.has_value() && content() != Content::noIndex);
    m_status->setText(status.value_or(QString()));

    const bool counted = model.termLength() >= 2;
    for (KindChip* chip : m_chips) {
        const auto count = model.counts().constFind(chip->kind());
        chip->show(counted && count != model.counts().constEnd() ? std::optional<int>(*count) : std::nullopt,
                   model.kind() == chip->kind());
    }
    m_scopeMenu->setText(scopeTitle(model.scope()));
    m_sortMenu->setText(sortTitle(model.sort()));
    arrangeFilters(); // the counts widen the chips

    switch (content()) {
    case Content::idle: m_content->setCurrentWidget(m_idle); break;
    case Content::results: m_content->setCurrentWidget(m_results); break;
    case Content::nothingFound:
        m_content->setCurrentWidget(model.kind() == FoundFileKind::all ? m_nothingAll : m_nothingKind);
        break;
    case Content::noIndex:
        m_noIndex->setMessage(model.problem());
        m_content->setCurrentWidget(m_noIndex);
        break;
    }
    const QLocale locale;
    const qsizetype shown = model.shown().size();
    const bool cut = shown < model.matching();
    m_headerCount->setText(locale.toString(model.matching()));
    m_headerCut->setVisible(cut);
    m_headerCut->setText(QStringLiteral("showing the first ") + QString::number(shown));
    m_capNote->setVisible(cut);
    m_capNote->setText(QStringLiteral("Showing ") + QString::number(shown) + QStringLiteral(" of ")
                       + locale.toString(model.matching()) + QStringLiteral(". Type more of the name to narrow it down."));
    m_rows->setFiles(model.shown());
    m_list->viewport()->update();
}

void FindPageView::followSelection()
{
    if (!m_model->selection())
        return;
    const int row = m_rows->rowOf(*m_model->selection());
    if (row >= 0)
        m_list->scrollTo(m_rows->index(row), QAbstractItemView::EnsureVisible);
}

bool FindPageView::filtersFitOneLine() const
{
    // The top section is padded 20 on either side.
    return m_chipStrip->sizeHint().width() + m_menus->sizeHint().width() <= width() - 40;
}

bool FindPageView::menusBesideChips() const
{
    return m_filterRow->indexOf(m_menus) >= 0;
}

void FindPageView::arrangeFilters()
{
    const bool wide = filtersFitOneLine();
    if (wide == menusBesideChips())
        return;
    if (wide) {
        m_menusBelow->removeWidget(m_menus);
        m_filterRow->addWidget(m_menus);
    } else {
        m_filterRow->removeWidget(m_menus);
        m_menusBelow->addWidget(m_menus);
    }
}

void FindPageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrangeFilters();
}

void FindPageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_keys->start();
    m_field->setFocus();
    if (m_initialQuery && m_model->text().isEmpty())
        m_model->setText(*m_initialQuery);
}

void FindPageView::hideEvent(QHideEvent* event)
{
    m_keys->stop();
    QWidget::hideEvent(event);
}

bool FindPageView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        static_cast<FindFieldCard*>(m_searchRow)->setFocusRing(event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

} // namespace Features::Storage
