#include "Support/SavedScreenshot.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QWidget>

void saveScreenshot(QWidget& view, const QString& name, QSize size)
{
    const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    if (size.height() <= 0)
        size.setHeight(view.sizeHint().height());
    view.resize(size);
    view.show();
    QCoreApplication::processEvents();
    view.grab().save(folder + u'/' + name);
}
