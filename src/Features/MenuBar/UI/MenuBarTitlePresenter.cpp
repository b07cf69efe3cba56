#include "Features/MenuBar/UI/MenuBarTitlePresenter.h"

#include "Features/MenuBar/MenuBarService.h"
#include "Features/MenuBar/MenuBarTitle.h"
#include "Features/MenuBar/UI/MenuBarTitleImage.h"
#include "UI/StatusMenu/MenuBarController.h"

#include <QGuiApplication>
#include <QPalette>

namespace Features::MenuBar {

namespace {

// The height of the glyph the title stands beside.
constexpr int titleHeight = 18;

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
    const auto draw = [&service, &controller, showsGraphs] {
        const auto pieces = MenuBarTitle::pieces(service.modules(), service.readout(), showsGraphs && showsGraphs());
        controller.setTitleImage(
            MenuBarTitleImage::strip(pieces, titleHeight, QGuiApplication::palette().color(QPalette::WindowText)));
        controller.updateTitle(readoutToolTip(service.readout()));
    };
    QObject::connect(&service, &MenuBarService::readoutChanged, &controller, draw);
    QObject::connect(&service, &MenuBarService::modulesChanged, &controller, draw);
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
