#include "Features/MenuBar/UI/MenuBarTitlePresenter.h"

#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/MenuBarTitle.h"
#include "Features/MenuBar/UI/MenuBarTitleImage.h"
#include "Shell/StatusMenu/StatusItemTitle.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QSize>

#include <memory>
#include <optional>

namespace Features::MenuBar {

namespace {

// The slot of most trays, until the tray says what it gives.
constexpr QSize usualTraySlot(22, 22);

QString readoutToolTip(const MenuBarReadout& readout)
{
    QStringList lines;
    for (const MenuBarReadout::Line& line : readout.lines)
        lines.append(line.title + QStringLiteral(": ") + line.value);
    return lines.join(u'\n');
}

} // namespace

void MenuBarTitlePresenter::attach(MenuBarService& service, Shell::StatusItemTitle& title,
                                   std::function<bool()> showsGraphs)
{
    // The readouts change once a second at most, and often not at all: a
    // title that would look the same is not painted again. Rows the slot has
    // no room for are not part of its look, nor of what is compared.
    struct Drawn {
        MenuBarTitleImage painter;
        QList<MenuBarTitle::Piece> pieces;
        QColor colour;
        QSize slot;
        bool any = false;
        std::optional<QString> toolTip;
    };
    const auto drawn = std::make_shared<Drawn>();
    const auto draw = [&service, &title, showsGraphs, drawn] {
        const QSize slot = title.traySlot().isEmpty() ? usualTraySlot : title.traySlot();
        QList<MenuBarTitle::Piece> pieces = MenuBarTitle::pieces(service.modules(), service.readout(), showsGraphs && showsGraphs());
        pieces.resize(MenuBarTitleImage::rowsShown(pieces.size(), slot));
        const QColor colour = QGuiApplication::palette().color(QPalette::WindowText);
        if (!drawn->any || pieces != drawn->pieces || colour != drawn->colour || slot != drawn->slot) {
            title.setTitleImage(drawn->painter.tile(pieces, slot, qGuiApp->devicePixelRatio(), colour));
            drawn->pieces = std::move(pieces);
            drawn->colour = colour;
            drawn->slot = slot;
            drawn->any = true;
        }
        if (QString toolTip = readoutToolTip(service.readout()); toolTip != drawn->toolTip) {
            title.setToolTip(toolTip);
            drawn->toolTip = std::move(toolTip);
        }
    };
    QObject::connect(&service, &MenuBarService::readoutChanged, title.context(), draw);
    QObject::connect(&service, &MenuBarService::modulesChanged, title.context(), draw);
    title.watchTraySlot(title.context(), draw);
    draw();
}

QList<std::pair<QString, QString>> MenuBarTitlePresenter::freshLines(MenuBarService& service)
{
    service.refresh();
    QList<std::pair<QString, QString>> lines;
    for (const MenuBarReadout::Line& line : service.readout().lines)
        lines.append({line.title, line.value});
    return lines;
}

} // namespace Features::MenuBar
