#include "Features/SystemMonitor/UI/MonitorTintColours.h"

#include "UI/Panel/PanelColours.h"

#include <QFrame>
#include <QLabel>

namespace Features::SystemMonitor {

QColor MonitorTintColours::colour(MonitorTint tint, const QPalette& palette)
{
    const UI::PanelColours colours = UI::PanelColours::from(palette);
    switch (tint) {
    case MonitorTint::primary: return colours.primary;
    case MonitorTint::secondary: return colours.secondary;
    case MonitorTint::tertiary: return colours.tertiary;
    case MonitorTint::quaternary: return colours.quaternary;
    case MonitorTint::accent: return colours.accent;
    case MonitorTint::blue: return {0, 122, 255};
    case MonitorTint::cyan: return {50, 173, 230};
    case MonitorTint::teal: return {48, 176, 199};
    case MonitorTint::green: return {52, 199, 89};
    case MonitorTint::yellow: return {255, 204, 0};
    case MonitorTint::orange: return {255, 149, 0};
    case MonitorTint::red: return {255, 59, 48};
    case MonitorTint::purple: break;
    }
    return {175, 82, 222};
}

QLabel* MonitorTintColours::label(const QString& text, int pixelSize, MonitorTint tint, const QPalette& palette,
                                  QFont::Weight weight)
{
    auto* result = new QLabel(text);
    result->setTextFormat(Qt::PlainText);
    QFont font = result->font();
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    result->setFont(font);
    QPalette tinted = result->palette();
    tinted.setColor(QPalette::WindowText, colour(tint, palette));
    result->setPalette(tinted);
    return result;
}

QWidget* MonitorTintColours::divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette faint = line->palette();
    faint.setColor(QPalette::WindowText, UI::PanelColours::from(faint).quaternary);
    line->setPalette(faint);
    return line;
}

} // namespace Features::SystemMonitor
