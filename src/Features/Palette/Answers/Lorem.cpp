#include "Features/Palette/Answers/Lorem.h"

namespace Features::Palette {

namespace {

// The sentence counter and word cursor of one call.
struct LoremCursor {
    qsizetype sentence = 0;
    qsizetype word = 0;

    // A sentence of at most `limit` words; gives the words it took.
    int writeSentence(QString& text, int limit)
    {
        const QStringList& words = Lorem::words();
        const int length = Lorem::sentenceLengths[size_t(sentence % qsizetype(Lorem::sentenceLengths.size()))];
        ++sentence;
        const int taken = std::min(length, limit);
        const qsizetype start = text.size();
        for (int i = 0; i < taken; ++i) {
            if (i > 0)
                text.append(u' ');
            text.append(words[(word + i) % words.size()]);
        }
        word += taken;
        if (taken > 0)
            text[start] = text[start].toUpper();
        text.append(u'.');
        return taken;
    }
};

} // namespace

const QStringList& Lorem::words()
{
    static const QStringList passage = QStringLiteral(
        "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod tempor incididunt ut labore et dolore "
        "magna aliqua ut enim ad minim veniam quis nostrud exercitation ullamco laboris nisi ut aliquip ex ea commodo "
        "consequat duis aute irure dolor in reprehenderit in voluptate velit esse cillum dolore eu fugiat nulla "
        "pariatur excepteur sint occaecat cupidatat non proident sunt in culpa qui officia deserunt mollit anim id est "
        "laborum")
                                           .split(u' ');
    return passage;
}

QString Lorem::text(Generator::LoremUnit unit, int count)
{
    QString text;
    LoremCursor cursor;
    constexpr int unlimited = 1 << 30;
    switch (unit) {
    case Generator::LoremUnit::words:
        for (int left = count; left > 0;) {
            if (!text.isEmpty())
                text.append(u' ');
            left -= cursor.writeSentence(text, left);
        }
        break;
    case Generator::LoremUnit::sentences:
        for (int i = 0; i < count; ++i) {
            if (i > 0)
                text.append(u' ');
            cursor.writeSentence(text, unlimited);
        }
        break;
    case Generator::LoremUnit::paragraphs:
        for (int paragraph = 0; paragraph < count; ++paragraph) {
            if (paragraph > 0)
                text.append(QStringLiteral("\n\n"));
            const int sentences = paragraphLengths[size_t(paragraph % int(paragraphLengths.size()))];
            for (int i = 0; i < sentences; ++i) {
                if (i > 0)
                    text.append(u' ');
                cursor.writeSentence(text, unlimited);
            }
        }
        break;
    }
    return text;
}

} // namespace Features::Palette
