#include "Architecture/SourceTokens.h"

#include <QRegularExpression>

namespace Architecture {

namespace {

using Kind = SourceTokens::Kind;
using Token = SourceTokens::Token;

bool startsWord(QChar c) { return c.isLetter() || c == u'_'; }
bool inWord(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Reads the tokens of one source from front to back.
class TokenReader {
public:
    explicit TokenReader(const QString& source) : m_source(source) {}

    QList<Token> read(QStringList& includes)
    {
        while (m_at < m_source.size()) {
            const QChar here = m_source.at(m_at);
            if (here == u'\n') {
                ++m_line;
                ++m_at;
                m_lineStart = true;
            } else if (here.isSpace()) {
                ++m_at;
            } else if (ahead(QStringLiteral("//"))) {
                skipTo(QStringLiteral("\n"));
            } else if (ahead(QStringLiteral("/*"))) {
                skipPast(QStringLiteral("*/"));
            } else if (here == u'#' && m_lineStart) {
                readDirective(includes);
            } else {
                m_lineStart = false;
                readToken(here);
            }
        }
        return m_tokens;
    }

private:
    bool ahead(const QString& text) const { return QStringView(m_source).mid(m_at).startsWith(text); }

    void skipTo(const QString& end)
    {
        const qsizetype found = m_source.indexOf(end, m_at);
        m_at = found < 0 ? m_source.size() : found;
    }

    void skipPast(const QString& end)
    {
        const qsizetype found = m_source.indexOf(end, m_at + 2);
        const qsizetype next = found < 0 ? m_source.size() : found + end.size();
        m_line += int(QStringView(m_source).mid(m_at, next - m_at).count(u'\n'));
        m_at = next;
    }

    // A preprocessor line, with its continuations; a quoted include is kept.
    void readDirective(QStringList& includes)
    {
        qsizetype end = m_at;
        while (true) {
            end = m_source.indexOf(u'\n', end);
            if (end < 0 || m_source.at(end - 1) != u'\\')
                break;
            ++end;
        }
        if (end < 0)
            end = m_source.size();
        static const QRegularExpression include(QStringLiteral("^#\\s*include\\s*\"([^\"]+)\""));
        const QString directive = m_source.mid(m_at, end - m_at);
        if (const QRegularExpressionMatch match = include.match(directive); match.hasMatch())
            includes.append(match.captured(1));
        m_line += int(directive.count(u'\n'));
        m_at = end;
    }

    void readToken(QChar here)
    {
        if (const qsizetype quote = quoteAfterPrefix(); quote >= 0)
            return readText(quote);
        if (startsWord(here))
            return readWord();
        if (here.isDigit())
            return readNumber();
        if (here == u'\'')
            return readCharacter();
        for (const char* mark : {"::", "->", "==", "!=", "<=", ">=", "&&", "||", "<<", "+=", "-=", "|="}) {
            if (ahead(QLatin1String(mark))) {
                add(Kind::mark, QLatin1String(mark));
                m_at += 2;
                return;
            }
        }
        add(Kind::mark, QString(here));
        ++m_at;
    }

    // Where the quote of a string literal is, past its encoding prefix and
    // raw mark (u8R"), or -1 when none starts here.
    qsizetype quoteAfterPrefix() const
    {
        qsizetype at = m_at;
        for (const char* prefix : {"u8", "u", "U", "L"}) {
            if (ahead(QLatin1String(prefix))) {
                at += qsizetype(qstrlen(prefix));
                break;
            }
        }
        if (at < m_source.size() && m_source.at(at) == u'R')
            ++at;
        if (at >= m_source.size() || m_source.at(at) != u'"')
            return -1;
        return at;
    }

    void readText(qsizetype quote)
    {
        const bool raw = quote > m_at && m_source.at(quote - 1) == u'R';
        QString text;
        if (raw) {
            const qsizetype open = m_source.indexOf(u'(', quote);
            const QString close = u')' + m_source.mid(quote + 1, open - quote - 1) + u'"';
            const qsizetype end = m_source.indexOf(close, open);
            const qsizetype stop = end < 0 ? m_source.size() : end;
            text = m_source.mid(open + 1, stop - open - 1);
            m_line += int(text.count(u'\n'));
            m_at = std::min(m_source.size(), stop + close.size());
        } else {
            qsizetype at = quote + 1;
            while (at < m_source.size() && m_source.at(at) != u'"' && m_source.at(at) != u'\n') {
                if (m_source.at(at) == u'\\' && at + 1 < m_source.size())
                    ++at;
                text += m_source.at(at++);
            }
            m_at = at + 1;
        }
        // "a" "b" is one literal.
        if (!m_tokens.isEmpty() && m_tokens.last().kind == Kind::text)
            m_tokens.last().text += text;
        else
            add(Kind::text, text);
    }

    void readWord()
    {
        const qsizetype start = m_at;
        while (m_at < m_source.size() && inWord(m_source.at(m_at)))
            ++m_at;
        add(Kind::word, m_source.mid(start, m_at - start));
    }

    void readNumber()
    {
        const qsizetype start = m_at;
        while (m_at < m_source.size() && (inWord(m_source.at(m_at)) || m_source.at(m_at) == u'.'
                                          || m_source.at(m_at) == u'\''))
            ++m_at;
        add(Kind::number, m_source.mid(start, m_at - start));
    }

    void readCharacter()
    {
        const qsizetype start = m_at++;
        while (m_at < m_source.size() && m_source.at(m_at) != u'\'' && m_source.at(m_at) != u'\n')
            m_at += m_source.at(m_at) == u'\\' ? 2 : 1;
        ++m_at;
        add(Kind::character, m_source.mid(start, m_at - start));
    }

    void add(Kind kind, const QString& text) { m_tokens.append({kind, text, m_line}); }

    const QString& m_source;
    qsizetype m_at = 0;
    int m_line = 1;
    bool m_lineStart = true;
    QList<Token> m_tokens;
};

bool opens(const Token& token)
{
    return token.kind == Kind::mark && (token.text == u"(" || token.text == u"[" || token.text == u"{");
}

bool closes(const Token& token)
{
    return token.kind == Kind::mark && (token.text == u")" || token.text == u"]" || token.text == u"}");
}

} // namespace

SourceTokens::SourceTokens(const QString& source)
{
    m_tokens = TokenReader(source).read(m_includes);
    m_partners.resize(m_tokens.size());
    QList<qsizetype> open;
    for (qsizetype index = 0; index < m_tokens.size(); ++index) {
        m_partners[index] = index;
        if (opens(m_tokens.at(index))) {
            open.append(index);
        } else if (closes(m_tokens.at(index)) && !open.isEmpty()) {
            m_partners[index] = open.last();
            m_partners[open.takeLast()] = index;
        }
    }
    // An unclosed bracket reaches the end.
    for (const qsizetype index : open)
        m_partners[index] = m_tokens.size() - 1;
}

bool SourceTokens::is(qsizetype index, const char* text) const
{
    return index >= 0 && index < m_tokens.size() && m_tokens.at(index).kind != Kind::text
        && m_tokens.at(index).text == QLatin1String(text);
}

bool SourceTokens::isWord(qsizetype index) const
{
    return index >= 0 && index < m_tokens.size() && m_tokens.at(index).kind == Kind::word;
}

qsizetype SourceTokens::partner(qsizetype index) const
{
    return index >= 0 && index < m_partners.size() ? m_partners.at(index) : index;
}

QList<SourceTokens::Span> SourceTokens::parts(qsizetype open) const
{
    QList<Span> found;
    const qsizetype close = partner(open);
    if (close <= open + 1)
        return found;
    qsizetype start = open + 1;
    for (qsizetype index = open + 1; index < close; ++index) {
        if (opens(m_tokens.at(index)))
            index = partner(index);
        else if (is(index, ",")) {
            found.append({start, index});
            start = index + 1;
        }
    }
    found.append({start, close});
    return found;
}

} // namespace Architecture
