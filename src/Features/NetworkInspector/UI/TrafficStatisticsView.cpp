#include "Features/NetworkInspector/UI/TrafficStatisticsView.h"

#include "Base/Text/ByteFormatting.h"
#include "Features/NetworkInspector/Traffic/ExchangeCells.h"
#include "UI/Kit/ElidedLabel.h"
#include "UI/Kit/TextStyle.h"
#include "UI/Panel/PanelSectionTitle.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace Features::NetworkInspector {

namespace {

// A row that hands its filter on when clicked.
class TrafficStatisticsRow : public QWidget {
public:
    TrafficStatisticsRow(const TrafficStatisticsView::Row& row, std::function<void(const QString&)> filter, QWidget* parent)
        : QWidget(parent)
        , m_filter(row.filter)
        , m_handler(std::move(filter))
    {
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(8);
        auto* label = new UI::ElidedLabel(row.label, this);
        UI::TextStyle::setPixelSize(label, 11);
        line->addWidget(label, 1);
        line->addSpacing(8);
        auto* value = UI::TextStyle::plainLabel(row.value, 11, this);
        value->setForegroundRole(QPalette::PlaceholderText);
        line->addWidget(value);
        if (m_filter) {
            setToolTip(QStringLiteral("Show these: ") + *m_filter);
            setCursor(Qt::PointingHandCursor);
        }
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (m_filter && m_handler && rect().contains(event->position().toPoint()))
            m_handler(*m_filter);
    }

private:
    std::optional<QString> m_filter;
    std::function<void(const QString&)> m_handler;
};

} // namespace

TrafficStatisticsView::TrafficStatisticsView(const TrafficStatistics& stats, qint64 maximumExchanges,
                                             std::function<void(const QString&)> filter, QWidget* parent)
    : QScrollArea(parent)
{
    setFixedSize(380, 520);
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(14);

    auto* figureRow = new QHBoxLayout;
    figureRow->setSpacing(18);
    for (const auto& [caption, value] : figures(stats)) {
        auto* figure = new QVBoxLayout;
        figure->setSpacing(1);
        auto* top = UI::TextStyle::plainLabel(caption, 9, content);
        top->setForegroundRole(QPalette::PlaceholderText);
        figure->addWidget(top);
        auto* number = UI::TextStyle::plainLabel(value, 15, content);
        QFont semibold = number->font();
        semibold.setWeight(QFont::DemiBold);
        number->setFont(semibold);
        figure->addWidget(number);
        figureRow->addLayout(figure);
    }
    figureRow->addStretch();
    column->addLayout(figureRow);

    for (const List& list : lists(stats)) {
        auto* block = new QVBoxLayout;
        block->setSpacing(4);
        block->addWidget(new UI::PanelSectionTitle(list.title, content));
        for (const Row& row : list.rows)
            block->addWidget(new TrafficStatisticsRow(row, filter, content));
        column->addLayout(block);
    }
    auto* foot = UI::TextStyle::plainLabel(footer(maximumExchanges), 10, content);
    foot->setWordWrap(true);
    foot->setForegroundRole(QPalette::PlaceholderText);
    column->addWidget(foot);
    column->addStretch();
    setWidget(content);
}

QList<std::pair<QString, QString>> TrafficStatisticsView::figures(const TrafficStatistics& stats)
{
    return {{QStringLiteral("Requests"), QString::number(stats.total)},
            {QStringLiteral("Per minute"), QString::asprintf("%.1f", stats.requestsPerMinute)},
            {QStringLiteral("Sent"), Base::ByteFormatting::size(quint64(std::max<qint64>(0, stats.uploaded)))},
            {QStringLiteral("Received"), Base::ByteFormatting::size(quint64(std::max<qint64>(0, stats.downloaded)))}};
}

QList<TrafficStatisticsView::List> TrafficStatisticsView::lists(const TrafficStatistics& stats)
{
    QList<List> all;
    const auto counts = [&](const QString& title, const QList<TrafficStatistics::Count>& counted, bool byHost) {
        List list{title, {}};
        for (const auto& count : counted)
            list.rows.append({count.name, QString::number(count.count),
                              byHost ? std::optional(QStringLiteral("host:") + count.name) : std::nullopt});
        all.append(list);
    };
    counts(QStringLiteral("Top domains"), stats.topDomains, true);
    counts(QStringLiteral("Top apps"), stats.topApps, false);
    counts(QStringLiteral("Status"), stats.statuses, false);
    List slowest{QStringLiteral("Slowest"), {}};
    for (const auto& entry : stats.slowest)
        slowest.rows.append({entry.endpoint, ExchangeCells::milliseconds(entry.duration), entry.filter});
    all.append(slowest);
    List failures{QStringLiteral("Failures by endpoint"), {}};
    for (const auto& group : stats.failures.first(std::min(failureRows, stats.failures.size())))
        failures.rows.append({group.endpoint, QStringLiteral("%1x, %2").arg(group.count).arg(group.lastReason), group.filter});
    all.append(failures);
    all.removeIf([](const List& list) { return list.rows.isEmpty(); });
    return all;
}

QString TrafficStatisticsView::footer(qint64 maximumExchanges)
{
    return QStringLiteral("Counted over what is in the list now, which holds the most recent %1 requests.")
        .arg(maximumExchanges);
}

} // namespace Features::NetworkInspector
