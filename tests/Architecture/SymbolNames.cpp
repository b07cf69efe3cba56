#include "Architecture/SymbolNames.h"

#include "Architecture/SourceTokens.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <optional>

namespace Architecture {

namespace {

using Kind = SourceTokens::Kind;
using Span = SourceTokens::Span;

// symbol, m_symbol, setSymbol, soundSymbol, symbolName; not Symbols,
// symbolic or symbolSize.
bool isSymbolWord(const QString& word)
{
    static const QRegularExpression pattern(QStringLiteral("^(m_)?([a-z][A-Za-z0-9]*)?[sS]ymbol(Name)?$"));
    return pattern.match(word).hasMatch() && !word.startsWith(u'S');
}

bool isSymbolShaped(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z0-9]+(\\.[a-z0-9]+)*$"));
    return pattern.match(text).hasMatch() && text.contains(QRegularExpression(QStringLiteral("[a-z]")));
}

const QSet<QString>& symbolKeywords()
{
    static const QSet<QString> words{
        "return", "case",     "if",       "else",     "while",     "for",      "switch",   "new",
        "delete", "sizeof",   "decltype", "alignof",  "catch",     "throw",    "using",    "namespace",
        "struct", "class",    "enum",     "operator", "template",  "typename", "public",   "private",
        "protected", "friend", "static",  "typedef",  "co_return", "static_assert", "Q_ASSERT", "emit",
        "true",   "false",    "nullptr",  "this",     "default",   "break",    "continue", "do"};
    return words;
}

// What a string literal may be wrapped in and still count as itself.
const QSet<QString>& literalWrappers()
{
    static const QSet<QString> words{"QStringLiteral", "QLatin1String", "QLatin1StringView", "QString",
                                     "QStringView",    "fromLatin1",    "fromUtf8",          "QByteArrayLiteral"};
    return words;
}

const QSet<QString>& listTypes()
{
    static const QSet<QString> words{"QList", "QVector", "vector", "array", "initializer_list", "span",
                                     "QVarLengthArray"};
    return words;
}

bool isTextType(const QStringList& words)
{
    for (const QString& word : words)
        if (word == u"QString" || word == u"char" || word == u"QLatin1String" || word == u"QStringView"
            || word == u"QLatin1StringView" || word == u"QByteArray" || word == u"auto")
            return true;
    return false;
}

// A struct made by name in brace lists: `list` says its elements are.
struct SymbolStructUse {
    QString name;
    bool list = false;
};

struct SymbolStructShape {
    QString file;
    int members = 0;
    QList<int> symbolAt;
};

struct SymbolParameter {
    QString name;
    QStringList typeWords;
    bool hasDefault = false;
};

struct SymbolCallable {
    QString file;
    int parameters = 0;
    int required = 0;
    QList<int> symbolAt;
    QList<std::pair<int, SymbolStructUse>> structAt;
};

struct SymbolBody {
    qsizetype open = 0;
    qsizetype close = 0;
    bool symbolNamed = false;
    std::optional<SymbolStructUse> gives;
};

struct SymbolSource {
    SourceTokens tokens;
    QSet<QString> visible; // itself and all it includes, through includes
    QList<SymbolBody> bodies;
};

// The parameters of a declaration's parenthesis, or nothing when it is a
// call's: every part a type and a name, maybe a default.
std::optional<QList<SymbolParameter>> parametersAt(const SourceTokens& tokens, qsizetype open)
{
    const qsizetype close = tokens.partner(open);
    QList<SymbolParameter> parameters;
    if (close == open + 1)
        return parameters;
    // Split at commas outside brackets and angle brackets.
    QList<Span> parts;
    qsizetype start = open + 1;
    int angles = 0;
    for (qsizetype at = open + 1; at < close; ++at) {
        if (tokens.is(at, "(") || tokens.is(at, "[") || tokens.is(at, "{"))
            at = tokens.partner(at);
        else if (tokens.is(at, "<"))
            ++angles;
        else if (tokens.is(at, ">"))
            --angles;
        else if (tokens.is(at, ",") && angles == 0) {
            parts.append({start, at});
            start = at + 1;
        }
    }
    parts.append({start, close});
    for (const Span& part : parts) {
        qsizetype end = part.begin;
        while (end < part.end && !tokens.is(end, "="))
            ++end;
        if (parts.size() == 1 && end == part.begin + 1 && tokens.is(part.begin, "void"))
            return parameters;
        if (end - part.begin < 2 || !tokens.isWord(end - 1) || symbolKeywords().contains(tokens.at(end - 1).text))
            return std::nullopt;
        SymbolParameter parameter{tokens.at(end - 1).text, {}, end < part.end};
        for (qsizetype at = part.begin; at < end - 1; ++at) {
            const SourceTokens::Token& token = tokens.at(at);
            const bool fits = token.kind == Kind::word
                || (token.kind == Kind::mark
                    && QStringList{"&", "*", "&&", "<", ">", "::", ","}.contains(token.text));
            if (!fits)
                return std::nullopt;
            if (token.kind == Kind::word)
                parameter.typeWords.append(token.text);
        }
        const SourceTokens::Token& before = tokens.at(end - 2);
        if (before.kind != Kind::word && !QStringList{"&", "*", "&&", ">"}.contains(before.text))
            return std::nullopt;
        parameters.append(parameter);
    }
    return parameters;
}

// The struct among `known` that words name, and whether as a list of them.
std::optional<SymbolStructUse> structNamed(const QStringList& words, const QHash<QString, QList<SymbolStructShape>>& known)
{
    bool list = false;
    for (const QString& word : words) {
        list = list || listTypes().contains(word);
        if (known.contains(word))
            return SymbolStructUse{word, list};
    }
    return std::nullopt;
}

// Reads what the sources declare, then where they pass symbols.
class SymbolScanner {
public:
    explicit SymbolScanner(const QMap<QString, QString>& sources)
    {
        for (auto source = sources.cbegin(); source != sources.cend(); ++source)
            m_sources.insert(source.key(), SymbolSource{SourceTokens(source.value()), {}, {}});
        for (auto source = m_sources.begin(); source != m_sources.end(); ++source)
            source->visible = reachable(source.key());
        for (auto source = m_sources.cbegin(); source != m_sources.cend(); ++source)
            readStructs(source.key(), source->tokens);
        for (auto source = m_sources.begin(); source != m_sources.end(); ++source)
            readCallables(source.key(), *source);
    }

    SymbolNames::Found scan()
    {
        for (auto source = m_sources.cbegin(); source != m_sources.cend(); ++source) {
            m_path = source.key();
            m_source = &*source;
            readUses();
        }
        return m_found;
    }

private:
    QSet<QString> reachable(const QString& path) const
    {
        QSet<QString> seen;
        QStringList next{path};
        if (path.endsWith(QLatin1String(".cpp")))
            next.append(path.chopped(4) + QStringLiteral(".h"));
        while (!next.isEmpty()) {
            const QString here = next.takeLast();
            const auto found = m_sources.constFind(here);
            if (found == m_sources.cend() || seen.contains(here))
                continue;
            seen.insert(here);
            next.append(found->tokens.includes());
        }
        return seen;
    }

    const SourceTokens& tokens() const { return m_source->tokens; }

    // ---- struct shapes

    void readStructs(const QString& path, const SourceTokens& tokens)
    {
        for (qsizetype at = 0; at + 1 < tokens.size(); ++at) {
            if (!(tokens.is(at, "struct") || tokens.is(at, "class")) || !tokens.isWord(at + 1) || tokens.is(at - 1, "enum"))
                continue;
            qsizetype open = at + 2;
            while (open < tokens.size() && !tokens.is(open, "{") && !tokens.is(open, ";") && !tokens.is(open, "(")
                   && !tokens.is(open, ")"))
                ++open;
            if (!tokens.is(open, "{"))
                continue;
            const SymbolStructShape shape = shapeOf(path, tokens, open);
            if (!shape.symbolAt.isEmpty())
                m_structs[tokens.at(at + 1).text].append(shape);
        }
    }

    static SymbolStructShape shapeOf(const QString& path, const SourceTokens& tokens, qsizetype open)
    {
        SymbolStructShape shape{path, 0, {}};
        const qsizetype close = tokens.partner(open);
        qsizetype start = open + 1;
        bool call = false; // the statement holds a parenthesis: a function
        for (qsizetype at = open + 1; at < close; ++at) {
            if (tokens.is(at, "(")) {
                call = call || !insideAngles(tokens, start, at);
                at = tokens.partner(at);
            } else if (tokens.is(at, "{") || tokens.is(at, "[")) {
                const bool body = tokens.is(at, "{") && call;
                at = tokens.partner(at);
                if (body && !tokens.is(at + 1, ";")) {
                    start = at + 1;
                    call = false;
                }
            } else if (tokens.is(at, ":") && at > start && QStringList{"public", "private", "protected", "signals", "slots", "Q_SLOTS", "Q_SIGNALS"}.contains(tokens.at(at - 1).text)) {
                start = at + 1;
            } else if (tokens.is(at, ";")) {
                if (!call)
                    addMembers(tokens, {start, at}, shape);
                start = at + 1;
                call = false;
            }
        }
        return shape;
    }

    static bool insideAngles(const SourceTokens& tokens, qsizetype from, qsizetype to)
    {
        int angles = 0;
        for (qsizetype at = from; at < to; ++at) {
            angles += tokens.is(at, "<") ? 1 : tokens.is(at, ">") ? -1 : 0;
            if (tokens.is(at, "=") && angles == 0)
                return true; // an initialiser's call, not a function
        }
        return angles > 0;
    }

    static void addMembers(const SourceTokens& tokens, Span statement, SymbolStructShape& shape)
    {
        static const QSet<QString> notMembers{"using", "friend", "static", "typedef", "enum", "struct", "class",
                                              "template", "operator", "Q_OBJECT", "Q_GADGET", "Q_PROPERTY", "Q_ENUM"};
        QList<QStringList> declarators{QStringList()};
        int angles = 0;
        for (qsizetype at = statement.begin; at < statement.end; ++at) {
            if (tokens.isWord(at) && notMembers.contains(tokens.at(at).text))
                return;
            if (tokens.is(at, "=")) {
                while (at + 1 < statement.end && !(tokens.is(at + 1, ",") && angles == 0))
                    at = tokens.partner(at + 1);
                continue;
            }
            if (tokens.is(at, "(") || tokens.is(at, "{") || tokens.is(at, "["))
                at = tokens.partner(at);
            else if (tokens.is(at, "<"))
                ++angles;
            else if (tokens.is(at, ">"))
                --angles;
            else if (tokens.is(at, ",") && angles == 0)
                declarators.append(QStringList());
            else if (tokens.isWord(at))
                declarators.last().append(tokens.at(at).text);
        }
        if (declarators.first().size() < 2)
            return;
        const QStringList type = declarators.first().mid(0, declarators.first().size() - 1);
        for (const QStringList& declarator : declarators) {
            if (declarator.isEmpty())
                continue;
            if (isSymbolWord(declarator.last()) && isTextType(type))
                shape.symbolAt.append(shape.members);
            ++shape.members;
        }
    }

    // ---- functions, constructors, lambdas and their bodies

    void readCallables(const QString& path, SymbolSource& source)
    {
        const SourceTokens& tokens = source.tokens;
        for (qsizetype at = 1; at < tokens.size(); ++at) {
            if (!tokens.is(at, "("))
                continue;
            const std::optional<QString> name = declaredName(tokens, at);
            if (!name)
                continue;
            const std::optional<QList<SymbolParameter>> parameters = parametersAt(tokens, at);
            if (!parameters)
                continue;
            addCallable(path, *name, *parameters);
            if (const std::optional<qsizetype> body = bodyAfter(tokens, tokens.partner(at)))
                source.bodies.append({*body, tokens.partner(*body), isSymbolWord(*name), givenStruct(tokens, at)});
        }
    }

    // The name a parenthesis declares: a function's or constructor's, a
    // lambda's (`name = [..](`) or a std::function's (`function<R(..)> name`).
    static std::optional<QString> declaredName(const SourceTokens& tokens, qsizetype open)
    {
        if (tokens.is(open - 1, "]")) {
            const qsizetype square = tokens.partner(open - 1);
            if (tokens.is(square - 1, "=") && tokens.isWord(square - 2))
                return tokens.at(square - 2).text;
            return std::nullopt;
        }
        if (!tokens.isWord(open - 1) || symbolKeywords().contains(tokens.at(open - 1).text))
            return std::nullopt;
        if (tokens.is(open - 2, "<") && tokens.is(open - 3, "function")) {
            qsizetype after = tokens.partner(open) + 1;
            while (after < tokens.size() && !tokens.is(after, ">") && !tokens.is(after, ";"))
                ++after;
            return tokens.isWord(after + 1) ? std::optional(tokens.at(after + 1).text) : std::nullopt;
        }
        return tokens.at(open - 1).text;
    }

    void addCallable(const QString& path, const QString& name, const QList<SymbolParameter>& parameters)
    {
        SymbolCallable callable{path, int(parameters.size()), 0, {}, {}};
        for (int index = 0; index < parameters.size(); ++index) {
            const SymbolParameter& parameter = parameters.at(index);
            callable.required += parameter.hasDefault ? 0 : 1;
            if (isSymbolWord(parameter.name) && isTextType(parameter.typeWords))
                callable.symbolAt.append(index);
            if (const auto made = structNamed(parameter.typeWords, m_structs))
                callable.structAt.append({index, *made});
        }
        if (!callable.symbolAt.isEmpty() || !callable.structAt.isEmpty())
            m_callables[name].append(callable);
    }

    // Where a definition's body opens after its parameters, past qualifiers,
    // a trailing return type and a constructor's member initialisers.
    static std::optional<qsizetype> bodyAfter(const SourceTokens& tokens, qsizetype close)
    {
        qsizetype at = close + 1;
        while (tokens.is(at, "const") || tokens.is(at, "noexcept") || tokens.is(at, "override")
               || tokens.is(at, "final") || tokens.is(at, "mutable"))
            ++at;
        if (tokens.is(at, "->")) {
            while (at < tokens.size() && !tokens.is(at, "{") && !tokens.is(at, ";") && !tokens.is(at, ")")
                   && !tokens.is(at, ","))
                ++at;
        }
        if (tokens.is(at, ":") && !tokens.is(at, "::")) {
            ++at;
            while (tokens.isWord(at) || tokens.is(at, "::")) {
                while (tokens.isWord(at) || tokens.is(at, "::"))
                    ++at;
                if (!tokens.is(at, "(") && !tokens.is(at, "{"))
                    return std::nullopt;
                at = tokens.partner(at) + 1;
                if (tokens.is(at, ","))
                    ++at;
            }
        }
        return tokens.is(at, "{") ? std::optional(at) : std::nullopt;
    }

    // The struct a function gives, from the words before its name.
    std::optional<SymbolStructUse> givenStruct(const SourceTokens& tokens, qsizetype open) const
    {
        QStringList words;
        for (qsizetype at = open - 2; at >= 0; --at) {
            if (tokens.is(at, ";") || tokens.is(at, "{") || tokens.is(at, "}") || tokens.is(at, ")")
                || (tokens.is(at, ":") && !tokens.is(at, "::")))
                break;
            if (tokens.isWord(at))
                words.prepend(tokens.at(at).text);
        }
        return structNamed(words, m_structs);
    }

    // ---- uses

    template <typename Entry> QList<Entry> seen(const QHash<QString, QList<Entry>>& all, const QString& name) const
    {
        QList<Entry> found;
        for (const Entry& entry : all.value(name))
            if (m_source->visible.contains(entry.file))
                found.append(entry);
        return found;
    }

    void readUses()
    {
        for (qsizetype at = 0; at < tokens().size(); ++at) {
            readDrawing(at);
            readSymbolWord(at);
            readCall(at);
            readStructMade(at);
        }
        for (const SymbolBody& body : m_source->bodies)
            readBody(body);
    }

    // Symbols::icon(x), tinted(x, ...), themeName(x).
    void readDrawing(qsizetype at)
    {
        if (!tokens().is(at, "Symbols") || !tokens().is(at + 1, "::") || !tokens().is(at + 3, "(")
            || !QStringList{"icon", "tinted", "themeName"}.contains(tokens().at(at + 2).text))
            return;
        const QList<Span> arguments = tokens().parts(at + 3);
        if (arguments.isEmpty())
            return;
        if (!take(arguments.first()) && !hasSymbolWord(arguments.first()) && m_path != QLatin1String("UI/Kit/Symbols.cpp"))
            m_found.unnamedHandOvers.append(place(arguments.first()));
    }

    bool hasSymbolWord(Span span) const
    {
        for (qsizetype at = span.begin; at < span.end; ++at)
            if (tokens().isWord(at) && isSymbolWord(tokens().at(at).text))
                return true;
        return false;
    }

    // symbol = x, .symbol = x, symbol{x}, QString symbol(x), m_symbol(x).
    void readSymbolWord(qsizetype at)
    {
        if (!tokens().isWord(at) || !isSymbolWord(tokens().at(at).text))
            return;
        if (tokens().is(at + 1, "=")) {
            take(expressionFrom(at + 2));
        } else if (tokens().is(at + 1, "{")) {
            take({at + 2, tokens().partner(at + 1)});
        } else if (tokens().is(at + 1, "(") && seen(m_callables, tokens().at(at).text).isEmpty()) {
            const bool initialiser = tokens().is(at - 1, ":") || tokens().is(at - 1, ",")
                || ((tokens().isWord(at - 1) && !symbolKeywords().contains(tokens().at(at - 1).text))
                    || tokens().is(at - 1, "&") || tokens().is(at - 1, "*") || tokens().is(at - 1, ">"));
            const std::optional<QList<SymbolParameter>> declared = parametersAt(tokens(), at + 1);
            if (initialiser && !(declared && !declared->isEmpty()))
                take({at + 2, tokens().partner(at + 1)});
        }
    }

    // Up to the end of an assignment or initialiser: a semicolon, a comma or
    // a closing bracket outside brackets.
    Span expressionFrom(qsizetype begin) const
    {
        qsizetype end = begin;
        while (end < tokens().size()) {
            if (tokens().is(end, "(") || tokens().is(end, "[") || tokens().is(end, "{")) {
                end = tokens().partner(end) + 1;
                continue;
            }
            if (tokens().is(end, ";") || tokens().is(end, ",") || tokens().is(end, ")") || tokens().is(end, "]")
                || tokens().is(end, "}"))
                break;
            ++end;
        }
        return {begin, end};
    }

    // The callee a bracket's arguments go to: name(, new Name(, Name{,
    // make_unique<Name>(.
    std::optional<QString> calleeAt(qsizetype open) const
    {
        if (tokens().is(open, "(") && tokens().is(open - 1, ">") && tokens().isWord(open - 2) && tokens().is(open - 3, "<")
            && (tokens().is(open - 4, "make_unique") || tokens().is(open - 4, "make_shared")))
            return tokens().at(open - 2).text;
        if (!tokens().isWord(open - 1) || symbolKeywords().contains(tokens().at(open - 1).text))
            return std::nullopt;
        const QString& name = tokens().at(open - 1).text;
        if (tokens().is(open, "{") && !name.front().isUpper())
            return std::nullopt;
        return name;
    }

    void readCall(qsizetype open)
    {
        if (!tokens().is(open, "(") && !tokens().is(open, "{"))
            return;
        const std::optional<QString> callee = calleeAt(open);
        if (!callee)
            return;
        const QList<SymbolCallable> callables = seen(m_callables, *callee);
        if (callables.isEmpty())
            return;
        if (tokens().is(open, "(")) {
            const std::optional<QList<SymbolParameter>> declared = parametersAt(tokens(), open);
            if (declared && !declared->isEmpty())
                return;
        }
        const QList<Span> arguments = tokens().parts(open);
        for (const SymbolCallable& callable : callables) {
            if (arguments.size() < callable.required || arguments.size() > callable.parameters)
                continue;
            for (const int index : callable.symbolAt)
                if (index < arguments.size())
                    take(arguments.at(index));
            for (const auto& [index, made] : callable.structAt)
                if (index < arguments.size() && tokens().is(arguments.at(index).begin, "{"))
                    takeMade(arguments.at(index).begin, made);
        }
    }

    // Row{..}, Row row{..}, Row row = {..}, Row rows[] = {..}, QList<Row>{..}.
    void readStructMade(qsizetype at)
    {
        if (!tokens().isWord(at) || seen(m_structs, tokens().at(at).text).isEmpty() || tokens().is(at - 1, "struct")
            || tokens().is(at - 1, "class"))
            return;
        const QString name = tokens().at(at).text;
        bool list = false;
        qsizetype next = at + 1;
        if (tokens().is(at - 1, "<") && tokens().isWord(at - 2) && listTypes().contains(tokens().at(at - 2).text)) {
            while (next < tokens().size() && !tokens().is(next, ">") && !tokens().is(next, ";"))
                ++next;
            ++next;
            list = true;
        }
        if (tokens().isWord(next) && !tokens().is(next, "const")) {
            ++next;
            if (tokens().is(next, "[")) {
                next = tokens().partner(next) + 1;
                list = true;
            }
            if (tokens().is(next, "="))
                ++next;
        }
        if (tokens().is(next, "{"))
            takeMade(next, {name, list});
    }

    void takeMade(qsizetype open, const SymbolStructUse& made)
    {
        const QList<Span> parts = tokens().parts(open);
        if (made.list) {
            for (const Span& part : parts)
                if (tokens().is(part.begin, "{"))
                    takeMade(part.begin, {made.name, false});
            return;
        }
        for (const Span& part : parts)
            if (tokens().is(part.begin, "."))
                return; // named members: read as `.symbol = `
        for (const SymbolStructShape& shape : seen(m_structs, made.name)) {
            if (parts.size() > shape.members)
                continue;
            for (const int index : shape.symbolAt)
                if (index < parts.size())
                    take(parts.at(index));
        }
    }

    void readBody(const SymbolBody& body)
    {
        for (qsizetype at = body.open; at < body.close; ++at) {
            if (!tokens().is(at, "return"))
                continue;
            if (body.symbolNamed)
                take(expressionFrom(at + 1));
            if (body.gives && tokens().is(at + 1, "{"))
                takeMade(at + 1, *body.gives);
        }
    }

    // Counts the symbol-shaped literals of an expression; gives whether it
    // holds any literal.
    bool take(Span span)
    {
        QStringList texts;
        literalsOf(span, texts);
        for (const QString& text : std::as_const(texts))
            if (isSymbolShaped(text)) {
                QStringList& places = m_found.names[text];
                const QString where = place(span);
                if (!places.contains(where))
                    places.append(where);
            }
        return !texts.isEmpty();
    }

    void literalsOf(Span span, QStringList& texts) const
    {
        for (qsizetype at = span.begin; at < span.end; ++at) {
            const SourceTokens::Token& token = tokens().at(at);
            if (token.kind == Kind::text) {
                texts.append(token.text);
            } else if (tokens().is(at, "(")) {
                const bool plain = !tokens().isWord(at - 1) || literalWrappers().contains(tokens().at(at - 1).text);
                if (plain)
                    literalsOf({at + 1, tokens().partner(at)}, texts);
                at = tokens().partner(at);
            } else if (tokens().is(at, "{") || tokens().is(at, "[")) {
                at = tokens().partner(at);
            }
        }
    }

    QString place(Span span) const
    {
        const qsizetype at = std::min(span.begin, tokens().size() - 1);
        return m_path + u':' + QString::number(at >= 0 ? tokens().at(at).line : 0);
    }

    QHash<QString, SymbolSource> m_sources;
    QHash<QString, QList<SymbolStructShape>> m_structs;
    QHash<QString, QList<SymbolCallable>> m_callables;
    QString m_path;
    const SymbolSource* m_source = nullptr;
    SymbolNames::Found m_found;
};

} // namespace

SymbolNames::Found SymbolNames::inSources(const QMap<QString, QString>& sources)
{
    return SymbolScanner(sources).scan();
}

SymbolNames::Found SymbolNames::inFolder(const QString& folder)
{
    QMap<QString, QString> sources;
    QDirIterator files(folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sources.insert(QDir(folder).relativeFilePath(path), QString::fromUtf8(file.readAll()));
    }
    return inSources(sources);
}

} // namespace Architecture
