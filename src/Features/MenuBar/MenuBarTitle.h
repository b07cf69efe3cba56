#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include <optional>

namespace Core {
enum class MenuBarModule;
}

namespace Features::MenuBar {

struct MenuBarReadout;

// What the status item shows beside its icon, as pieces a painter lays out
// left to right: each chosen module that has a text, with its history graph
// first where graphs are on and it has one.
class MenuBarTitle {
public:
    struct Piece {
        std::optional<QList<double>> graph;
        QString text;
        bool operator==(const Piece&) const = default;
    };

    static constexpr double graphWidth = 26;
    static constexpr double graphHeight = 12;

    static QList<Piece> pieces(const QList<Core::MenuBarModule>& modules, const MenuBarReadout& readout, bool showsGraphs);
    // The same as one line of text: " 43%  8.0 GB"; empty without pieces.
    static QString text(const QList<Piece>& pieces);

    // Where a graph's samples lie in a width × height box with its origin at
    // the bottom left: spread evenly, each clamped into 0...1, 1 reaching one
    // unit below the top. Fewer than two samples give no points (a baseline).
    static QList<QPointF> graphPoints(const QList<double>& samples, double width, double height);
};

} // namespace Features::MenuBar
