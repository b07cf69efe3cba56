#pragma once

#include "Features/NetworkInspector/Traffic/TrafficStatistics.h"

#include <QScrollArea>

#include <functional>
#include <optional>

namespace Features::NetworkInspector {

// The statistics popover's content: four figures, the short lists that have
// rows, and a footer. A row that stands for exchanges hands its filter to
// `filter` when clicked.
class TrafficStatisticsView : public QScrollArea {
public:
    struct Row {
        QString label;
        QString value;
        std::optional<QString> filter;
        bool operator==(const Row&) const = default;
    };
    struct List {
        QString title;
        QList<Row> rows;
        bool operator==(const List&) const = default;
    };

    TrafficStatisticsView(const TrafficStatistics& stats, qint64 maximumExchanges, std::function<void(const QString&)> filter,
                          QWidget* parent = nullptr);

    // Caption and value: Requests, Per minute, Sent, Received.
    static QList<std::pair<QString, QString>> figures(const TrafficStatistics& stats);
    // The lists that have rows, in order.
    static QList<List> lists(const TrafficStatistics& stats);
    static QString footer(qint64 maximumExchanges);

    static constexpr qsizetype failureRows = 8;
};

} // namespace Features::NetworkInspector
