#include "Features/NetworkInspector/UI/ExchangeTableModel.h"

#include "Features/NetworkInspector/ExchangeCells.h"
#include "Features/NetworkInspector/InspectorPageModel.h"
#include "Features/NetworkInspector/NetworkInspectorService.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QLocale>

namespace Features::NetworkInspector {

namespace {

QColor exchangeTableColour(ExchangeCells::Tone tone)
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

} // namespace

ExchangeTableModel::ExchangeTableModel(InspectorPageModel& page, QObject* parent)
    : QAbstractTableModel(parent)
    , m_page(page)
    , m_cellFont(QFontDatabase::systemFont(QFontDatabase::FixedFont))
{
    m_cellFont.setPointSizeF(QFont().pointSizeF() - 1);
    m_smallStatusFont.setPointSizeF(QFont().pointSizeF() - 2);
    for (qsizetype position : m_page.shownPositions())
        m_ids.append(m_page.service().store().exchanges[position].id);
    connect(&m_page, &InspectorPageModel::changed, this, &ExchangeTableModel::follow);
}

void ExchangeTableModel::follow()
{
    const auto& exchanges = m_page.service().store().exchanges;
    QList<QUuid> now;
    now.reserve(m_page.shownPositions().size());
    for (qsizetype position : m_page.shownPositions())
        now.append(exchanges[position].id);
    if (now == m_ids) {
        if (!m_ids.isEmpty())
            emit dataChanged(index(0, 0), index(int(m_ids.size()) - 1, columnCount_ - 1));
        return;
    }
    // New rows on top and old ones gone from the bottom, the rest as they
    // were: the usual change while traffic flows.
    qsizetype added = 0;
    while (added < now.size() && !m_ids.isEmpty() && now[added] != m_ids.front())
        ++added;
    const qsizetype kept = now.size() - added;
    const bool shifted = !m_ids.isEmpty() && kept > 0 && kept <= m_ids.size()
        && std::equal(now.cbegin() + added, now.cend(), m_ids.cbegin());
    if (m_ids.isEmpty() && !now.isEmpty()) {
        beginInsertRows({}, 0, int(now.size()) - 1);
        m_ids = now;
        endInsertRows();
        return;
    }
    if (!shifted) {
        beginResetModel();
        m_ids = now;
        endResetModel();
        return;
    }
    if (kept < m_ids.size()) {
        beginRemoveRows({}, int(kept), int(m_ids.size()) - 1);
        m_ids.resize(kept);
        endRemoveRows();
    }
    if (added > 0) {
        beginInsertRows({}, 0, int(added) - 1);
        m_ids = now;
        endInsertRows();
    }
    if (!m_ids.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_ids.size()) - 1, columnCount_ - 1));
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

QVariant ExchangeTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size())
        return {};
    const CapturedExchange* e = m_page.exchange(m_ids[index.row()]);
    if (!e)
        return {};
    if (role == idRole)
        return e->id;
    if (role == pathRole)
        return e->path.isEmpty() ? QStringLiteral("/") : e->path;
    if (role == replayRole)
        return e->isReplay;
    const auto column = Column(index.column());
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) {
        switch (column) {
        case time:
            return QLocale().toString(e->startedAt.toLocalTime().time(), QStringLiteral("H:mm:ss"));
        case app:
            return e->processName.value_or(QStringLiteral("Unknown process"));
        case host:
            return role == Qt::ToolTipRole ? e->url : e->host;
        case method:
            return e->method;
        case status:
            return ExchangeCells::status(*e).text;
        case size:
            return ExchangeCells::size(*e);
        case duration:
            return ExchangeCells::duration(*e).text;
        case columnCount_:
            break;
        }
        return {};
    }
    if (role == Qt::ForegroundRole || role == toneRole) {
        ExchangeCells::Tone tone = ExchangeCells::Tone::secondary;
        if (column == status)
            tone = ExchangeCells::status(*e).tone;
        else if (column == duration)
            tone = ExchangeCells::duration(*e).tone;
        else if (column == app && !e->processName)
            tone = ExchangeCells::Tone::tertiary;
        else if (column == host)
            tone = ExchangeCells::Tone::plain;
        if (role == toneRole)
            return int(tone);
        const QColor colour = exchangeTableColour(tone);
        return colour.isValid() ? QVariant(colour) : QVariant();
    }
    if (role == Qt::FontRole && column != host && column != app)
        return column == status && ExchangeCells::status(*e).small ? m_smallStatusFont : m_cellFont;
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
