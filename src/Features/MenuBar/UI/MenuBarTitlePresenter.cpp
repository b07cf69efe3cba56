#include "Features/MenuBar/UI/MenuBarTitlePresenter.h"

#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/MenuBarTitle.h"
#include "Features/MenuBar/UI/MenuBarTitleImage.h"
#include "UI/StatusMenu/MenuBarController.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <QSize>

#include <memory>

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

void MenuBarTitlePresenter::attach(MenuBarService& service, UI::MenuBarController& controller,
                                   std::function<bool()> showsGraphs)
{
    // The readouts change once a second at most, and often not at all: an
    // unchanged title is not painted again.
    struct Drawn {
        QList<MenuBarTitle::Piece> pieces;
        QColor colour;
        QSize slot;
        bool any = false;
    };
    const auto drawn = std::make_shared<Drawn>();
    const auto draw = [&service, &controller, showsGraphs, drawn] {
        const auto pieces = MenuBarTitle::pieces(service.modules(), service.readout(), showsGraphs && showsGraphs());
        const QColor colour = QGuiApplication::palette().color(QPalette::WindowText);
        const QSize slot = controller.trayIconSize().isEmpty() ? usualTraySlot : controller.trayIconSize();
        if (!drawn->any || pieces != drawn->pieces || colour != drawn->colour || slot != drawn->slot) {
            controller.setTitleImage(MenuBarTitleImage::tile(pieces, slot, qGuiApp->devicePixelRatio(), colour));
            *drawn = {pieces, colour, slot, true};
        }
        controller.updateTitle(readoutToolTip(service.readout()));
    };
    QObject::connect(&service, &MenuBarService::readoutChanged, &controller, draw);
    QObject::connect(&service, &MenuBarService::modulesChanged, &controller, draw);
    QObject::connect(&controller, &UI::MenuBarController::trayIconSizeChanged, &controller, draw);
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
