#include "Support/ScreenshotPair.h"

#include "Support/ShownPicture.h"

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <algorithm>

void saveScreenshotPair(QWidget& view, QWidget& dialog, const QString& name)
{
    if (qEnvironmentVariable("TESSARY_SCREENSHOTS").isEmpty())
        return;
    view.adjustSize();
    const QPixmap behind = view.grab();
    const QPixmap asking = dialog.grab();
    QPixmap both(behind.width() + asking.width() + 12, std::max(behind.height(), asking.height()));
    both.fill(Qt::white);
    QPainter painter(&both);
    painter.drawPixmap(0, 0, behind);
    painter.drawPixmap(behind.width() + 12, 0, asking);
    painter.end();
    keepPicture(both.toImage(), name);
}
