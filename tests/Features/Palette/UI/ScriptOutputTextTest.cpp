#include "Features/Palette/UI/ScriptOutputText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <memory>

using Features::Palette::ScriptOutputText;

namespace {

// Every row on screen, as its text, from the top.
QStringList scriptOutputRows(QPlainTextEdit& edit)
{
    QStringList rows;
    QTextDocument* document = edit.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        (void)document->documentLayout()->blockBoundingRect(block);
        const QTextLayout* layout = block.layout();
        for (int row = 0; row < layout->lineCount(); ++row)
            rows.append(block.text().mid(layout->lineAt(row).textStart(), layout->lineAt(row).textLength()));
    }
    return rows;
}

void scriptOutputShape(QPlainTextEdit& edit)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(11);
    edit.setFont(font);
    // As the palette shows it: the width for text does not follow the length.
    edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit.resize(600, 300);
    edit.show();
}

// One line of words long and short, a run with no place to break, and
// lines of their own around it.
QString scriptOutputPrintout()
{
    QString printout = QStringLiteral("first line\n");
    for (int word = 0; word < 900; ++word)
        printout += QString(1 + (word * 7) % 13, QChar(u'a' + word % 26)) + u' ';
    printout += QString(2500, u'.');
    printout += QStringLiteral(" tail of it\n\nlast");
    return printout;
}

std::unique_ptr<QMimeData> scriptOutputCopyAll(ScriptOutputText& text)
{
    text.selectAll();
    // What a copy or a drag would carry, reached through a member pointer.
    struct Opened : ScriptOutputText {
        using ScriptOutputText::createMimeDataFromSelection;
    };
    const auto carried = &Opened::createMimeDataFromSelection;
    return std::unique_ptr<QMimeData>((text.*carried)());
}

} // namespace

// Output that grows chunk by chunk shows the rows one block of it would,
// however it is cut into pieces to lay out, and copies back as it came;
// output that does not go on from what is shown (the start trimmed) is
// shown afresh the same way.
TEST(ScriptOutputText, ShowsAndCopiesGrowingOutputAsOneBlockWould)
{
    const QString printout = scriptOutputPrintout();
    for (const QString& expected : {printout, printout.right(3000)}) {
        ScriptOutputText text;
        scriptOutputShape(text);
        if (expected == printout)
            for (qsizetype shown = 0; shown < printout.size(); shown += 333)
                text.showText(printout.left(shown));
        else
            text.showText(printout);
        text.showText(expected);
        EXPECT_EQ(text.shownText(), expected);
        // Read before anything else lays the rows out: the end in view, in
        // the range all the rows give.
        const int shownAt = text.verticalScrollBar()->value();
        const int range = text.verticalScrollBar()->maximum();

        QPlainTextEdit whole;
        scriptOutputShape(whole);
        whole.setPlainText(expected);
        EXPECT_EQ(scriptOutputRows(text), scriptOutputRows(whole));
        EXPECT_EQ(range, whole.verticalScrollBar()->maximum());
        EXPECT_EQ(shownAt, range);
        EXPECT_GT(text.document()->blockCount(), whole.document()->blockCount()) << "the long line is in pieces";
        for (QTextBlock block = text.document()->begin(); block.isValid(); block = block.next())
            EXPECT_LE(block.length(), 3 * ScriptOutputText::pieceLength) << "no piece grows past a bound";
        EXPECT_EQ(scriptOutputCopyAll(text)->text(), expected);
    }
}

// A piece cut at the rows of one width is cut again at another's.
TEST(ScriptOutputText, CutsThePiecesAgainForANewWidth)
{
    const QString printout = scriptOutputPrintout();
    ScriptOutputText text;
    scriptOutputShape(text);
    text.showText(printout);
    text.resize(420, 300);
    QPlainTextEdit whole;
    scriptOutputShape(whole);
    whole.resize(420, 300);
    whole.setPlainText(printout);
    EXPECT_EQ(scriptOutputRows(text), scriptOutputRows(whole));
}

// ASCII output is laid out unshaped; the first character of another script
// turns shaping on for as long as it is shown, since without it Arabic
// letters show unjoined and in the wrong order.
TEST(ScriptOutputText, ShapesOnlyOutputThatNeedsIt)
{
    ScriptOutputText text;
    const QString arabic = QStringLiteral("\u0645\u0631\u062d\u0628\u0627");
    const struct {
        QString shown;
        QFont::StyleStrategy strategy;
    } steps[] = {
        {QStringLiteral("make: all done"), QFont::PreferNoShaping},
        {QStringLiteral("make: all done\n") + arabic, QFont::PreferDefault},
        {QStringLiteral("make: all done\n") + arabic + QStringLiteral("\nok"), QFont::PreferDefault},
        {QStringLiteral("again"), QFont::PreferNoShaping},
    };
    for (const auto& step : steps) {
        text.showText(step.shown);
        EXPECT_EQ(text.font().styleStrategy(), step.strategy) << step.shown.toStdString();
        EXPECT_EQ(text.shownText(), step.shown);
    }
}
