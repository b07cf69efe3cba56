#pragma once

#include "Features/SystemMonitor/Section/MonitorTint.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace Features::SystemMonitor {

// Everything one card of the System page shows, worked out from the
// readings; the card view draws it and keeps nothing of its own.
struct SystemCardFace {
    struct Figure {
        Figure(QString value, QString unit, int size = 30, std::optional<QString> word = std::nullopt)
            : value(std::move(value)), unit(std::move(unit)), size(size), word(std::move(word))
        {
        }
        QString value;
        QString unit;
        int size = 30;
        // A word after the figure on its baseline ("free", "down").
        std::optional<QString> word;
        bool operator==(const Figure&) const = default;
    };
    struct Caption {
        Caption(QString text, MonitorTint tint = MonitorTint::secondary, QString help = {})
            : text(std::move(text)), tint(tint), help(std::move(help))
        {
        }
        QString text;
        MonitorTint tint = MonitorTint::secondary;
        QString help;
        bool operator==(const Caption&) const = default;
    };
    enum class Graph { none, bar, sparkline };
    // The machine card's two buttons at the bottom.
    struct HealthButtons {
        QString runTitle;
        bool runEnabled = true;
        bool operator==(const HealthButtons&) const = default;
    };

    QString title;
    QString symbol;
    std::optional<QString> badge;
    MonitorTint badgeTint = MonitorTint::secondary;
    QString help; // the whole card's tooltip; empty for none

    // The machine card's name line and chips in place of a figure.
    std::optional<QString> heading;
    QStringList chips;
    QString chipsHelp;

    std::optional<Figure> figure;
    Graph graph = Graph::none;
    double barFraction = 0;
    QList<double> sparkline;
    MonitorTint graphTint = MonitorTint::accent;
    QList<Caption> captions;
    std::optional<HealthButtons> healthButtons;

    bool operator==(const SystemCardFace&) const = default;

    // A usage share as "42" with "%" ("—" when unknown) over its history.
    void showUsage(std::optional<double> usage, const QList<double>& history, MonitorTint tint);

    static constexpr int figureSize = 30;
    static constexpr int absenceFigureSize = 24;
};

} // namespace Features::SystemMonitor
