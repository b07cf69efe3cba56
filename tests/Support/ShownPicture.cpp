#include "Support/ShownPicture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

QImage shownPicture(QWidget& view, QSize size, const QString& name)
{
    if (size.width() > 0) {
        if (size.height() <= 0)
            size.setHeight(view.sizeHint().height());
        view.resize(size);
    }
    if (view.isWindow() && !view.isVisible())
        view.show();
    // Each layout asks its parent's to follow on a later turn.
    for (int turn = 0; turn < 4; ++turn)
        QCoreApplication::processEvents();
    const QImage picture = view.grab().toImage();
    EXPECT_FALSE(picture.isNull()) << name.toStdString();
    keepPicture(picture, name);
    return picture;
}

void keepPicture(const QImage& picture, const QString& name)
{
    const QString folder = qEnvironmentVariable("TESSARY_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    const QString file = QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".png") : name;
    EXPECT_TRUE(picture.save(folder + u'/' + file)) << file.toStdString();
}
