#include "Features/Clipboard/HtmlPlainText.h"

#include <QSet>
#include <QTextDocumentFragment>

namespace Features::Clipboard {

namespace {

// Elements that never hold others, so never deepen the nesting.
bool isVoidElement(const QString& name)
{
    static const QSet<QString> names{"area", "base", "br", "col", "embed", "hr", "img", "input",
                                     "link", "meta", "param", "source", "track", "wbr"};
    return names.contains(name);
}

// Elements whose end starts a new line of text.
bool endsALine(const QString& name)
{
    static const QSet<QString> names{"address", "article", "aside", "blockquote", "br", "dd", "div", "dl", "dt",
                                     "footer", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hr", "li",
                                     "main", "nav", "ol", "p", "pre", "section", "table", "tr", "ul"};
    return names.contains(name);
}

struct HtmlTag {
    QString name; // lower case
    bool closing = false;
    bool selfClosing = false;
    qsizetype end = 0; // just past '>', or the text's end
};

// The tag starting at `at`, which holds '<'.
HtmlTag htmlTagAt(const QString& html, qsizetype at)
{
    HtmlTag tag;
    qsizetype cursor = at + 1;
    if (cursor < html.size() && html.at(cursor) == u'/') {
        tag.closing = true;
        ++cursor;
    }
    const qsizetype nameStart = cursor;
    while (cursor < html.size() && (html.at(cursor).isLetterOrNumber() || html.at(cursor) == u'-'))
        ++cursor;
    tag.name = html.sliced(nameStart, cursor - nameStart).toLower();
    const qsizetype close = html.indexOf(u'>', cursor);
    tag.end = close < 0 ? html.size() : close + 1;
    tag.selfClosing = close > 0 && html.at(close - 1) == u'/';
    return tag;
}

QString decodedEntity(QStringView entity)
{
    static const QHash<QString, QString> named{{"amp", "&"}, {"lt", "<"},  {"gt", ">"},
                                               {"quot", "\""}, {"apos", "'"}, {"nbsp", QString(QChar(0xa0))}};
    if (entity.startsWith(u'#')) {
        bool ok = false;
        const uint code = entity.size() > 1 && (entity.at(1) == u'x' || entity.at(1) == u'X')
                              ? entity.sliced(2).toUInt(&ok, 16)
                              : entity.sliced(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10ffff && (code < 0xd800 || code > 0xdfff)) {
            const char32_t character = code;
            return QString::fromUcs4(&character, 1);
        }
        return {};
    }
    return named.value(entity.toString());
}

void appendCollapsing(QString& out, QChar c)
{
    if (c.isSpace() && c != QChar(0xa0)) {
        if (!out.isEmpty() && !out.back().isSpace())
            out.append(u' ');
        return;
    }
    out.append(c);
}

void appendLineBreak(QString& out)
{
    while (!out.isEmpty() && out.back() == u' ')
        out.chop(1);
    if (!out.isEmpty() && !out.endsWith(QLatin1String("\n\n")))
        out.append(u'\n');
}

} // namespace

QString HtmlPlainText::of(const QByteArray& html)
{
    const QString text = QString::fromUtf8(html);
    if (html.size() > largestImported || nestingDepth(text, deepestImported) > deepestImported)
        return stripped(text);
    return QTextDocumentFragment::fromHtml(text).toPlainText().trimmed();
}

int HtmlPlainText::nestingDepth(const QString& html, int limit)
{
    int depth = 0;
    int deepest = 0;
    for (qsizetype at = html.indexOf(u'<'); at >= 0 && at < html.size(); at = html.indexOf(u'<', at)) {
        const HtmlTag tag = htmlTagAt(html, at);
        at = tag.end;
        if (tag.name.isEmpty() || tag.selfClosing || isVoidElement(tag.name))
            continue;
        depth = tag.closing ? std::max(0, depth - 1) : depth + 1;
        deepest = std::max(deepest, depth);
        if (deepest > limit)
            break;
    }
    return deepest;
}

QString HtmlPlainText::stripped(const QString& html)
{
    QString out;
    out.reserve(html.size() / 2);
    qsizetype at = 0;
    while (at < html.size()) {
        const QChar c = html.at(at);
        if (c == u'<') {
            const HtmlTag tag = htmlTagAt(html, at);
            at = tag.end;
            if (tag.name.isEmpty())
                continue; // a comment or declaration
            if (!tag.closing && (tag.name == u"script" || tag.name == u"style")) {
                const qsizetype end = html.indexOf(QLatin1String("</") + tag.name, at, Qt::CaseInsensitive);
                at = end < 0 ? html.size() : htmlTagAt(html, end).end;
                continue;
            }
            if (endsALine(tag.name) && (tag.closing || tag.name == u"br" || tag.name == u"hr"))
                appendLineBreak(out);
            continue;
        }
        if (c == u'&') {
            const qsizetype semicolon = html.indexOf(u';', at + 1);
            if (semicolon > at + 1 && semicolon - at <= 10) {
                const QString decoded = decodedEntity(QStringView(html).sliced(at + 1, semicolon - at - 1));
                if (!decoded.isEmpty()) {
                    out.append(decoded);
                    at = semicolon + 1;
                    continue;
                }
            }
        }
        appendCollapsing(out, c);
        ++at;
    }
    return out.trimmed();
}

} // namespace Features::Clipboard
