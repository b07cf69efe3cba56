#include "Features/SystemMonitor/UI/MonitorTintColours.h"

#include "Core/Appearance/Tint.h"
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
    case MonitorTint::blue: return Core::Tints::colour(Core::Tint::blue);
    case MonitorTint::cyan: return QColor(0x32, 0xad, 0xe6);
    case MonitorTint::teal: return QColor(0x30, 0xb0, 0xa8);
    case MonitorTint::green: return Core::Tints::colour(Core::Tint::green);
    case MonitorTint::yellow: return QColor(0xd9, 0xb0, 0x0c);
    case MonitorTint::orange: return Core::Tints::colour(Core::Tint::orange);
    case MonitorTint::red: return QColor(0xe5, 0x3e, 0x35);
    case MonitorTint::purple: return Core::Tints::colour(Core::Tint::purple);
    }
    return colours.secondary;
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
