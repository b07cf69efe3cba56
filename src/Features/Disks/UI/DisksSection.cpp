#include "Features/Disks/UI/DisksSection.h"

#include "Features/Disks/DiskService.h"
#include "Features/Disks/DisksSectionModel.h"
#include "Features/Disks/UI/DiskVolumeCard.h"
#include "Features/Storage/Scan/StorageService.h"
#include "UI/Kit/Symbols.h"
#include "UI/Panel/Buttons/PanelButton.h"
#include "UI/Panel/PanelColours.h"
#include "UI/Panel/PanelStyle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::Disks {

DisksSection::DisksSection(DiskService& service, Ways ways, QWidget* parent)
    : QWidget(parent)
    , m_service(service)
    , m_ways(std::move(ways))
    , m_volumes(new QVBoxLayout)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    m_volumes->setContentsMargins(0, 0, 0, 0);
    m_volumes->setSpacing(10);
    column->addLayout(m_volumes);

    QLabel* emptyText = UI::PanelStyle::label(DisksSectionModel::emptyText(), 13, colours.secondary);
    m_empty = new UI::PanelCard(emptyText);
    m_volumes->addWidget(m_empty);

    m_reclaimLine = UI::PanelStyle::label(QString(), 10, colours.secondary);
    m_look = new UI::PanelButton(QStringLiteral("Look"));
    connect(m_look, &QAbstractButton::clicked, this, [this] {
        if (m_ways.openStorage)
            m_ways.openStorage();
    });
    column->addWidget(makeWayCard(QStringLiteral("sparkles"), QStringLiteral("Reclaim space"), m_reclaimLine, m_look));

    QLabel* uninstallLine =
        UI::PanelStyle::label(QStringLiteral("With the caches, settings and containers it leaves behind"), 10, colours.secondary);
    uninstallLine->setWordWrap(true);
    m_choose = new UI::PanelButton(QStringLiteral("Choose"));
    connect(m_choose, &QAbstractButton::clicked, this, [this] {
        if (m_ways.chooseApp)
            m_ways.chooseApp();
    });
    column->addWidget(makeWayCard(QStringLiteral("trash"), QStringLiteral("Uninstall an app"), uninstallLine, m_choose));

    auto* errorRow = new QWidget;
    auto* errorLine = new QHBoxLayout(errorRow);
    errorLine->setContentsMargins(0, 0, 0, 0);
    errorLine->setSpacing(5);
    errorLine->addWidget(UI::PanelStyle::symbol(QStringLiteral("exclamationmark.triangle"), UI::PanelStyle::orange(), 12),
                         0, Qt::AlignTop);
    m_error = UI::PanelStyle::label(QString(), 11, UI::PanelStyle::orange());
    m_error->setWordWrap(true);
    errorLine->addWidget(m_error, 1);
    m_errorCard = new UI::PanelCard(errorRow);
    column->addWidget(m_errorCard);

    connect(&m_service, &DiskService::disksChanged, this, &DisksSection::showDisks);
    connect(&m_service, &DiskService::lastErrorChanged, this, &DisksSection::showError);
    if (m_ways.storage) {
        if (Storage::StorageService* storage = m_ways.storage())
            connect(storage, &Storage::StorageService::stateChanged, this, &DisksSection::showReclaimable);
    }
    showDisks();
    showReclaimable();
    showError();
}

QWidget* DisksSection::makeWayCard(const QString& symbol, const QString& title, QLabel* line, QAbstractButton* button)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette());
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* icon = new QLabel;
    icon->setPixmap(UI::Symbols::tinted(symbol, colours.secondary, 13, devicePixelRatioF()));
    icon->setFixedWidth(20);
    icon->setAlignment(Qt::AlignCenter);
    row->addWidget(icon);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(UI::PanelStyle::label(title, 12, colours.primary, QFont::Medium));
    texts->addWidget(line);
    row->addLayout(texts, 1);
    row->addSpacing(4);
    row->addWidget(button);
    return new UI::PanelCard(content);
}

void DisksSection::showDisks()
{
    const QList<Disk>& disks = m_service.disks();
    bool sameVolumes = disks.size() == m_cards.size();
    for (qsizetype index = 0; sameVolumes && index < disks.size(); ++index)
        sameVolumes = m_cards[index]->disk().id == disks[index].id;
    if (sameVolumes) {
        // The usual second: new rates on the same cards.
        for (qsizetype index = 0; index < disks.size(); ++index)
            m_cards[index]->display(disks[index]);
    } else {
        qDeleteAll(m_cards);
        m_cards.clear();
        for (const Disk& disk : disks) {
            auto* card = new DiskVolumeCard(disk, [this](const Disk& chosen) { m_service.eject(chosen); });
            m_volumes->insertWidget(int(m_cards.size()), card);
            m_cards.append(card);
        }
    }
    m_empty->setVisible(disks.isEmpty());
}

void DisksSection::showReclaimable()
{
    const Storage::StorageService* storage = m_ways.storage ? m_ways.storage() : nullptr;
    m_reclaimLine->setText(DisksSectionModel::reclaimLine(storage ? storage->reclaimableTotal() : 0));
}

void DisksSection::showError()
{
    const std::optional<QString>& error = m_service.lastError();
    m_error->setText(error.value_or(QString()));
    m_errorCard->setVisible(error.has_value());
}

} // namespace Features::Disks
