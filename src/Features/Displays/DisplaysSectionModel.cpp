#include "Features/Displays/DisplaysSectionModel.h"

#include "Base/Text/WholePercent.h"

namespace Features::Displays {

QString DisplaysSectionModel::levelText(const Display& display)
{
    return display.brightness ? Base::WholePercent::text(*display.brightness) : QStringLiteral("—");
}

QString DisplaysSectionModel::controlMark(Display::Control control)
{
    switch (control) {
    case Display::Control::software: return QStringLiteral("· Software");
    case Display::Control::unavailable: return QStringLiteral("· Locked");
    case Display::Control::builtIn:
    case Display::Control::ddc: break;
    }
    return {};
}

bool DisplaysSectionModel::sliderEnabled(const Display& display)
{
    return display.control != Display::Control::unavailable && display.brightness.has_value();
}

bool DisplaysSectionModel::showsSoftwareCard(const QList<Display>& displays)
{
    for (const Display& display : displays)
        if (display.control == Display::Control::software)
            return true;
    return false;
}

QString DisplaysSectionModel::speakerSymbol(double level)
{
    if (level < 0.01)
        return QStringLiteral("speaker.slash");
    if (level < 0.5)
        return QStringLiteral("speaker.wave.1");
    return QStringLiteral("speaker.wave.2");
}

QString DisplaysSectionModel::speakerText(double level)
{
    return Base::WholePercent::text(level);
}

} // namespace Features::Displays
