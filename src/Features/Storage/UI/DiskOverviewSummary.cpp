#include "Features/Storage/UI/DiskOverviewSummary.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/RecentFiles/RecentFile.h"
#include "Features/Storage/Cleanup/DiskCleanupModel.h"
#include "Features/Storage/Scan/StorageService.h"
#include "Features/Storage/UI/DiskDonut.h"
#include "Features/Storage/UI/RowOrGrid.h"
#include "UI/Kit/ColourDot.h"
#include "UI/Kit/DiskFigure.h"
#include "UI/Kit/DiskStyle.h"
#include "UI/Kit/TextStyle.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Storage {

namespace {

constexpr int donutSide = 132;

QList<DiskDonut::Slice> donutSlices(const QList<StorageOverview::Slice>& slices)
{
    QList<DiskDonut::Slice> drawn;
    for (const StorageOverview::Slice& slice : slices)
        drawn.append({slice.id, slice.bytes, slice.colour});
    return drawn;
}

} // namespace

DiskOverviewSummary::DiskOverviewSummary(StorageService* service, DiskCleanupModel& model, Clock now, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_model(model)
    , m_now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); }))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(20);

    auto* ring = new QWidget(this);
    ring->setFixedSize(donutSide, donutSide);
    auto* ringStack = new QGridLayout(ring);
    ringStack->setContentsMargins(0, 0, 0, 0);
    m_donut = new DiskDonut({}, 0, 16, ring);
    ringStack->addWidget(m_donut, 0, 0);
    auto* centre = new QWidget(ring);
    auto* centreStack = new QVBoxLayout(centre);
    centreStack->setContentsMargins(0, 0, 0, 0);
    centreStack->setSpacing(0);
    m_centre = new UI::DiskFigure(QString(), QString(), 20, centre);
    centreStack->addWidget(m_centre, 0, Qt::AlignHCenter);
    centreStack->addWidget(UI::TextStyle::label(QStringLiteral("safe to clear"), 10, centre, UI::TextStyle::Tone::secondary), 0,
                           Qt::AlignHCenter);
    ringStack->addWidget(centre, 0, 0, Qt::AlignCenter);
    row->addWidget(ring, 0, Qt::AlignVCenter);

    m_details = new QVBoxLayout;
    m_details->setSpacing(10);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(2);
    m_name = UI::TextStyle::label({}, 15, this, UI::TextStyle::Tone::primary, QFont::DemiBold);
    m_line = UI::TextStyle::label({}, 12, this, UI::TextStyle::Tone::secondary);
    heading->addWidget(m_name);
    heading->addWidget(m_line);
    m_details->addLayout(heading);
    m_lastScan = UI::TextStyle::label({}, 11, this, UI::TextStyle::Tone::secondary);
    m_details->addWidget(m_lastScan);
    row->addLayout(m_details, 1);

    connect(&m_model, &DiskCleanupModel::categoriesChanged, this, &DiskOverviewSummary::refresh);
    connect(&m_model, &DiskCleanupModel::volumeChanged, this, &DiskOverviewSummary::refresh);
    if (m_service)
        connect(m_service, &StorageService::stateChanged, this, &DiskOverviewSummary::refresh);
    refresh();
}

QWidget* DiskOverviewSummary::totalView(const StorageOverview::Total& total)
{
    auto* view = new QWidget;
    auto* row = new QHBoxLayout(view);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(7);
    auto* dot = new UI::ColourDot(total.colour, 8, view);
    // The dot sits level with the title's first line.
    row->addWidget(dot, 0, Qt::AlignTop);
    dot->setContentsMargins(0, 4, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(UI::TextStyle::label(total.title, 11, view, UI::TextStyle::Tone::secondary));
    texts->addWidget(UI::TextStyle::label(Base::ByteFormatting::size(quint64(std::max<qint64>(0, total.bytes))), 15, view,
                                          UI::TextStyle::Tone::primary, QFont::DemiBold));
    texts->addWidget(UI::TextStyle::label(total.note, 10, view, UI::TextStyle::Tone::secondary));
    row->addLayout(texts);
    view->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return view;
}

void DiskOverviewSummary::refresh()
{
    StorageOverview overview = StorageOverview::make(m_model, m_service ? m_service->applicationsBytes() : std::nullopt);
    m_donut->setSlices(donutSlices(overview.slices), overview.whole);
    m_centre->setParts(UI::DiskFigure::bytes(overview.safeTotal));
    m_name->setText(overview.volumeName);
    m_line->setText(overview.volumeLine);

    if (!m_totals || overview.totals != m_overview.totals) {
        QList<QWidget*> views;
        for (const StorageOverview::Total& total : overview.totals)
            views.append(totalView(total));
        delete m_totals;
        m_totals = new RowOrGrid(views, {0, 1, 22, 6}, this);
        m_details->insertWidget(1, m_totals);
    }
    m_overview = std::move(overview);

    const auto lastFullScan = m_service ? m_service->lastFullScan() : std::nullopt;
    if (lastFullScan)
        m_lastScan->setText(QStringLiteral("Scanned ") + RecentFiles::RecentFile::ago(lastFullScan->date, m_now()));
    m_lastScan->setVisible(lastFullScan.has_value());
}

void DiskOverviewSummary::paintEvent(QPaintEvent*)
{
    UI::DiskStyle::paintPlate(*this, 12);
}

} // namespace Features::Storage
