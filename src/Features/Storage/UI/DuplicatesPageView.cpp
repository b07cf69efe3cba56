#include "Features/Storage/UI/DuplicatesPageView.h"

#include "Base/Text/ByteFormatting.h"
#include "Core/Appearance/Tint.h"
#include "Features/RecentFiles/RecentFile.h"
#include "Features/Storage/Duplicates/DuplicateStager.h"
#include "Features/Storage/Duplicates/DuplicatesPage.h"
#include "Features/Storage/Duplicates/DuplicatesPageTexts.h"
#include "Features/Storage/Scan/LargeFileScanner.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/Stage/CleanupStage.h"
#include "Features/Storage/UI/CleanupStageBar.h"
#include "UI/Kit/DiskBadge.h"
#include "UI/Kit/DiskFigure.h"
#include "UI/Kit/DiskStyle.h"
#include "UI/Kit/PageEmptyState.h"
#include "UI/Kit/Symbols.h"
#include "UI/Kit/TextStyle.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMimeDatabase>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace Features::Storage {

namespace {

// A group's card on the storage pages' card fill.
class DuplicateCardPlate : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override { UI::DiskStyle::paintPlate(*this, 12); }
};

QColor duplicatesGreen()
{
    return Core::Tints::colour(Core::Tint::green);
}

QColor duplicatesOrange()
{
    return Core::Tints::colour(Core::Tint::orange);
}

QIcon duplicateIcon(const QString& path)
{
    static const QMimeDatabase types;
    const QMimeType type = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return UI::Symbols::fromTheme(type.iconName(), UI::Symbols::fromTheme(type.genericIconName()));
}

QToolButton* duplicatesSymbolButton(const QString& symbol, const QColor& tint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIcon(QIcon(UI::Symbols::tinted(symbol, tint, 14, parent->devicePixelRatioF())));
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

} // namespace

DuplicatesPageView::DuplicatesPageView(StorageService& service, CleanupStage& stage, DuplicateStager& stager,
                                         const Platform::VolumeInfo& volumes, Reveal reveal, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_stage(stage)
    , m_stager(stager)
    , m_volumes(volumes)
    , m_reveal(std::move(reveal))
    , m_home(QDir::homePath())
    , m_shown(DuplicatesPage::groupsPerPage)
{
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_empty = new QWidget(this);
    new QVBoxLayout(m_empty);
    page->addWidget(m_empty, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_list = new QWidget(scroll);
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(14, 14, 14, 14);
    m_listColumn->setSpacing(10);
    scroll->setWidget(m_list);
    page->addWidget(scroll, 1);
    page->addWidget(new CleanupStageBar(stage, this));

    m_scan = new QPushButton(UI::Symbols::icon(QStringLiteral("arrow.clockwise")), QString(), this);
    m_scan->hide(); // lives in the window's toolbar
    m_scan->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    connect(m_scan, &QPushButton::clicked, this, &DuplicatesPageView::scan);

    const auto queue = [this] {
        if (m_rebuildQueued)
            return;
        m_rebuildQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_rebuildQueued = false;
            rebuild();
        });
    };
    connect(&service, &StorageService::stateChanged, this, queue);
    connect(&stage, &CleanupStage::itemsChanged, this, queue);
    connect(&stager, &DuplicateStager::changed, this, queue);
    rebuild();
}

void DuplicatesPageView::scan()
{
    m_stager.cancel();
    m_shown = DuplicatesPage::groupsPerPage;
    m_service.scanDuplicates();
    rebuild();
}

void DuplicatesPageView::showMore()
{
    m_shown += DuplicatesPage::groupsPerPage;
    rebuild();
}

QString DuplicatesPageView::rootName() const
{
    for (const LargeFileScanner::Root& root : LargeFileScanner::availableRoots(m_home, m_volumes)) {
        if (root.path == m_service.largeFileRoot())
            return root.name;
    }
    return QFileInfo(m_service.largeFileRoot()).fileName();
}

void DuplicatesPageView::rebuild()
{
    const QString scanTitle = m_service.duplicatesScanned() ? QStringLiteral("Scan Again") : QStringLiteral("Scan");
    m_scan->setText(m_service.isScanning() ? QString() : scanTitle);
    m_scan->setToolTip(scanTitle);
    m_scan->setEnabled(!m_service.isScanning());

    const bool empty = m_service.duplicates().isEmpty();
    m_empty->setVisible(empty);
    m_list->parentWidget()->parentWidget()->setVisible(!empty);
    if (empty) {
        rebuildEmpty();
        return;
    }
    m_cards.clear();
    while (QLayoutItem* item = m_listColumn->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_listColumn->addWidget(makeSummary());
    const QList<DuplicateGroup>& groups = m_service.duplicates();
    for (qsizetype i = 0; i < groups.size() && i < m_shown; ++i) {
        QWidget* card = makeCard(groups[i]);
        m_cards.append(card);
        m_listColumn->addWidget(card);
    }
    m_more = nullptr;
    if (const int more = DuplicatesPage::moreGroups(int(groups.size()), m_shown)) {
        m_more = new QPushButton(DuplicatesPageTexts::moreGroupsTitle(more), m_list);
        connect(m_more, &QPushButton::clicked, this, &DuplicatesPageView::showMore);
        m_listColumn->addWidget(m_more);
    }
    m_listColumn->addStretch(1);
}

void DuplicatesPageView::rebuildEmpty()
{
    auto* column = static_cast<QVBoxLayout*>(m_empty->layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    column->addStretch(1);
    if (m_service.isScanning()) {
        column->setSpacing(10);
        auto* progress = new QProgressBar(m_empty);
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setFixedWidth(160);
        column->addWidget(progress, 0, Qt::AlignHCenter);
        column->addWidget(UI::TextStyle::label(m_service.progress().value_or(QStringLiteral("Scanning")), 12, m_empty,
                                               UI::TextStyle::Tone::secondary),
                          0, Qt::AlignHCenter);
        auto* stop = new QPushButton(QStringLiteral("Stop"), m_empty);
        connect(stop, &QPushButton::clicked, this, [this] { m_service.cancelScan(); });
        column->addWidget(stop, 0, Qt::AlignHCenter);
    } else {
        column->setSpacing(14);
        const bool scanned = m_service.duplicatesScanned();
        auto* state = new UI::PageEmptyState(
            QStringLiteral("doc.on.doc"), scanned ? QStringLiteral("No duplicates") : QStringLiteral("Duplicates"),
            scanned ? DuplicatesPageTexts::noneFoundMessage(m_service.duplicateClonesLeftAlone(), rootName())
                    : DuplicatesPageTexts::firstScanMessage(),
            UI::PageEmptyState::Action{scanned ? QStringLiteral("Scan Again") : QStringLiteral("Scan ") + rootName(),
                                        [this] { scan(); }},
            m_empty);
        state->setMaximumHeight(260);
        column->addWidget(state);
        auto* picker = new QWidget(m_empty);
        auto* row = new QHBoxLayout(picker);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(UI::TextStyle::label(QStringLiteral("Look in"), 12, picker));
        row->addWidget(makeRootPicker(picker, 220));
        column->addWidget(picker, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
}

QComboBox* DuplicatesPageView::makeRootPicker(QWidget* parent, int width)
{
    auto* picker = new QComboBox(parent);
    picker->setAccessibleName(QStringLiteral("Look in"));
    picker->setFixedWidth(width);
    bool listed = false;
    for (const LargeFileScanner::Root& root : LargeFileScanner::availableRoots(m_home, m_volumes)) {
        picker->addItem(root.name, root.path);
        listed = listed || root.path == m_service.largeFileRoot();
    }
    if (!listed)
        picker->addItem(QFileInfo(m_service.largeFileRoot()).fileName(), m_service.largeFileRoot());
    picker->setCurrentIndex(picker->findData(m_service.largeFileRoot()));
    picker->setEnabled(!m_service.isScanning());
    connect(picker, &QComboBox::activated, this, [this, picker](int index) {
        m_service.setLargeFileRoot(picker->itemData(index).toString());
    });
    return picker;
}

QWidget* DuplicatesPageView::makeSummary()
{
    auto* summary = new QWidget(m_list);
    auto* column = new QVBoxLayout(summary);
    column->setContentsMargins(0, 0, 0, 4);
    column->setSpacing(10);
    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    top->addWidget(UI::DiskFigure::ofBytes(DuplicatesPage::recoverable(m_service.duplicates(), m_service.keptCopy()), 34,
                                           summary),
                   0, Qt::AlignBaseline);
    top->addWidget(UI::TextStyle::label(QStringLiteral("in extra copies"), 15, summary, UI::TextStyle::Tone::secondary,
                                        QFont::Medium),
                   0, Qt::AlignBaseline);
    top->addStretch(1);
    top->addWidget(makeRootPicker(summary, 180));
    auto* addAll = new QPushButton(QStringLiteral("Add All Extras to Cleanup"), summary);
    addAll->setDefault(true);
    addAll->setEnabled(!m_stager.isRunning() && !m_service.isScanning());
    connect(addAll, &QPushButton::clicked, this, [this] {
        m_stager.run(DuplicatesPage::extras(m_service.duplicates(), m_service.keptCopy()), m_service, m_stage);
    });
    top->addWidget(addAll);
    column->addLayout(top);

    int files = 0;
    for (const DuplicateGroup& group : m_service.duplicates())
        files += int(group.files.size());
    m_summaryLine = UI::TextStyle::label(
        DuplicatesPageTexts::summaryLine(files, int(m_service.duplicates().size()), m_service.duplicateClonesLeftAlone()),
        12, summary, UI::TextStyle::Tone::secondary);
    m_summaryLine->setWordWrap(true);
    column->addWidget(m_summaryLine);

    m_stagerLine = nullptr;
    if (m_stager.isRunning()) {
        auto* row = new QHBoxLayout;
        row->setSpacing(8);
        row->addStretch(1);
        auto* progress = new QProgressBar(summary);
        progress->setFixedWidth(160);
        progress->setTextVisible(false);
        progress->setRange(0, std::max(1, m_stager.total()));
        progress->setValue(m_stager.done());
        row->addWidget(progress);
        m_stagerLine = UI::TextStyle::label(DuplicatesPageTexts::comparing(m_stager.done(), m_stager.total()), 11,
                                            summary, UI::TextStyle::Tone::secondary);
        row->addWidget(m_stagerLine);
        auto* stop = new QPushButton(QStringLiteral("Stop"), summary);
        connect(stop, &QPushButton::clicked, this, [this] { m_stager.cancel(); });
        row->addWidget(stop);
        row->addStretch(1);
        column->addLayout(row);
    } else if (m_stager.outcome() && !DuplicatesPageTexts::outcomeLine(*m_stager.outcome()).isEmpty()) {
        m_stagerLine = UI::TextStyle::label(DuplicatesPageTexts::outcomeLine(*m_stager.outcome()), 11, summary,
                                            UI::TextStyle::Tone::secondary);
        m_stagerLine->setWordWrap(true);
        if (!m_stager.outcome()->refused.isEmpty())
            m_stagerLine->setStyleSheet(QStringLiteral("color: %1;").arg(duplicatesOrange().name()));
        column->addWidget(m_stagerLine);
    }
    return summary;
}

QWidget* DuplicatesPageView::makeCard(const DuplicateGroup& group)
{
    auto* card = new DuplicateCardPlate(m_list);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    const QHash<QString, QString>& keptCopy = m_service.keptCopy();
    const std::optional<DuplicateFile> kept = DuplicatesPage::keptFile(group, keptCopy);
    const DuplicateFile& shownCopy = kept ? *kept : group.files.first();

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* icon = new QLabel(card);
    icon->setPixmap(duplicateIcon(shownCopy.path).pixmap(32, 32));
    header->addWidget(icon);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    QLabel* name = UI::TextStyle::label(QFileInfo(shownCopy.path).fileName(), 13, card, UI::TextStyle::Tone::primary,
                                        QFont::DemiBold);
    names->addWidget(name);
    names->addWidget(UI::TextStyle::label(DuplicatesPageTexts::copiesLine(int(group.files.size()), group.bytes), 11, card,
                                          UI::TextStyle::Tone::secondary));
    header->addLayout(names, 1);
    const qint64 waste = DuplicatesPage::waste(group, keptCopy);
    header->addWidget(new UI::DiskBadge(DuplicatesPageTexts::wasteBadge(waste),
                                        waste > 0 ? duplicatesGreen() : UI::TextStyle::colour(card, UI::TextStyle::Tone::secondary),
                                        card));
    auto* addRest = new QPushButton(QStringLiteral("Add the Rest to Cleanup"), card);
    addRest->setEnabled(DuplicatesPage::canAddRest(group, keptCopy, m_stager.isRunning(), m_stage));
    if (kept) {
        addRest->setToolTip(DuplicatesPageTexts::addRestHelp(QFileInfo(kept->path).fileName(),
                                                             DuplicatesPage::tilde(QFileInfo(kept->path).path(), m_home)));
        connect(addRest, &QPushButton::clicked, this, [this, group, file = *kept] { stageRest(group, file); });
    }
    header->addWidget(addRest);
    column->addLayout(header);

    auto* rows = new QVBoxLayout;
    rows->setSpacing(2);
    for (const DuplicateFile& file : group.files)
        rows->addWidget(makeRow(file, group, kept && kept->path == file.path));
    column->addLayout(rows);
    return card;
}

QWidget* DuplicatesPageView::makeRow(const DuplicateFile& file, const DuplicateGroup& group, bool isKept)
{
    auto* row = new QWidget(m_list);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(6, 3, 6, 3);
    line->setSpacing(8);
    const QString fileName = QFileInfo(file.path).fileName();
    const QColor accent = palette().color(QPalette::Highlight);
    const QColor secondary = UI::TextStyle::colour(row, UI::TextStyle::Tone::secondary);

    QToolButton* keep = duplicatesSymbolButton(isKept ? QStringLiteral("largecircle.fill.circle") : QStringLiteral("circle"),
                                               isKept ? accent : secondary, row);
    keep->setToolTip(QStringLiteral("Keep this copy"));
    keep->setAccessibleName(QStringLiteral("Keep ") + fileName);
    connect(keep, &QToolButton::clicked, this, [this, file, group] { m_service.chooseKept(file, group, m_stage); });
    line->addWidget(keep);

    QLabel* path = UI::TextStyle::label(DuplicatesPage::tilde(file.path, m_home), 11, row,
                                        isKept ? UI::TextStyle::Tone::primary : UI::TextStyle::Tone::secondary);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(11);
    path->setFont(mono);
    path->setToolTip(file.path);
    path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    line->addWidget(path, 1);
    if (file.clones > 0) {
        QLabel* clones = UI::TextStyle::label(DuplicatesPageTexts::clones(file.clones), 10, row, UI::TextStyle::Tone::secondary);
        clones->setToolTip(QStringLiteral("Reflink clones of this file (btrfs, XFS) share its blocks. They stay whatever is chosen."));
        line->addWidget(clones);
    }
    QLabel* age = UI::TextStyle::label(Features::RecentFiles::RecentFile::ago(file.modifiedAt, QDateTime::currentDateTime()),
                                       10, row, UI::TextStyle::Tone::secondary);
    age->setFixedWidth(80);
    age->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(age);
    QToolButton* reveal = duplicatesSymbolButton(QStringLiteral("folder"), secondary, row);
    reveal->setToolTip(QStringLiteral("Reveal in the file manager"));
    reveal->setAccessibleName(QStringLiteral("Show ") + fileName + QStringLiteral(" in the file manager"));
    connect(reveal, &QToolButton::clicked, this, [this, path = file.path] { m_reveal(path); });
    line->addWidget(reveal);

    QWidget* status = nullptr;
    switch (DuplicatesPage::status(file, isKept, m_stager.checking(), m_stage)) {
    case DuplicatesPage::CopyStatus::kept:
        status = new UI::DiskBadge(QStringLiteral("Kept"), accent, row);
        break;
    case DuplicatesPage::CopyStatus::comparing: {
        auto* busy = new QProgressBar(row);
        busy->setRange(0, 0);
        busy->setTextVisible(false);
        busy->setFixedHeight(6);
        busy->setToolTip(QStringLiteral("Comparing byte for byte with the copy being kept"));
        status = busy;
        break;
    }
    case DuplicatesPage::CopyStatus::inCleanup:
        status = new UI::DiskBadge(QStringLiteral("In Cleanup"), duplicatesGreen(), row);
        status->setToolTip(QStringLiteral("Added to Cleanup. Right-click to remove it."));
        break;
    case DuplicatesPage::CopyStatus::extra:
        status = new UI::DiskBadge(QStringLiteral("Extra"), duplicatesOrange(), row);
        break;
    case DuplicatesPage::CopyStatus::clone:
        status = new UI::DiskBadge(QStringLiteral("Clone"), secondary, row);
        status->setToolTip(QStringLiteral("Its blocks are shared with a clone, so removing it would free nothing"));
        break;
    }
    auto* statusBox = new QWidget(row);
    statusBox->setFixedWidth(84);
    auto* centre = new QHBoxLayout(statusBox);
    centre->setContentsMargins(0, 0, 0, 0);
    centre->addWidget(status, 0, Qt::AlignCenter);
    line->addWidget(statusBox);

    row->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(row, &QWidget::customContextMenuRequested, this, [this, row, file, group](const QPoint& point) {
        auto* menu = new QMenu(row);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QAction* keepThis = menu->addAction(QStringLiteral("Keep This One, Add the Rest to Cleanup"), this, [this, file, group] {
            m_service.chooseKept(file, group, m_stage);
            stageRest(group, file);
        });
        keepThis->setEnabled(!m_stager.isRunning());
        if (m_stage.contains(file.path))
            menu->addAction(QStringLiteral("Remove from Cleanup"), this, [this, path = file.path] { m_stage.unstage(path); });
        menu->addAction(QStringLiteral("Reveal in the file manager"), this,
                        [this, path = file.path] { m_reveal(path); });
        menu->popup(row->mapToGlobal(point));
    });
    return row;
}

void DuplicatesPageView::stageRest(const DuplicateGroup& group, const DuplicateFile& kept)
{
    m_stager.run(DuplicatesPage::rest(group, kept), m_service, m_stage);
}

} // namespace Features::Storage
