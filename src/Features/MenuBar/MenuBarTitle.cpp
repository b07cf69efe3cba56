#include "Features/MenuBar/MenuBarTitle.h"

#include "Core/Settings/Records/MenuBarModule.h"
#include "Features/MenuBar/MenuBarReadout.h"

#include <algorithm>
#include <cmath>

namespace Features::MenuBar {

QList<MenuBarTitle::Piece> MenuBarTitle::pieces(const QList<Core::MenuBarModule>& modules, const MenuBarReadout& readout,
                                                bool showsGraphs)
{
    QList<Piece> result;
    for (Core::MenuBarModule module : modules) {
        const auto text = readout.compact.constFind(module);
        if (text == readout.compact.constEnd())
            continue;
        Piece piece{std::nullopt, *text};
        if (showsGraphs && readout.histories.contains(module))
            piece.graph = readout.histories.value(module);
        result.append(piece);
    }
    return result;
}

QString MenuBarTitle::text(const QList<Piece>& pieces)
{
    QStringList texts;
    for (const Piece& piece : pieces)
        texts.append(piece.text);
    return texts.isEmpty() ? QString() : u' ' + texts.join(QStringLiteral("  "));
}

QList<QPointF> MenuBarTitle::graphPoints(const QList<double>& samples, double width, double height)
{
    QList<QPointF> points;
    if (samples.size() < 2)
        return points;
    const double step = width / double(samples.size() - 1);
    for (qsizetype index = 0; index < samples.size(); ++index) {
        const double sample = std::isfinite(samples[index]) ? std::clamp(samples[index], 0.0, 1.0) : 0.0;
        points.append(QPointF(double(index) * step, sample * (height - 1)));
    }
    return points;
}

} // namespace Features::MenuBar
