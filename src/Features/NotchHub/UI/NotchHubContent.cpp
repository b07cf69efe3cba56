#include "Features/NotchHub/UI/NotchHubContent.h"

#include "Features/NotchHub/NotchChipFace.h"
#include "Features/NotchHub/NotchHubModel.h"
#include "Features/NotchHub/UI/NotchChip.h"
#include "Features/NotchHub/UI/NotchControlTile.h"
#include "Features/NotchHub/UI/NotchTimerBlock.h"
#include "UI/Kit/Symbols.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Features::NotchHub {

NotchHubContent::NotchHubContent(NotchHubModel& model, Sources sources, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_sources(std::move(sources))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 6, 14, 14);
    column->setSpacing(10);

    auto* chips = new QHBoxLayout;
    chips->setSpacing(8);
    m_keepAwake = new NotchChip(NotchChipFace::keepAwake(false, std::nullopt), m_sources.toggleKeepAwake, this);
    chips->addWidget(m_keepAwake);
    if (m_sources.input()) {
        m_input = new NotchChip(NotchChipFace::input(std::nullopt, std::nullopt), {}, this);
        chips->addWidget(m_input);
    }
    m_shelf = new NotchChip(NotchChipFace::shelf(0), [&model] { model.onOpenShelf(); }, this);
    chips->addWidget(m_shelf);
    column->addLayout(chips);

    m_timers = new NotchTimerBlock(this);
    column->addWidget(m_timers);

    m_grid = new QWidget(this);
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setHorizontalSpacing(8);
    m_gridLayout->setVerticalSpacing(8);
    m_gridLayout->setColumnStretch(0, 1);
    m_gridLayout->setColumnStretch(1, 1);
    column->addWidget(m_grid);

    m_dropHint = new QWidget(this);
    auto* hintRow = new QHBoxLayout(m_dropHint);
    hintRow->setContentsMargins(0, 0, 0, 0);
    hintRow->setSpacing(6);
    auto* hintSymbol = new QLabel(m_dropHint);
    hintSymbol->setPixmap(UI::Symbols::tinted(QStringLiteral("tray.and.arrow.down"), Qt::white, 13, devicePixelRatioF()));
    auto* hintText = new QLabel(QStringLiteral("Drop to put it on the Shelf"), m_dropHint);
    QFont hint = hintText->font();
    hint.setPixelSize(12);
    hint.setWeight(QFont::Medium);
    hintText->setFont(hint);
    hintRow->addStretch();
    hintRow->addWidget(hintSymbol);
    hintRow->addWidget(hintText);
    hintRow->addStretch();
    column->addWidget(m_dropHint);

    connect(&model, &NotchHubModel::changed, this, &NotchHubContent::refresh);
    if (m_sources.watch)
        m_sources.watch(this, [this] { refresh(); });
    refresh();
}

void NotchHubContent::refresh()
{
    m_keepAwake->setFace(NotchChipFace::keepAwake(m_sources.keepAwakeActive(), m_sources.keepAwakeSeconds()));
    if (m_input) {
        const auto input = m_sources.input();
        m_input->setFace(input ? NotchChipFace::input(input->first, input->second) : NotchChipFace::input(std::nullopt, std::nullopt));
    }
    m_shelf->setFace(NotchChipFace::shelf(m_sources.shelfCount()));
    const QList<Shell::RunningTimers::Line> rows = m_sources.timerRows();
    m_timers->setRows(rows);
    m_timers->setVisible(!rows.isEmpty());
    refreshTiles();
    m_dropHint->setVisible(m_model.dropTargeted());
}

void NotchHubContent::refreshTiles()
{
    QStringList ids;
    for (const Shell::Control& control : m_model.controls())
        ids.append(control.id);
    if (ids != m_tileIds) {
        qDeleteAll(m_tiles);
        m_tiles.clear();
        int index = 0;
        for (const Shell::Control& control : m_model.controls()) {
            auto* tile = new NotchControlTile(control, [&model = m_model] { model.announceChange(); }, m_grid);
            m_gridLayout->addWidget(tile, index / 2, index % 2);
            m_tiles.append(tile);
            ++index;
        }
        m_tileIds = ids;
    } else {
        for (NotchControlTile* tile : m_tiles)
            tile->refresh();
    }
    m_grid->setVisible(!m_tiles.isEmpty());
}

} // namespace Features::NotchHub
