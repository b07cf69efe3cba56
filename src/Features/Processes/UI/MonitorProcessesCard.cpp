#include "Features/Processes/UI/MonitorProcessesCard.h"

#include "Features/Processes/ProcessService.h"
#include "Core/Readings/Processes/ProcessIconCache.h"
#include "Core/Readings/Sampling/SystemMonitor.h"
#include "UI/Kit/PageCard.h"
#include "UI/Monitor/MonitorBar.h"
#include "UI/Monitor/MonitorCardCells.h"
#include "UI/Monitor/MonitorCaption.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace Features::Processes {

namespace {

QWidget* cpuCell(std::optional<double> percent)
{
    auto* cell = new QWidget;
    cell->setFixedWidth(110);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const double value = percent.value_or(0);
    const QColor accent = QApplication::palette().color(QPalette::Highlight);
    auto* bar = new UI::MonitorBar(value / 100, percent && value > 80 ? QColor(Qt::darkYellow) : accent, 6);
    bar->setFixedWidth(50);
    layout->addWidget(bar);
    layout->addWidget(UI::MonitorCardCells::cell(ProcessesCardModel::cpuText(percent), 0, Qt::AlignRight), 1);
    return cell;
}

} // namespace

MonitorProcessesCard::MonitorProcessesCard(const ProcessService& processes, const Core::SystemMonitor& monitor,
                                           Core::ProcessIconCache& icons, std::function<void()> openProcesses,
                                           QWidget* parent)
    : QWidget(parent)
    , m_processes(processes)
    , m_monitor(monitor)
    , m_icons(icons)
    , m_openProcesses(std::move(openProcesses))
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    connect(&processes, &ProcessService::processesChanged, this, &MonitorProcessesCard::rebuild);
    connect(&monitor, &Core::SystemMonitor::changed, this, &MonitorProcessesCard::rebuild);
    connect(&icons, &Core::ProcessIconCache::iconChanged, this, &MonitorProcessesCard::rebuild);
    rebuild();
}

void MonitorProcessesCard::setOrder(ProcessesCardModel::Order order)
{
    m_order = order;
    rebuild();
}

QWidget* MonitorProcessesCard::controls()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_processes.isStarted()) {
        auto* picker = new QWidget;
        auto* segments = new QHBoxLayout(picker);
        segments->setContentsMargins(0, 0, 0, 0);
        segments->setSpacing(0);
        for (auto order : {ProcessesCardModel::Order::cpu, ProcessesCardModel::Order::memory,
                           ProcessesCardModel::Order::power}) {
            auto* segment = new QPushButton(ProcessesCardModel::orderText(order));
            segment->setCheckable(true);
            segment->setChecked(order == m_order);
            connect(segment, &QPushButton::clicked, this, [this, order] { setOrder(order); });
            segments->addWidget(segment);
        }
        layout->addWidget(picker);
    }
    layout->addStretch();
    auto* open = new QPushButton(QStringLiteral("Open Processes"));
    connect(open, &QPushButton::clicked, this, [this] { m_openProcesses(); });
    layout->addWidget(open);
    return row;
}

QWidget* MonitorProcessesCard::processRow(const ProcessesCardModel::Row& row)
{
    auto* line = new QWidget;
    QHBoxLayout* layout = UI::MonitorCardCells::rowLayout(line);
    const RunningProcess& icon = row.owner ? *row.owner : row.process;
    auto* image = new QLabel;
    image->setPixmap(m_icons.icon(icon.id, icon.startTicks, icon.executablePath ? icon.executablePath : row.process.executablePath)
                         .pixmap(16, 16));
    layout->addWidget(image);
    auto* names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(UI::MonitorCardCells::cell(ProcessesCardModel::displayName(row.process), 0, Qt::AlignLeft));
    if (row.owner)
        names->addWidget(UI::MonitorCardCells::cell(row.owner->name, 0, Qt::AlignLeft, true, 10));
    layout->addLayout(names, 1);
    layout->addWidget(UI::MonitorCardCells::cell(QString::number(row.process.id), 56, Qt::AlignRight, true));
    layout->addWidget(cpuCell(row.process.hasCounters ? std::optional(row.process.cpuPercent) : std::nullopt));
    layout->addWidget(UI::MonitorCardCells::cell(ProcessesCardModel::powerText(row.process), 58, Qt::AlignRight));
    layout->addWidget(UI::MonitorCardCells::cell(ProcessesCardModel::memoryText(row.process), 68, Qt::AlignRight));
    return line;
}

void MonitorProcessesCard::rebuild()
{
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(UI::MonitorCardCells::rowSpacing);
    column->addWidget(controls());
    auto* heading = new QWidget;
    QHBoxLayout* headings = UI::MonitorCardCells::rowLayout(heading);
    headings->addWidget(UI::MonitorCardCells::cell(QStringLiteral("Name"), 0, Qt::AlignLeft, true, 11), 1);
    headings->addWidget(UI::MonitorCardCells::cell(QStringLiteral("PID"), 56, Qt::AlignRight, true, 11));
    headings->addWidget(UI::MonitorCardCells::cell(QStringLiteral("CPU"), 110, Qt::AlignLeft, true, 11));
    headings->addWidget(UI::MonitorCardCells::cell(QStringLiteral("Power"), 58, Qt::AlignRight, true, 11));
    headings->addWidget(UI::MonitorCardCells::cell(QStringLiteral("Memory"), 68, Qt::AlignRight, true, 11));
    column->addWidget(heading);
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);

    const bool started = m_processes.isStarted();
    const QList<ProcessesCardModel::Row> rows =
        started ? ProcessesCardModel::rows(m_processes.processes(), m_order) : QList<ProcessesCardModel::Row>{};
    const QColor secondary = palette().color(QPalette::PlaceholderText);
    if (!rows.isEmpty()) {
        for (const ProcessesCardModel::Row& row : rows)
            column->addWidget(processRow(row));
    } else if (!m_monitor.topEnergyUsers().isEmpty()) {
        for (const Core::EnergyUser& user : m_monitor.topEnergyUsers()) {
            auto* line = new QWidget;
            QHBoxLayout* layout = UI::MonitorCardCells::rowLayout(line);
            auto* image = new QLabel;
            image->setPixmap(m_icons.icon(user.pid, 0, std::nullopt).pixmap(16, 16));
            layout->addWidget(image);
            layout->addWidget(UI::MonitorCardCells::cell(user.name, 0, Qt::AlignLeft), 1);
            layout->addWidget(UI::MonitorCardCells::cell(QString::number(user.pid), 56, Qt::AlignRight, true));
            layout->addWidget(cpuCell(user.cpuFraction * 100));
            layout->addWidget(UI::MonitorCardCells::cell(QStringLiteral("—"), 58, Qt::AlignRight, true));
            layout->addWidget(UI::MonitorCardCells::cell(QStringLiteral("—"), 68, Qt::AlignRight, true));
            column->addWidget(line);
        }
        column->addWidget(new UI::MonitorCaption(
            QStringLiteral("Apps only. Memory and power are read while the process table runs."), secondary));
    } else {
        auto* measuring = new UI::MonitorCaption(QStringLiteral("Measuring"), secondary);
        measuring->setMinimumHeight(60);
        column->addWidget(measuring);
    }
    m_layout->addWidget(new UI::PageCard(QStringLiteral("Processes"), QStringLiteral("list.bullet.rectangle"),
                                          ProcessesCardModel::badge(started, m_processes.processes().size()), secondary,
                                          content));
}

} // namespace Features::Processes
