#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include <functional>

namespace Tests {

// Pages of text drawn as a screen shows them, each of a layout that reading
// in bands could get wrong: lines sharing a left edge (the bench's page of
// thirty numbered lines), columns beside each other, a table, indented code,
// a form, two languages, light text on dark, text at twice its size.
struct TextPage {
    QString name;
    std::function<QImage()> draw;
};

QImage numberedLinesPage(QSize size = QSize(1200, 800), int lines = 30);
QImage twoColumnsPage();
QList<TextPage> textPages();

} // namespace Tests
