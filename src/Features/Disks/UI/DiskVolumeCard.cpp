#include "Features/Disks/UI/DiskVolumeCard.h"

#include "Features/Disks/DisksSectionModel.h"
#include "Features/Disks/UI/DiskHealthBadge.h"
#include "UI/Kit/Symbols.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelStyle.h"
#include "UI/Panel/Charts/UsageBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Disks {

namespace {

QColor fillColour(DisksSectionModel::Fill fill, const QPalette& palette)
{
    switch (fill) {
    case DisksSectionModel::Fill::red:
        return UI::PanelStyle::red();
    case DisksSectionModel::Fill::orange:
        return UI::PanelStyle::orange();
    case DisksSectionModel::Fill::accent:
        break;
    }
    return UI::PanelColours::from(palette).accent;
}

void setTextIfChanged(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

DiskVolumeCard::DiskVolumeCard(const Disk& disk, std::function<void(const Disk&)> eject, QWidget* parent)
    : UI::PanelCard(new QWidget, parent)
    , m_disk(disk)
    , m_eject(std::move(eject))
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(makeHeader());

    auto* storage = new QVBoxLayout;
    storage->setSpacing(5);
    m_bar = new UI::UsageBar(0, colours.accent);
    storage->addWidget(m_bar);
    auto* storageRow = new QHBoxLayout;
    storageRow->addWidget(UI::PanelStyle::label(QStringLiteral("Storage"), 11, colours.secondary));
    storageRow->addStretch(1);
    m_storage = UI::PanelStyle::label(QString(), 11, colours.primary, QFont::Medium);
    storageRow->addWidget(m_storage);
    storage->addLayout(storageRow);
    column->addLayout(storage);

    column->addWidget(UI::PanelStyle::divider(Qt::Horizontal));
    column->addWidget(makeThroughput());

    m_ejectRow = new QWidget;
    auto* ejectColumn = new QVBoxLayout(m_ejectRow);
    ejectColumn->setContentsMargins(0, 0, 0, 0);
    ejectColumn->setSpacing(10);
    ejectColumn->addWidget(UI::PanelStyle::divider(Qt::Horizontal));
    auto* ejectLine = new QHBoxLayout;
    ejectLine->addStretch(1);
    auto* button = new UI::PanelButton(QStringLiteral("Eject"));
    button->setSymbol(QStringLiteral("eject"));
    button->setAccessibleName(QStringLiteral("Eject ") + disk.name);
    QObject::connect(button, &QAbstractButton::clicked, this, [this] {
        if (m_eject)
            m_eject(m_disk);
    });
    m_ejectButton = button;
    ejectLine->addWidget(button);
    ejectColumn->addLayout(ejectLine);
    column->addWidget(m_ejectRow);
    display(disk);
}

QWidget* DiskVolumeCard::makeHeader()
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    m_symbol = new QLabel;
    m_symbol->setFixedWidth(20);
    m_symbol->setAlignment(Qt::AlignCenter);
    row->addWidget(m_symbol);
    auto* names = new QVBoxLayout;
    names->setSpacing(1);
    m_name = UI::PanelStyle::label(QString(), 12, colours.primary, QFont::Medium);
    names->addWidget(m_name);
    m_kind = UI::PanelStyle::label(QString(), 10, colours.secondary);
    names->addWidget(m_kind);
    row->addLayout(names, 1);
    row->addSpacing(4);
    m_temperature = UI::PanelStyle::label(QString(), 11, colours.secondary);
    row->addWidget(m_temperature);
    m_badge = new DiskHealthBadge;
    row->addWidget(m_badge);
    return header;
}

QWidget* DiskVolumeCard::rateColumn(const QString& symbol, const QColor& colour, QLabel*& rate, const QString& caption)
{
    auto* column = new QWidget;
    auto* row = new QHBoxLayout(column);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(UI::PanelStyle::symbol(symbol, colour, 11));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    rate = UI::PanelStyle::label(QString(), 13, UI::PanelColours::from(palette()).primary, QFont::Medium);
    texts->addWidget(rate);
    texts->addWidget(UI::PanelStyle::label(caption, 10, UI::PanelColours::from(palette()).secondary));
    row->addLayout(texts);
    row->addStretch(1);
    return column;
}

QWidget* DiskVolumeCard::makeThroughput()
{
    auto* throughput = new QWidget;
    auto* row = new QHBoxLayout(throughput);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(rateColumn(QStringLiteral("arrow.down"), UI::PanelColours::from(palette()).accent, m_read,
                              QStringLiteral("Read")), 1);
    row->addWidget(UI::PanelStyle::divider(Qt::Vertical, 26));
    row->addWidget(rateColumn(QStringLiteral("arrow.up"), UI::PanelStyle::green(), m_write, QStringLiteral("Write")), 1);
    return throughput;
}

QAbstractButton* DiskVolumeCard::ejectButton() const
{
    return m_disk.isEjectable ? m_ejectButton : nullptr;
}

void DiskVolumeCard::display(const Disk& disk)
{
    m_disk = disk;
    if (m_shownInternal != disk.isInternal) {
        m_shownInternal = disk.isInternal;
        m_symbol->setPixmap(UI::Symbols::tinted(disk.isInternal ? QStringLiteral("internaldrive") : QStringLiteral("externaldrive"),
                                                UI::PanelColours::from(palette()).secondary, 15, devicePixelRatioF()));
    }
    setTextIfChanged(m_name, disk.name);
    setTextIfChanged(m_kind, DisksSectionModel::kindLine(disk));
    const std::optional<QString> temperature = DisksSectionModel::temperature(disk);
    setTextIfChanged(m_temperature, temperature.value_or(QString()));
    m_temperature->setVisible(temperature.has_value());
    if (disk.health)
        m_badge->display(*disk.health);
    m_badge->setVisible(disk.health.has_value());
    m_bar->setReading(DisksSectionModel::usedFraction(disk), fillColour(DisksSectionModel::fill(disk), palette()));
    setTextIfChanged(m_storage, DisksSectionModel::storageLine(disk));
    setTextIfChanged(m_read, DisksSectionModel::rate(disk.readBytesPerSecond));
    setTextIfChanged(m_write, DisksSectionModel::rate(disk.writeBytesPerSecond));
    m_ejectRow->setVisible(disk.isEjectable);
}

} // namespace Features::Disks
