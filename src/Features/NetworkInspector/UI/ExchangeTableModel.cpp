#include "Features/NetworkInspector/UI/ExchangeTableModel.h"

#include "Features/NetworkInspector/Traffic/ExchangeCells.h"
#include "Features/NetworkInspector/InspectorPageModel.h"
#include "Features/NetworkInspector/NetworkInspectorService.h"
#include "UI/Kit/TextStyle.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>

namespace Features::NetworkInspector {

namespace {

using ExchangeTableSource = ExchangeTableModel::Row::Source;

ExchangeTableSource exchangeTableSource(const CapturedExchange& e)
{
    return {e.startedAt, e.processName, e.host, e.url, e.method, e.path, int(e.outcome.kind),
            e.statusCode, e.duration, ExchangeCells::bytesMoved(e), e.isReplay};
}

bool exchangeTableShows(const ExchangeTableSource& source, const CapturedExchange& e)
{
    // Field by field, cheapest first: asked for every cell painted.
    return source.statusCode == e.statusCode && source.duration == e.duration && source.outcome == int(e.outcome.kind)
        && source.isReplay == e.isReplay && source.bytesMoved == ExchangeCells::bytesMoved(e)
        && source.processName == e.processName && source.host == e.host && source.method == e.method
        && source.path == e.path && source.url == e.url && source.startedAt == e.startedAt;
}

ExchangeTableModel::Row exchangeTableRow(const CapturedExchange& e)
{
    using Tone = ExchangeCells::Tone;
    using Column = ExchangeTableModel::Column;
    using CellFont = ExchangeTableModel::CellFont;
    ExchangeTableModel::Row row;
    const ExchangeCells::Cell status = ExchangeCells::status(e);
    const ExchangeCells::Cell duration = ExchangeCells::duration(e);
    row.texts[Column::time] = QLocale().toString(e.startedAt.toLocalTime().time(), QStringLiteral("H:mm:ss"));
    row.texts[Column::app] = e.processName.value_or(QStringLiteral("Unknown process"));
    row.texts[Column::host] = e.host;
    row.texts[Column::method] = e.method;
    row.texts[Column::status] = status.text;
    row.texts[Column::size] = ExchangeCells::size(e);
    row.texts[Column::duration] = duration.text;
    row.tones.fill(Tone::secondary);
    row.tones[Column::status] = status.tone;
    row.tones[Column::duration] = duration.tone;
    if (!e.processName)
        row.tones[Column::app] = Tone::tertiary;
    row.tones[Column::host] = Tone::plain;
    row.fonts.fill(CellFont::fixed);
    row.fonts[Column::host] = CellFont::view;
    row.fonts[Column::app] = CellFont::view;
    if (status.small)
        row.fonts[Column::status] = CellFont::smallStatus;
    row.url = e.url;
    row.path = e.path.isEmpty() ? QStringLiteral("/") : e.path;
    row.isReplay = e.isReplay;
    row.source = exchangeTableSource(e);
    return row;
}

} // namespace

QColor ExchangeTableModel::colour(ExchangeCells::Tone tone)
{
    switch (tone) {
    case ExchangeCells::Tone::good:
        return QColor(0x34, 0xc7, 0x59);
    case ExchangeCells::Tone::warning:
        return QColor(0xff, 0x95, 0x00);
    case ExchangeCells::Tone::bad:
        return QColor(0xff, 0x3b, 0x30);
    case ExchangeCells::Tone::blocked:
        return QColor(0xaf, 0x52, 0xde);
    case ExchangeCells::Tone::secondary:
        return QColor(128, 128, 128);
    case ExchangeCells::Tone::tertiary:
        return QColor(160, 160, 160);
    case ExchangeCells::Tone::plain:
        break;
    }
    return {};
}

ExchangeTableModel::ExchangeTableModel(InspectorPageModel& page, QObject* parent)
    : QAbstractTableModel(parent)
    , m_page(page)
    // The table's cells a little smaller than the text around them.
    , m_cellFont(UI::TextStyle::font(QFontDatabase::systemFont(QFontDatabase::FixedFont), 12))
    , m_smallStatusFont(UI::TextStyle::font(QFont(), 10))
{
    take(m_page.shownPositions());
    for (qsizetype position : m_positions)
        m_ids.append(m_page.service().store().exchanges[position].id);
    connect(&m_page, &InspectorPageModel::queryChanged, this, &ExchangeTableModel::follow);
    connect(&m_page, &InspectorPageModel::exchangesReset, this, &ExchangeTableModel::reset);
    connect(&m_page, &InspectorPageModel::exchangesAdded, this, &ExchangeTableModel::added);
    connect(&m_page, &InspectorPageModel::exchangesDropped, this, &ExchangeTableModel::dropped);
    connect(&m_page, &InspectorPageModel::exchangeUpdated, this, &ExchangeTableModel::updated);
}

void ExchangeTableModel::take(const QList<qsizetype>& positions)
{
    m_positions = positions;
    m_droppedSince = 0;
}

// A new query: rows the query adds on top or takes from the bottom come and
// go alone, as when typing narrows or widens it; any other change resets.
void ExchangeTableModel::follow()
{
    const auto& exchanges = m_page.service().store().exchanges;
    const QList<qsizetype>& positions = m_page.shownPositions();
    QList<QUuid> now;
    now.reserve(positions.size());
    for (qsizetype position : positions)
        now.append(exchanges[position].id);
    if (now == m_ids) {
        take(positions);
        return;
    }
    qsizetype added = 0;
    while (added < now.size() && !m_ids.isEmpty() && now[added] != m_ids.front())
        ++added;
    const qsizetype kept = now.size() - added;
    const bool shifted = !m_ids.isEmpty() && kept > 0 && kept <= m_ids.size()
        && std::equal(now.cbegin() + added, now.cend(), m_ids.cbegin());
    if (m_ids.isEmpty() && !now.isEmpty()) {
        beginInsertRows({}, 0, int(now.size()) - 1);
        m_ids = now;
        take(positions);
        endInsertRows();
        return;
    }
    if (!shifted) {
        beginResetModel();
        m_ids = now;
        take(positions);
        endResetModel();
        return;
    }
    if (kept < m_ids.size()) {
        beginRemoveRows({}, int(kept), int(m_ids.size()) - 1);
        m_ids.resize(kept);
        take(positions.mid(added));
        endRemoveRows();
    }
    if (added > 0) {
        beginInsertRows({}, 0, int(added) - 1);
        m_ids = now;
        take(positions);
        endInsertRows();
    }
}

// The store emptied or replaced: none of the rows can be trusted.
void ExchangeTableModel::reset()
{
    const auto& exchanges = m_page.service().store().exchanges;
    beginResetModel();
    take(m_page.shownPositions());
    m_ids.clear();
    m_ids.reserve(m_positions.size());
    for (qsizetype position : std::as_const(m_positions))
        m_ids.append(exchanges[position].id);
    endResetModel();
}

// The exchanges added are the newest, so the rows they bring go on top; the
// rows already shown stay as they were.
void ExchangeTableModel::added(qsizetype first, qsizetype)
{
    const auto& exchanges = m_page.service().store().exchanges;
    const QList<qsizetype>& positions = m_page.shownPositions();
    qsizetype fresh = 0;
    while (fresh < positions.size() && positions[fresh] >= first)
        ++fresh;
    if (positions.size() - fresh != m_ids.size()) {
        reset();
        return;
    }
    if (fresh == 0) {
        take(positions);
        return;
    }
    beginInsertRows({}, 0, int(fresh) - 1);
    for (qsizetype row = fresh - 1; row >= 0; --row)
        m_ids.prepend(exchanges[positions[row]].id);
    take(positions);
    endInsertRows();
}

// The oldest exchanges are the bottom rows.
void ExchangeTableModel::dropped(qsizetype count)
{
    m_droppedSince += count;
    qsizetype kept = m_positions.size();
    while (kept > 0 && m_positions[kept - 1] < m_droppedSince)
        --kept;
    if (kept == m_ids.size())
        return;
    beginRemoveRows({}, int(kept), int(m_ids.size()) - 1);
    m_ids.resize(kept);
    m_positions.resize(kept);
    endRemoveRows();
}

// Only this exchange's own row can come, go or change.
void ExchangeTableModel::updated(const QUuid& id)
{
    const QList<qsizetype>& positions = m_page.shownPositions();
    const int row = rowOf(id);
    if (row >= 0 && positions.size() == m_ids.size()) {
        take(positions);
        emit dataChanged(index(row, 0), index(row, columnCount_ - 1));
    } else if (row >= 0 && positions.size() == m_ids.size() - 1) {
        beginRemoveRows({}, row, row);
        m_ids.removeAt(row);
        take(positions);
        endRemoveRows();
    } else if (row < 0 && positions.size() == m_ids.size() + 1) {
        qsizetype at = 0;
        while (at < m_positions.size() && m_positions[at] - m_droppedSince == positions[at])
            ++at;
        beginInsertRows({}, int(at), int(at));
        m_ids.insert(at, id);
        take(positions);
        endInsertRows();
    } else if (row >= 0 || positions.size() != m_ids.size()) {
        reset();
    }
}

int ExchangeTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

int ExchangeTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columnCount_;
}

QUuid ExchangeTableModel::idAt(int row) const
{
    return row >= 0 && row < m_ids.size() ? m_ids[row] : QUuid();
}

int ExchangeTableModel::rowOf(const QUuid& id) const
{
    return int(m_ids.indexOf(id));
}

const CapturedExchange* ExchangeTableModel::exchangeAt(int row) const
{
    if (row < 0 || row >= m_ids.size())
        return nullptr;
    const auto& exchanges = m_page.service().store().exchanges;
    const qsizetype position = m_positions.value(row, -1) - m_droppedSince;
    if (position >= 0 && position < exchanges.size() && exchanges[position].id == m_ids[row])
        return &exchanges[position];
    return m_page.exchange(m_ids[row]);
}

const ExchangeTableModel::Row* ExchangeTableModel::rowAt(int row) const
{
    const CapturedExchange* e = exchangeAt(row);
    if (!e)
        return nullptr;
    if (const Row* kept = m_cells.newer(e->id); kept && exchangeTableShows(kept->source, *e))
        return kept;
    // Rows on screen stay made in one generation or the other, so no paint
    // makes them all again at once.
    const Row* older = m_cells.older(e->id);
    return &m_cells.put(e->id, older && exchangeTableShows(older->source, *e) ? *older : exchangeTableRow(*e));
}

const QFont& ExchangeTableModel::font(CellFont kind, const QFont& viewFont) const
{
    switch (kind) {
    case CellFont::fixed:
        return m_cellFont;
    case CellFont::smallStatus:
        return m_smallStatusFont;
    case CellFont::view:
        break;
    }
    return viewFont;
}

QVariant ExchangeTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount_)
        return {};
    const Row* row = rowAt(index.row());
    if (!row)
        return {};
    if (role == idRole)
        return m_ids[index.row()];
    if (role == pathRole)
        return row->path;
    if (role == replayRole)
        return row->isReplay;
    const auto column = Column(index.column());
    if (role == Qt::DisplayRole)
        return row->texts[column];
    if (role == Qt::ToolTipRole)
        return column == host ? row->url : row->texts[column];
    if (role == toneRole)
        return int(row->tones[column]);
    if (role == Qt::ForegroundRole) {
        const QColor tone = colour(row->tones[column]);
        return tone.isValid() ? QVariant(tone) : QVariant();
    }
    if (role == Qt::FontRole && row->fonts[column] != CellFont::view)
        return font(row->fonts[column], m_cellFont);
    return {};
}

QVariant ExchangeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    static const char* const titles[] = {"Time", "App", "Host", "Method", "Status", "Size", "Duration"};
    return section >= 0 && section < columnCount_ ? QString::fromLatin1(titles[section]) : QVariant();
}

} // namespace Features::NetworkInspector
