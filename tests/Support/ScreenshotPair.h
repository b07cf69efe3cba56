#pragma once

#include <QString>

class QWidget;

// Saves a view with the dialog it opened beside it, as one picture named
// `name` in the folder TESSARY_SCREENSHOTS names; nothing without it.
void saveScreenshotPair(QWidget& view, QWidget& dialog, const QString& name);
