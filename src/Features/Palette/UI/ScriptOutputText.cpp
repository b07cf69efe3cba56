#include "Features/Palette/UI/ScriptOutputText.h"

#include "Base/Text/TextCase.h"

#include <QAbstractTextDocumentLayout>
#include <QMimeData>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <algorithm>

namespace Features::Palette {

namespace {

// The block state of a piece that goes on with the line of the block before.
constexpr int continuesLine = 1;

// A line laid out on one row (no width yet) is cut at this length all the
// same; the pieces are made again once the width is known.
constexpr qsizetype longestRow = 8 * ScriptOutputText::pieceLength;

// Lines this short fill one row of the palette's width.
constexpr int wrappingLength = 60;

} // namespace

ScriptOutputText::ScriptOutputText(QWidget* parent)
    : QPlainTextEdit(parent)
{
    // Read only: an undo step per chunk would only hold memory.
    document()->setUndoRedoEnabled(false);
}

void ScriptOutputText::showText(const QString& text)
{
    if (text == m_shown)
        return;
    // A first text starts over too, so that it settles the shaping.
    if (!m_shown.isEmpty() && text.startsWith(m_shown)) {
        const QStringView added = QStringView(text).mid(m_shown.size());
        if (!Base::TextCase::isAscii(added))
            shape(true);
        append(added);
    } else {
        startOver(text);
    }
    m_shown = text;
    showEnd();
}

// Output all in ASCII is laid out without OpenType shaping, as a terminal
// shows it: a fixed-width font has no kerning to apply, and shaping took over
// half of laying out a long line. Any other character turns it on for the
// rest of the text, since other scripts need it to be read at all.
void ScriptOutputText::shape(bool shaping)
{
    const QFont::StyleStrategy wanted = shaping ? QFont::PreferDefault : QFont::PreferNoShaping;
    if (font().styleStrategy() == wanted)
        return;
    QFont changed = font();
    changed.setStyleStrategy(wanted);
    setFont(changed);
}

void ScriptOutputText::showEnd()
{
    // From the rows at the end alone: the blocks above are laid out only
    // when seen, so the scroll bar's range is no guide.
    if (textCursor().hasSelection())
        return;
    moveCursor(QTextCursor::End);
    ensureCursorVisible();
}

void ScriptOutputText::startOver(const QString& text)
{
    clear();
    m_piecesWidth = -1;
    // Once the old text is gone, so that a change of font lays out nothing.
    shape(!Base::TextCase::isAscii(text));
    append(text);
}

void ScriptOutputText::append(QStringView text)
{
    QTextCursor cursor(document());
    const int firstChanged = document()->lastBlock().blockNumber();
    QAbstractTextDocumentLayout* const layout = document()->documentLayout();
    {
        // Each change the layout reports makes the edit fit its scroll bars,
        // which lays out again the rows a cut has just cleared: held while
        // the pieces go in, and reported once after.
        const QSignalBlocker held(layout);
        // Steps of a piece at most, so no line is laid out past a piece and a row.
        for (qsizetype at = 0; at < text.size(); at += pieceLength) {
            cursor.movePosition(QTextCursor::End);
            cursor.insertText(text.mid(at, pieceLength).toString());
            if (document()->lastBlock().length() - 1 > pieceLength)
                cutLastBlockIntoRows();
        }
    }
    // A block not yet laid out counts as one row in the scroll bar's range:
    // those that may take more are laid out now, each once. A row cut from
    // its line is one row.
    for (QTextBlock block = document()->findBlockByNumber(firstChanged); block.isValid(); block = block.next())
        if (block.length() > wrappingLength && block.next().userState() != continuesLine)
            (void)layout->blockBoundingRect(block);
    emit layout->documentSizeChanged(layout->documentSize());
    viewport()->update();
}

void ScriptOutputText::cutLastBlockIntoRows()
{
    const QTextBlock last = document()->lastBlock();
    // Lays the block out if it is not yet.
    (void)document()->documentLayout()->blockBoundingRect(last);
    const QTextLayout* rows = last.layout();
    QList<int> cuts;
    if (rows && rows->lineCount() > 1) {
        for (int row = 1; row < rows->lineCount(); ++row)
            cuts.append(rows->lineAt(row).textStart());
    } else if (last.length() - 1 > longestRow) {
        cuts.append(last.length() - 1);
    }
    if (cuts.isEmpty())
        return;
    const int start = last.position();
    const int state = last.userState();
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    // From the end, so that the places before stay where they were.
    for (auto cut = cuts.crbegin(); cut != cuts.crend(); ++cut) {
        cursor.setPosition(start + *cut);
        cursor.insertBlock();
    }
    cursor.endEditBlock();
    QTextBlock row = document()->findBlock(start);
    row.setUserState(state);
    for (row = row.next(); row.isValid(); row = row.next())
        row.setUserState(continuesLine);
    m_piecesWidth = viewport()->width();
}

QMimeData* ScriptOutputText::createMimeDataFromSelection() const
{
    const QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QString text;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        if (block.position() > start && block.userState() != continuesLine)
            text += QLatin1Char('\n');
        const int from = std::max(start, block.position()) - block.position();
        const int to = std::min(end, block.position() + block.length() - 1) - block.position();
        text += block.text().mid(from, to - from);
    }
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

void ScriptOutputText::resizeEvent(QResizeEvent* event)
{
    QPlainTextEdit::resizeEvent(event);
    // Pieces cut at the rows of another width would show short rows.
    if (m_piecesWidth >= 0 && m_piecesWidth != viewport()->width()) {
        startOver(m_shown);
        showEnd();
    }
}

} // namespace Features::Palette
