#include "Features/Disks/UI/DisksSection.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/Disks/DiskService.h"
#include "UI/Panel/PanelButton.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelSectionTitle.h"
#include "UI/Panel/UsageBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace Features::Disks {

namespace {

const QColor attentionOrange(255, 149, 0);
const QColor failingRed(255, 59, 48);

QLabel* plainLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* diskRow(const Disk& disk, DiskService& service, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    auto* heading = new QHBoxLayout;
    heading->addWidget(plainLabel(disk.name, row), 1);
    const qint64 free = std::clamp<qint64>(disk.freeBytes, 0, disk.totalBytes);
    auto* space = plainLabel(Base::ByteFormatting::size(quint64(free)) + QStringLiteral(" free of ")
                                 + Base::ByteFormatting::size(quint64(disk.totalBytes)),
                             row);
    space->setForegroundRole(QPalette::PlaceholderText);
    heading->addWidget(space);
    if (disk.isEjectable) {
        auto* eject = new UI::PanelButton(QStringLiteral("Eject"), row);
        QObject::connect(eject, &QAbstractButton::clicked, row, [&service, disk] { service.eject(disk); });
        heading->addWidget(eject);
    }
    layout->addLayout(heading);
    const double used = disk.totalBytes > 0 ? 1.0 - double(free) / double(disk.totalBytes) : 0;
    const QColor colour = used > 0.9 ? attentionOrange : UI::PanelColours::from(row->palette()).accent;
    layout->addWidget(new UI::UsageBar(used, colour, row));
    if (const auto concern = disk.health ? disk.health->concern() : std::nullopt) {
        auto* warning = plainLabel(*concern, row);
        QPalette palette = warning->palette();
        palette.setColor(QPalette::WindowText, failingRed);
        warning->setPalette(palette);
        layout->addWidget(warning);
    }
    return row;
}

} // namespace

DisksSection::DisksSection(DiskService& service, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_rows(new QVBoxLayout)
    , m_error(plainLabel(QString(), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new UI::PanelSectionTitle(QStringLiteral("Disks"), this));
    layout->addLayout(m_rows);
    m_error->setWordWrap(true);
    layout->addWidget(m_error);
    connect(&m_service, &DiskService::disksChanged, this, &DisksSection::rebuild);
    connect(&m_service, &DiskService::lastErrorChanged, this, &DisksSection::rebuild);
    rebuild();
}

void DisksSection::rebuild()
{
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Disk& disk : m_service.disks())
        m_rows->addWidget(diskRow(disk, m_service, this));
    if (m_service.disks().isEmpty())
        m_rows->addWidget(plainLabel(QStringLiteral("No disks"), this));
    m_error->setText(m_service.lastError().value_or(QString()));
    m_error->setVisible(m_service.lastError().has_value());
}

} // namespace Features::Disks
