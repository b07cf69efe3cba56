#include "Features/SystemMonitor/UI/HardwareCardView.h"

#include "Features/SystemMonitor/Section/HardwareCardModel.h"
#include "Features/SystemMonitor/UI/DisclosureGroup.h"
#include "Features/SystemMonitor/UI/MonitorTintColours.h"
#include "UI/Kit/ColourDot.h"
#include "UI/Panel/Charts/Ring.h"
#include "UI/Panel/Charts/Sparkline.h"
#include "UI/Panel/Charts/UsageBar.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::SystemMonitor {

namespace {

constexpr int ringDiameter = 52;

QHBoxLayout* hardwareRow(int spacing, int indent = 0)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(indent, 0, 0, 0);
    row->setSpacing(spacing);
    return row;
}

QWidget* inWidget(QLayout* layout)
{
    auto* holder = new QWidget;
    holder->setLayout(layout);
    return holder;
}

QWidget* ringRow(const QList<HardwareCardModel::Ring>& rings, const QPalette& palette)
{
    QHBoxLayout* row = hardwareRow(14);
    for (const auto& ring : rings)
        row->addWidget(new UI::Ring(ring.value, ring.label, ring.text, MonitorTintColours::colour(ring.tint, palette),
                                    ringDiameter));
    row->addStretch(1);
    return inWidget(row);
}

QWidget* usageRowWidget(const HardwareCardModel::UsageRow& usage, const QPalette& palette)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(MonitorTintColours::label(usage.title, 11, MonitorTint::secondary, palette));
    if (usage.showsGraph)
        column->addWidget(new UI::Sparkline(usage.history, MonitorTintColours::colour(usage.tint, palette),
                                            HardwareCardModel::graphCapacity));
    return inWidget(column);
}

void addShare(QHBoxLayout* row, const HardwareCardModel::Share& share, const QPalette& palette)
{
    auto* pair = hardwareRow(4);
    pair->addWidget(new UI::ColourDot(MonitorTintColours::colour(share.tint, palette), 5));
    pair->addWidget(MonitorTintColours::label(share.title, 10, MonitorTint::tertiary, palette));
    pair->addWidget(MonitorTintColours::label(share.text, 10, MonitorTint::secondary, palette, QFont::Medium));
    row->addLayout(pair);
}

QWidget* sharesRow(const QList<HardwareCardModel::Share>& shares, const QPalette& palette, int indent)
{
    QHBoxLayout* row = hardwareRow(10, indent);
    for (const auto& share : shares)
        addShare(row, share, palette);
    row->addStretch(1);
    return inWidget(row);
}

QWidget* loadRowWidget(const HardwareCardModel::LoadRow& load, const QPalette& palette)
{
    QHBoxLayout* row = hardwareRow(6, 2);
    row->addWidget(MonitorTintColours::label(QStringLiteral("Load"), 10, MonitorTint::tertiary, palette));
    row->addWidget(MonitorTintColours::label(load.averages, 10, load.tint, palette, QFont::Medium));
    row->addWidget(MonitorTintColours::label(load.caption, 9, MonitorTint::quaternary, palette));
    row->addStretch(1);
    QWidget* holder = inWidget(row);
    holder->setToolTip(load.help);
    return holder;
}

QWidget* frequencyRow(const QList<HardwareCardModel::Frequency>& frequencies, const QPalette& palette)
{
    QHBoxLayout* row = hardwareRow(10);
    for (const auto& frequency : frequencies) {
        auto* pair = hardwareRow(4);
        pair->addWidget(MonitorTintColours::label(frequency.name, 10, MonitorTint::secondary, palette));
        pair->addWidget(MonitorTintColours::label(frequency.label, 10, MonitorTint::primary, palette, QFont::Medium));
        row->addLayout(pair);
    }
    row->addStretch(1);
    return inWidget(row);
}

QWidget* coresContent(const QList<HardwareCardModel::CoreGroup>& groups, const QPalette& palette)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(8);
    for (const auto& group : groups) {
        auto* rows = new QVBoxLayout;
        rows->setSpacing(3);
        if (group.heading)
            rows->addWidget(MonitorTintColours::label(*group.heading, 10, MonitorTint::tertiary, palette));
        for (const auto& core : group.rows) {
            QHBoxLayout* row = hardwareRow(8);
            QLabel* name = MonitorTintColours::label(core.name, 10, MonitorTint::secondary, palette);
            name->setFixedWidth(22);
            row->addWidget(name);
            row->addWidget(new UI::UsageBar(core.usage, MonitorTintColours::colour(core.tint, palette)), 1);
            QLabel* percent = MonitorTintColours::label(core.text, 10, MonitorTint::primary, palette);
            percent->setFixedWidth(30);
            percent->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            row->addWidget(percent);
            rows->addLayout(row);
        }
        column->addLayout(rows);
    }
    return inWidget(column);
}

QWidget* gpuDetailsWidget(const HardwareCardModel::GPUDetailRows& details, const QPalette& palette)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(2, 0, 0, 0);
    column->setSpacing(3);
    if (details.model) {
        QHBoxLayout* row = hardwareRow(4);
        row->addWidget(MonitorTintColours::label(*details.model, 10, MonitorTint::secondary, palette));
        if (details.coreCount)
            row->addWidget(MonitorTintColours::label(*details.coreCount, 9, MonitorTint::quaternary, palette));
        row->addStretch(1);
        column->addLayout(row);
    }
    QHBoxLayout* figures = hardwareRow(10);
    for (const auto& share : details.shares)
        addShare(figures, share, palette);
    if (details.memory) {
        auto* pair = hardwareRow(4);
        pair->addWidget(MonitorTintColours::label(QStringLiteral("Memory"), 10, MonitorTint::tertiary, palette));
        pair->addWidget(MonitorTintColours::label(*details.memory, 10, MonitorTint::secondary, palette, QFont::Medium));
        figures->addLayout(pair);
    }
    if (details.frequency) {
        auto* pair = hardwareRow(4);
        pair->addWidget(MonitorTintColours::label(QStringLiteral("Clock"), 10, MonitorTint::tertiary, palette));
        pair->addWidget(MonitorTintColours::label(*details.frequency, 10, MonitorTint::secondary, palette, QFont::Medium));
        figures->addLayout(pair);
    }
    figures->addStretch(1);
    column->addLayout(figures);
    return inWidget(column);
}

QWidget* energyUsersContent(const HardwareCardModel& model, const QPalette& palette)
{
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 4, 0, 0);
    column->setSpacing(4);
    if (model.energyUsersEmpty)
        column->addWidget(MonitorTintColours::label(*model.energyUsersEmpty, 11, MonitorTint::tertiary, palette));
    for (const auto& user : model.energyUsers) {
        QHBoxLayout* row = hardwareRow(6);
        row->addWidget(MonitorTintColours::label(user.name, 11, MonitorTint::primary, palette), 1);
        row->addWidget(MonitorTintColours::label(user.text, 11, MonitorTint::secondary, palette, QFont::Medium));
        column->addLayout(row);
    }
    return inWidget(column);
}

QWidget* hardwareContent(const HardwareCardModel& model, const HardwareCardView::Folding& folding,
                         const QPalette& palette)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(MonitorTintColours::label(QStringLiteral("Hardware usage"), 11, MonitorTint::secondary, palette));
    column->addWidget(ringRow(model.rings, palette));
    column->addWidget(usageRowWidget(model.cpuRow, palette));
    if (!model.breakdown.isEmpty())
        column->addWidget(sharesRow(model.breakdown, palette, 2));
    if (model.load)
        column->addWidget(loadRowWidget(*model.load, palette));
    if (!model.frequencies.isEmpty())
        column->addWidget(frequencyRow(model.frequencies, palette));
    if (!model.coreGroups.isEmpty())
        column->addWidget(new DisclosureGroup(QStringLiteral("Individual cores"), coresContent(model.coreGroups, palette),
                                              folding.showingCores, folding.coresToggled));
    if (model.gpuRow)
        column->addWidget(usageRowWidget(*model.gpuRow, palette));
    if (model.gpuDetails)
        column->addWidget(gpuDetailsWidget(*model.gpuDetails, palette));
    column->addWidget(MonitorTintColours::divider());
    column->addWidget(new DisclosureGroup(QStringLiteral("Apps using the most CPU"), energyUsersContent(model, palette),
                                          folding.showingEnergyUsers, folding.energyUsersToggled));
    return content;
}

} // namespace

HardwareCardView::HardwareCardView(const HardwareCardModel& model, const Folding& folding, QWidget* parent)
    : UI::PanelCard(hardwareContent(model, folding, QGuiApplication::palette()), parent)
{
}

} // namespace Features::SystemMonitor
