#pragma once

#include <QSize>
#include <QString>

class QWidget;

// Shows the view at `size` (its own height when none is given) and saves it
// as `name` in the folder TESSARY_SCREENSHOTS names; nothing without it.
void saveScreenshot(QWidget& view, const QString& name, QSize size = {});
