#include "Features/WaterReminder/UI/WaterReminderPanel.h"

#include "Platform/Desktop/Windows/OwnWindows.h"

#include <QBitmap>
#include <QImage>
#include <QRegion>

namespace Features::WaterReminder {

WaterReminderPanel::WaterReminderPanel(Platform::OwnWindows& windows, bool seeThroughShows)
    : UI::NonActivatingPanel(windows, seeThroughShows)
    , m_windows(windows)
{
    setAttribute(Qt::WA_NoSystemBackground);
    setWindowTitle(QStringLiteral("Time for water"));
}

void WaterReminderPanel::cutTo(const QImage& frame)
{
    if (isSeeThrough() || frame.isNull() || !testAttribute(Qt::WA_WState_Created))
        return;
    QRegion drawn(QBitmap::fromImage(frame.createAlphaMask()));
    // An empty shape would make the window whole again.
    if (drawn.isEmpty())
        drawn = QRegion(0, 0, 1, 1);
    m_windows.setShape(quint64(winId()), drawn);
}

// Nothing of the panel's own glass: the figure draws everything.
void WaterReminderPanel::paintEvent(QPaintEvent*) {}

void WaterReminderPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}

void WaterReminderPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
}

} // namespace Features::WaterReminder
