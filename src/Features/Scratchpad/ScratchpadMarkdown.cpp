#include "Features/Scratchpad/ScratchpadMarkdown.h"

#include <QStringView>

#include <optional>

namespace Features::Scratchpad {

namespace {

QString escapedForHtml(QStringView text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'&':
            escaped += QStringLiteral("&amp;");
            break;
        case u'<':
            escaped += QStringLiteral("&lt;");
            break;
        case u'>':
            escaped += QStringLiteral("&gt;");
            break;
        case u'"':
            escaped += QStringLiteral("&quot;");
            break;
        case u'\r':
            break;
        case 0x2028:
        case 0x2029:
        case 0x0085:
        case u'\v':
        case u'\f':
            escaped += u'\n';
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

bool isAsciiPunctuation(QChar c)
{
    return c.unicode() < 128 && (c.isPunct() || c.isSymbol());
}

qsizetype runLength(QStringView text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && text[end] == text[at])
        ++end;
    return end - at;
}

// Where the code span opened at `at` ends (past its closing run), if it does.
std::optional<qsizetype> codeSpanEnd(QStringView text, qsizetype at)
{
    const qsizetype ticks = runLength(text, at);
    for (qsizetype scan = at + ticks; scan < text.size();) {
        if (text[scan] != u'`') {
            ++scan;
            continue;
        }
        const qsizetype closing = runLength(text, scan);
        if (closing == ticks)
            return scan + closing;
        scan += closing;
    }
    return std::nullopt;
}

// Steps over what the searches must not look into: an escaped character or
// a whole code span.
qsizetype skipLiteral(QStringView text, qsizetype at)
{
    if (text[at] == u'\\' && at + 1 < text.size())
        return at + 2;
    if (text[at] == u'`') {
        if (const std::optional<qsizetype> end = codeSpanEnd(text, at))
            return *end;
        return at + runLength(text, at);
    }
    return at + 1;
}

bool isWordCharacter(QChar c)
{
    return c.isLetterOrNumber();
}

// The run of `count` marks at `at` may open: something that is not white
// space follows it, and an underscore is not inside a word.
bool mayOpen(QStringView text, qsizetype at, qsizetype count)
{
    const qsizetype after = at + count;
    if (after >= text.size() || text[after].isSpace())
        return false;
    return text[at] != u'_' || at == 0 || !isWordCharacter(text[at - 1]);
}

bool mayClose(QStringView text, qsizetype at, qsizetype count)
{
    if (at == 0 || text[at - 1].isSpace())
        return false;
    const qsizetype after = at + count;
    return text[at] != u'_' || after >= text.size() || !isWordCharacter(text[after]);
}

std::optional<qsizetype> closingEmphasis(QStringView text, qsizetype from, QChar mark, qsizetype count)
{
    for (qsizetype scan = from; scan < text.size();) {
        if (text[scan] != mark) {
            scan = skipLiteral(text, scan);
            continue;
        }
        const qsizetype run = runLength(text, scan);
        if (run == count && mayClose(text, scan, count))
            return scan;
        scan += run;
    }
    return std::nullopt;
}

qsizetype matchingBracket(QStringView text, qsizetype open, QChar opening, QChar closing)
{
    int depth = 0;
    for (qsizetype scan = open; scan < text.size();) {
        if (text[scan] == opening)
            ++depth;
        else if (text[scan] == closing && --depth == 0)
            return scan;
        scan = text[scan] == u'\\' || text[scan] == u'`' ? skipLiteral(text, scan) : scan + 1;
    }
    return -1;
}

struct MarkdownLink {
    QStringView label;
    QString destination;
    qsizetype end;
};

// "[label](destination)" or "[label](destination "title")" at `at`.
std::optional<MarkdownLink> linkAt(QStringView text, qsizetype at)
{
    const qsizetype labelEnd = matchingBracket(text, at, u'[', u']');
    if (labelEnd < 0 || labelEnd + 1 >= text.size() || text[labelEnd + 1] != u'(')
        return std::nullopt;
    const qsizetype targetEnd = matchingBracket(text, labelEnd + 1, u'(', u')');
    if (targetEnd < 0)
        return std::nullopt;
    const QStringView target = text.sliced(labelEnd + 2, targetEnd - labelEnd - 2).trimmed();
    qsizetype space = 0;
    while (space < target.size() && !target[space].isSpace())
        ++space;
    const QStringView title = target.sliced(space).trimmed();
    if (!title.isEmpty() && !(title.size() >= 2 && title.front() == u'"' && title.back() == u'"'))
        return std::nullopt;
    return MarkdownLink{text.sliced(at + 1, labelEnd - at - 1), target.first(space).toString(), targetEnd + 1};
}

QString emphasised(const QString& inner, qsizetype count)
{
    switch (count) {
    case 1:
        return QStringLiteral("<em>") + inner + QStringLiteral("</em>");
    case 2:
        return QStringLiteral("<strong>") + inner + QStringLiteral("</strong>");
    default:
        return QStringLiteral("<strong><em>") + inner + QStringLiteral("</em></strong>");
    }
}

QString codeSpan(QStringView content)
{
    // One space on each side pads a span that starts or ends with a backtick.
    if (content.size() >= 2 && content.front() == u' ' && content.back() == u' ' && !content.trimmed().isEmpty())
        content = content.sliced(1, content.size() - 2);
    return QStringLiteral("<code>") + escapedForHtml(content) + QStringLiteral("</code>");
}

QString inlineHtml(QStringView text, bool insideLink)
{
    QString html;
    qsizetype plainFrom = 0;
    qsizetype at = 0;
    const auto takePlain = [&](qsizetype upTo) {
        html += escapedForHtml(text.sliced(plainFrom, upTo - plainFrom));
    };
    while (at < text.size()) {
        const QChar c = text[at];
        if (c == u'\\' && at + 1 < text.size() && isAsciiPunctuation(text[at + 1])) {
            takePlain(at);
            html += escapedForHtml(text.sliced(at + 1, 1));
            at += 2;
            plainFrom = at;
            continue;
        }
        if (c == u'`') {
            const qsizetype ticks = runLength(text, at);
            if (const std::optional<qsizetype> end = codeSpanEnd(text, at)) {
                takePlain(at);
                html += codeSpan(text.sliced(at + ticks, *end - ticks - at - ticks));
                at = *end;
                plainFrom = at;
            } else {
                at += ticks;
            }
            continue;
        }
        if (c == u'*' || c == u'_') {
            const qsizetype count = runLength(text, at);
            if (count <= 3 && mayOpen(text, at, count)) {
                if (const std::optional<qsizetype> close = closingEmphasis(text, at + count, c, count)) {
                    takePlain(at);
                    html += emphasised(inlineHtml(text.sliced(at + count, *close - at - count), insideLink), count);
                    at = *close + count;
                    plainFrom = at;
                    continue;
                }
            }
            at += count;
            continue;
        }
        if (c == u'[' && !insideLink) {
            if (const std::optional<MarkdownLink> link = linkAt(text, at)) {
                takePlain(at);
                const QString label = inlineHtml(link->label, true);
                const QUrl url(link->destination, QUrl::StrictMode);
                if (ScratchpadMarkdown::opens(url))
                    html += QStringLiteral("<a href=\"") + escapedForHtml(url.toString(QUrl::FullyEncoded))
                        + QStringLiteral("\">") + label + QStringLiteral("</a>");
                else
                    html += label;
                at = link->end;
                plainFrom = at;
                continue;
            }
        }
        ++at;
    }
    takePlain(text.size());
    return html;
}

} // namespace

QString ScratchpadMarkdown::html(const QString& text)
{
    return QStringLiteral("<div style=\"white-space: pre-wrap\">") + inlineHtml(text, false) + QStringLiteral("</div>");
}

bool ScratchpadMarkdown::opens(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

} // namespace Features::Scratchpad
