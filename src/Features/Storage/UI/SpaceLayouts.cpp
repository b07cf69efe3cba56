#include "Features/Storage/UI/SpaceLayouts.h"

#include <QLayout>
#include <QWidget>

namespace Features::Storage {

void SpaceLayouts::empty(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        if (QLayout* inner = item->layout()) {
            empty(inner);
            delete inner;
            continue;
        }
        delete item;
    }
}

} // namespace Features::Storage
