#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace Architecture {

// A C++ source read as tokens, enough to follow what is passed where:
// comments and preprocessor lines dropped (the quoted includes kept), string
// literals as their text (escapes read, neighbours joined, raw strings too),
// and each bracket paired with its partner.
class SourceTokens {
public:
    enum class Kind { word, text, number, character, mark };

    struct Token {
        Kind kind;
        QString text;
        int line = 0;
    };

    // One stretch of tokens, from `begin` up to and not including `end`.
    struct Span {
        qsizetype begin = 0;
        qsizetype end = 0;
        bool isEmpty() const { return begin >= end; }
    };

    explicit SourceTokens(const QString& source = QString());

    qsizetype size() const { return m_tokens.size(); }
    const Token& at(qsizetype index) const { return m_tokens.at(index); }
    // Whether the token at `index` is this word or this mark; false past the ends.
    bool is(qsizetype index, const char* text) const;
    bool isWord(qsizetype index) const;
    // The partner of the bracket at `index`; `index` itself for any other token.
    qsizetype partner(qsizetype index) const;
    // The comma-separated parts between a bracket and its partner.
    QList<Span> parts(qsizetype open) const;
    // The paths the source includes with quotes.
    const QStringList& includes() const { return m_includes; }

private:
    QList<Token> m_tokens;
    QList<qsizetype> m_partners;
    QStringList m_includes;
};

} // namespace Architecture
