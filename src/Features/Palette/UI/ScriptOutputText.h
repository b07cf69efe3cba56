#pragma once

#include <QPlainTextEdit>

namespace Features::Palette {

// A script's output as text to read and copy, kept up with it as it grows.
// A line is laid out again in full whenever it changes, which on a long
// line (a script printing dots with no break) costs more with every chunk.
// So text that only grew is appended, and a line past `pieceLength`
// characters is cut into a block per row, its last row going on as the
// line grows: the rows look as they would in one block, only the last row
// and the piece after it are laid out again, and copying joins the rows
// back into their line.
class ScriptOutputText : public QPlainTextEdit {
public:
    static constexpr qsizetype pieceLength = 512;

    explicit ScriptOutputText(QWidget* parent = nullptr);

    // Shows `text`, its end in view unless a selection is being read: what
    // came after the text shown is appended; anything else starts over.
    void showText(const QString& text);
    const QString& shownText() const { return m_shown; }

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void shape(bool shaping);
    void startOver(const QString& text);
    void append(QStringView text);
    void cutLastBlockIntoRows();
    void showEnd();

    QString m_shown;
    int m_piecesWidth = -1;
};

} // namespace Features::Palette
