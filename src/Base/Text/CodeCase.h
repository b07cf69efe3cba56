#pragma once

#include "Base/Text/Utf16Writer.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <mutex>
#include <optional>

namespace Base {

// Text rewritten as an identifier in one of six styles. Pure: the result
// depends only on the text and the style. Meant for short texts.
class CodeCase {
public:
    enum class Style { camel, pascal, snake, kebab, constant, slug };

    constexpr CodeCase(Style style) : m_style(style) {}

    // Exactly the six raw values, letter case included.
    static std::optional<CodeCase> fromRawValue(const QString& rawValue);
    static const QList<CodeCase>& allCases();

    Style style() const { return m_style; }
    QString rawValue() const;

    // Empty when the text holds no letter or digit.
    QString convert(const QString& text) const;

    // The words every style but the slug is built from: separators split,
    // case changes split, runs of capitals stay together as acronyms.
    static QStringList words(const QString& text);
    // Transliterated to lower-case ASCII, runs of letters and digits joined by "-".
    static QString slug(const QString& text);

    bool operator==(const CodeCase&) const = default;

    // While one lives on this thread, converting this very text (the same
    // shared string) splits it into words once for every style, writing
    // snake, constant and Pascal case in the same pass, and kebab and camel
    // case are made from snake and Pascal case. Work handed to
    // other threads shares them through a `Here` on each; the first thread
    // that needs one makes it, and any other waits for it.
    class SplitOnce {
    public:
        explicit SplitOnce(const QString& text);
        ~SplitOnce();
        SplitOnce(const SplitOnce&) = delete;
        SplitOnce& operator=(const SplitOnce&) = delete;

        // Splits now, unless a thread has already, so that work started
        // side by side finds the words ready.
        void split() const;
        // The same work in `parts` stretches of the text, one for each of as
        // many threads; whatever needs the words waits for them all.
        static constexpr int parts = 2;
        void splitPart(int part) const;

        class Here {
        public:
            explicit Here(const SplitOnce& split);
            ~Here();
            Here(const Here&) = delete;
            Here& operator=(const Here&) = delete;

        private:
            const SplitOnce* m_outer;
        };

    private:
        friend class CodeCase;
        // A stretch's words written in three styles, and its first word.
        struct Part {
            std::once_flag done;
            Utf16Writer snake;
            Utf16Writer constant;
            Utf16Writer pascal;
            std::optional<QString> firstWord;
        };
        QString m_text;
        qsizetype m_cut; // where the second stretch starts
        mutable std::array<Part, parts> m_parts;
        mutable std::once_flag m_split;
        // The whole text's, once every stretch is split.
        mutable QString m_snake;
        mutable QString m_constant;
        mutable QString m_pascal;
        mutable std::optional<QString> m_firstWord;
        const SplitOnce* m_outer;
    };

private:
    static const SplitOnce* splitOf(const QString& text);
    QString convertSplit(const SplitOnce& split) const;
    static void splitInto(const SplitOnce& split);

    Style m_style;
};

} // namespace Base
