#include "Support/TextPages.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace Tests {

namespace {

QFont textPagesFont(int pixelSize, bool bold = false, const QString& family = QStringLiteral("DejaVu Sans"))
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Each row's cells at the given left edges.
void textPagesRows(QPainter& painter, const QList<QStringList>& rows, const QList<int>& lefts, int top, int pitch)
{
    for (qsizetype row = 0; row < rows.size(); ++row)
        for (qsizetype cell = 0; cell < rows.at(row).size(); ++cell)
            painter.drawText(QPoint(lefts.at(cell), top + int(row) * pitch), rows.at(row).at(cell));
}

QImage tablePage()
{
    QImage page(860, 420, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(Qt::black);
    painter.setFont(textPagesFont(16, true));
    textPagesRows(painter, {{"Item", "Quantity", "Unit price"}}, {40, 320, 600}, 50, 32);
    painter.setFont(textPagesFont(16));
    textPagesRows(painter,
                  {{"Copper bolts", "120", "4.50"}, {"Steel washers", "2400", "0.08"}, {"Brass hinges", "36", "12.75"},
                   {"Oak planks", "58", "31.20"}, {"Linen rope", "14", "22.00"}, {"Tar barrels", "9", "48.60"},
                   {"Iron nails", "15000", "0.02"}, {"Canvas rolls", "22", "65.10"}, {"Pine masts", "3", "410.00"},
                   {"Lamp oil", "75", "3.90"}},
                  {40, 320, 600}, 82, 32);
    return page;
}

QImage codePage()
{
    QImage page(900, 560, QImage::Format_RGB32);
    page.fill(QColor(253, 253, 250));
    QPainter painter(&page);
    painter.setPen(QColor(30, 30, 30));
    painter.setFont(textPagesFont(15, false, QStringLiteral("DejaVu Sans Mono")));
    const QStringList lines{"int harbourTotal(const std::vector<Crate>& crates)", "{", "    int total = 0;",
                            "    for (const Crate& crate : crates) {", "        if (crate.weight > 40)",
                            "            total += crate.weight * 2;", "        else",
                            "            total += crate.weight;", "    }", "    // Heavy crates count twice.",
                            "    return total;", "}", "", "bool isEmpty(const Quay& quay)", "{",
                            "    return quay.berths.empty();", "}"};
    for (qsizetype line = 0; line < lines.size(); ++line)
        painter.drawText(QPoint(30, 36 + int(line) * 30), lines.at(line));
    return page;
}

QImage formPage()
{
    QImage page(760, 520, QImage::Format_RGB32);
    page.fill(QColor(245, 245, 245));
    QPainter painter(&page);
    painter.setPen(Qt::black);
    painter.setFont(textPagesFont(16));
    textPagesRows(painter,
                  {{"Name:", "Ada Lovelace"}, {"Street:", "12 Harbour Lane"}, {"Town:", "Porthleven"},
                   {"Postcode:", "TR13 9JA"}, {"Phone:", "01326 562 114"}, {"Email:", "ada@example.org"},
                   {"Ship:", "Morning Star"}, {"Berth:", "East 7"}, {"Arrival:", "3 May 2024"},
                   {"Cargo:", "Slate and timber"}, {"Tonnage:", "212"}, {"Agent:", "Pellow and Sons"}, {"Paid:", "Yes"}},
                  {40, 200}, 40, 36);
    return page;
}

QImage twoLanguagesPage()
{
    QImage page(900, 300, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setPen(Qt::black);
    painter.setFont(textPagesFont(16));
    painter.drawText(QRect(40, 30, 820, 240), Qt::TextWordWrap,
                     QString::fromUtf8("The harbour master wrote to the council about the new quay. Der Hafenmeister "
                                       "schrieb dem Rat über den neuen Kai, weil die Schiffe im Winter länger warten "
                                       "müssen. He asked for two more cranes and a wider road to the sheds. Die Straße "
                                       "zu den Hallen ist schmal, und die Wagen kommen nur langsam voran. The council "
                                       "agreed to pay for one crane this year and the other next spring. Der Rat wird "
                                       "im Frühjahr über die Straße entscheiden, sobald die Pläne fertig sind."));
    return page;
}

QImage lightOnDarkPage()
{
    QImage page(900, 480, QImage::Format_RGB32);
    page.fill(QColor(30, 32, 36));
    QPainter painter(&page);
    painter.setPen(QColor(220, 224, 230));
    painter.setFont(textPagesFont(16));
    for (int line = 0; line < 14; ++line)
        painter.drawText(QPoint(36, 36 + line * 30), QStringLiteral("%1  build step %2 finished in %3.%4 s without warnings")
                                                         .arg(line % 2 ? "ok" : "done")
                                                         .arg(line + 1)
                                                         .arg(line * 3 % 17 + 1)
                                                         .arg(line * 7 % 10));
    return page;
}

// A screen at twice the usual scale: everything drawn at double size.
QImage doubleScalePage()
{
    QImage page(1400, 820, QImage::Format_RGB32);
    page.fill(QColor(248, 248, 250));
    QPainter painter(&page);
    painter.setPen(Qt::black);
    painter.setFont(textPagesFont(32));
    for (int line = 0; line < 14; ++line)
        painter.drawText(QPoint(60, 70 + line * 52),
                         QStringLiteral("Line %1: the harbour dues rose by %2 percent").arg(line + 1).arg(line * 5 % 19 + 2));
    return page;
}

} // namespace

QImage numberedLinesPage(QSize size, int lines)
{
    QImage page(size, QImage::Format_RGB32);
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(240, 244, 250));
    sky.setColorAt(1, QColor(200, 210, 230));
    QPainter painter(&page);
    painter.fillRect(page.rect(), sky);
    painter.setFont(textPagesFont(16));
    painter.setPen(Qt::black);
    for (int line = 0; line < lines; ++line)
        painter.drawText(QPoint(40, 40 + line * 24),
                         QStringLiteral("Line %1: the quarterly figures rose by %2 percent in the northern region")
                             .arg(line + 1)
                             .arg((line * 7) % 23 + 2));
    return page;
}

// A headline, two columns of ten lines and a closing block of nine across
// their width.
QImage twoColumnsPage()
{
    QImage page(1000, 680, QImage::Format_RGB32);
    page.fill(QColor(250, 250, 248));
    QPainter painter(&page);
    painter.setPen(Qt::black);
    painter.setFont(textPagesFont(26, true));
    painter.drawText(QPoint(40, 56), QStringLiteral("Harbour report for the second quarter"));
    painter.setFont(textPagesFont(15));
    const QStringList west{"The western quay took in more", "crates than in any quarter since",
                           "the new cranes came, and the", "night shift kept the berths clear",
                           "while the tide was low; two boats", "waited a day for the pilots, who",
                           "were short of hands after the", "storm in the first week of May.",
                           "The sheds were swept and the", "rails oiled before the inspection."};
    const QStringList east{"On the eastern side the ferry", "ran every hour and the moorings",
                           "were let to eleven new owners;", "the fish market moved indoors",
                           "and its old hall became a store", "for nets, ropes and spare sails.",
                           "Dredging kept the channel open,", "though the buoys need new paint",
                           "before the autumn gales arrive", "and the lamps must be mended."};
    for (qsizetype line = 0; line < west.size(); ++line) {
        painter.drawText(QPoint(40, 110 + int(line) * 26), west.at(line));
        painter.drawText(QPoint(520, 110 + int(line) * 26), east.at(line));
    }
    for (int line = 0; line < 9; ++line)
        painter.drawText(QPoint(40, 420 + line * 26),
                         QStringLiteral("Closing %1: the figures were checked twice by the harbour office clerk").arg(line + 1));
    return page;
}

QList<TextPage> textPages()
{
    return {
        {QStringLiteral("NumberedLines"), [] { return numberedLinesPage(); }},
        {QStringLiteral("TwoColumns"), twoColumnsPage},
        {QStringLiteral("Table"), tablePage},
        {QStringLiteral("Code"), codePage},
        {QStringLiteral("Form"), formPage},
        {QStringLiteral("TwoLanguages"), twoLanguagesPage},
        {QStringLiteral("LightOnDark"), lightOnDarkPage},
        {QStringLiteral("DoubleScale"), doubleScalePage},
    };
}

} // namespace Tests
