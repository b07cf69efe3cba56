#include "Architecture/ShownTextWords.h"

#include <QRegularExpression>

namespace Architecture {

namespace {

struct ListedWord {
    QString name;
    QRegularExpression pattern;
};

const QList<ListedWord>& listedWords()
{
    static const QList<ListedWord> words{
        {QStringLiteral("macOS"), QRegularExpression(QStringLiteral("\\bmacOS\\b"))},
        {QStringLiteral("Finder"), QRegularExpression(QStringLiteral("\\bFinder\\b"))},
        {QStringLiteral("Spotlight"), QRegularExpression(QStringLiteral("\\bSpotlight\\b"))},
        {QStringLiteral("this Mac"), QRegularExpression(QStringLiteral("\\b[Tt]his Mac\\b"))},
        {QStringLiteral("Dock"), QRegularExpression(QStringLiteral("\\bDock\\b"))},
        {QStringLiteral("⌘"), QRegularExpression(QStringLiteral("⌘"))},
        {QStringLiteral("Command-"), QRegularExpression(QStringLiteral("\\bCommand-"))},
        {QStringLiteral("APFS"), QRegularExpression(QStringLiteral("\\bAPFS\\b"))},
        {QStringLiteral("iTerm"), QRegularExpression(QStringLiteral("\\biTerm"))},
        {QStringLiteral("FaceTime"), QRegularExpression(QStringLiteral("\\bFaceTime\\b"))},
        {QStringLiteral("System Settings"), QRegularExpression(QStringLiteral("\\bSystem Settings\\b"))},
        {QStringLiteral("Spaces"), QRegularExpression(QStringLiteral("\\bSpaces\\b"))},
        {QStringLiteral("Login Items"), QRegularExpression(QStringLiteral("\\bLogin Items\\b"))},
        {QStringLiteral("the Mac"), QRegularExpression(QStringLiteral("\\b[Tt]he Mac\\b"))},
        {QStringLiteral("Accessibility permission"), QRegularExpression(QStringLiteral("\\bAccessibility permission"))},
        {QStringLiteral("need Accessibility"), QRegularExpression(QStringLiteral("\\bneeds? Accessibility\\b"))},
        {QStringLiteral("Reduce Motion"), QRegularExpression(QStringLiteral("\\bReduce Motion\\b"))},
        {QStringLiteral("IOReport"), QRegularExpression(QStringLiteral("IOReport\\b"))},
        {QStringLiteral("AppleSMC"), QRegularExpression(QStringLiteral("\\bAppleSMC\\b"))},
        // "Mac OS Extended" is what HFS+ is called everywhere.
        {QStringLiteral("Mac"), QRegularExpression(QStringLiteral("\\bMac\\b(?! OS Extended)"))},
        {QStringLiteral("App Store"), QRegularExpression(QStringLiteral("\\bApp Store\\b"))},
        {QStringLiteral("Core Audio"), QRegularExpression(QStringLiteral("\\bCore Audio\\b"))},
        {QStringLiteral("Core Image"), QRegularExpression(QStringLiteral("\\bCore Image\\b"))},
        // A home folder here has no Library, and Docker here runs no Colima.
        {QStringLiteral("Library folder"), QRegularExpression(QStringLiteral("\\bLibrary(, hidden| folders?\\b)"))},
        {QStringLiteral("Colima"), QRegularExpression(QStringLiteral("\\bColima\\b"))},
        // The panel's section is Recent Files.
        {QStringLiteral("Files section"), QRegularExpression(QStringLiteral("\\b(the|under) Files\\b(?! and)"))},
    };
    return words;
}

// One escape sequence of a literal from `at` (just past the backslash):
// the character it stands for, and how many characters it took.
std::pair<QString, qsizetype> escapeAt(const QString& source, qsizetype at)
{
    const QChar kind = source.at(at);
    if ((kind == u'u' || kind == u'U') && at + 1 < source.size()) {
        const qsizetype digits = kind == u'u' ? 4 : 8;
        bool ok = false;
        const uint code = source.mid(at + 1, digits).toUInt(&ok, 16);
        if (ok)
            return {QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1), digits + 1};
    }
    switch (kind.unicode()) {
    case u'n': return {QStringLiteral("\n"), 1};
    case u't': return {QStringLiteral("\t"), 1};
    case u'r': return {QStringLiteral("\r"), 1};
    default: return {QString(kind), 1};
    }
}

class LiteralReader {
public:
    explicit LiteralReader(const QString& source)
        : m_source(source)
    {
    }

    QList<ShownTextWords::Literal> read()
    {
        while (m_at < m_source.size()) {
            const QChar here = m_source.at(m_at);
            if (startsWith(QStringLiteral("//")))
                skipPast(QStringLiteral("\n"));
            else if (startsWith(QStringLiteral("/*")))
                skipPast(QStringLiteral("*/"));
            else if (here == u'R' && m_at + 1 < m_source.size() && m_source.at(m_at + 1) == u'"' && !identifierBefore())
                readRaw();
            else if (here == u'"')
                readQuoted();
            else if (here == u'\'' && !digitBefore())
                skipCharacter();
            else
                readCode(here);
        }
        return m_literals;
    }

private:
    bool startsWith(const QString& text) const { return QStringView(m_source).mid(m_at).startsWith(text); }

    bool identifierBefore() const
    {
        // R"(...)" also stands after an encoding prefix: u8R, uR, UR, LR.
        if (m_at == 0)
            return false;
        const QChar before = m_source.at(m_at - 1);
        if (before == u'8' && m_at >= 2 && m_source.at(m_at - 2) == u'u')
            return m_at >= 3 && (m_source.at(m_at - 3).isLetterOrNumber() || m_source.at(m_at - 3) == u'_');
        if (before == u'u' || before == u'U' || before == u'L')
            return m_at >= 2 && (m_source.at(m_at - 2).isLetterOrNumber() || m_source.at(m_at - 2) == u'_');
        return before.isLetterOrNumber() || before == u'_';
    }

    // A quote between digits separates them (1'000).
    bool digitBefore() const { return m_at > 0 && m_source.at(m_at - 1).isDigit(); }

    void skipPast(const QString& end)
    {
        const qsizetype found = m_source.indexOf(end, m_at + 2);
        const qsizetype next = found < 0 ? m_source.size() : found + end.size();
        countLines(m_at, next);
        m_at = next;
    }

    void countLines(qsizetype from, qsizetype to)
    {
        for (qsizetype i = from; i < to; ++i)
            m_line += m_source.at(i) == u'\n';
    }

    void skipCharacter()
    {
        ++m_at;
        while (m_at < m_source.size() && m_source.at(m_at) != u'\'' && m_source.at(m_at) != u'\n')
            m_at += m_source.at(m_at) == u'\\' ? 2 : 1;
        ++m_at;
    }

    void readRaw()
    {
        const qsizetype open = m_source.indexOf(u'(', m_at + 2);
        if (open < 0) {
            m_at = m_source.size();
            return;
        }
        const QString close = u')' + m_source.mid(m_at + 2, open - m_at - 2) + u'"';
        const qsizetype end = m_source.indexOf(close, open + 1);
        const qsizetype stop = end < 0 ? m_source.size() : end;
        add(m_source.mid(open + 1, stop - open - 1));
        countLines(m_at, std::min(m_source.size(), stop + close.size()));
        m_at = std::min(m_source.size(), stop + close.size());
    }

    void readQuoted()
    {
        QString text;
        qsizetype at = m_at + 1;
        while (at < m_source.size() && m_source.at(at) != u'"' && m_source.at(at) != u'\n') {
            if (m_source.at(at) == u'\\' && at + 1 < m_source.size()) {
                const auto [character, length] = escapeAt(m_source, at + 1);
                text += character;
                at += 1 + length;
            } else {
                text += m_source.at(at++);
            }
        }
        add(text);
        m_at = at + 1;
    }

    void readCode(QChar here)
    {
        m_line += here == u'\n';
        ++m_at;
    }

    void add(const QString& text) { m_literals.append({text, m_line}); }

    const QString& m_source;
    qsizetype m_at = 0;
    int m_line = 1;
    QList<ShownTextWords::Literal> m_literals;
};

} // namespace

QList<ShownTextWords::Literal> ShownTextWords::literalsIn(const QString& source)
{
    return LiteralReader(source).read();
}

QStringList ShownTextWords::wordsIn(const QString& text)
{
    QStringList found;
    for (const ListedWord& word : listedWords()) {
        if (word.pattern.match(text).hasMatch())
            found.append(word.name);
    }
    return found;
}

} // namespace Architecture
