#include "Features/NetworkInspector/Replay/RequestDraft.h"

#include "Base/Text/WebLink.h"
#include "Features/NetworkInspector/Traffic/CapturedExchange.h"

#include <QStringDecoder>

#include <algorithm>

namespace Features::NetworkInspector {

namespace {

// Space, tab and the other space separators; line breaks are not among them.
bool isDraftWhite(QChar character)
{
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

QString trimmedDraftText(QStringView text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && isDraftWhite(text.at(start)))
        ++start;
    while (end > start && isDraftWhite(text.at(end - 1)))
        --end;
    return text.sliced(start, end - start).toString();
}

bool isLineBreak(QChar character)
{
    const char16_t code = character.unicode();
    return (code >= 0x0a && code <= 0x0d) || code == 0x85 || code == 0x2028 || code == 0x2029;
}

// Non-empty pieces between line breaks; a piece of white space alone is a line.
QList<QStringView> draftLines(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        if (at < text.size() && !isLineBreak(text.at(at)))
            continue;
        if (at > start)
            lines.append(text.sliced(start, at - start));
        start = at + 1;
    }
    return lines;
}

} // namespace

bool RequestDraft::isValidMethod(QStringView method)
{
    static const QLatin1StringView punctuation("!#$%&'*+-.^_`|~");
    return !method.isEmpty() && std::all_of(method.begin(), method.end(), [](QChar character) {
        return (character >= u'a' && character <= u'z') || (character >= u'A' && character <= u'Z')
            || (character >= u'0' && character <= u'9') || punctuation.contains(character);
    });
}

namespace {

bool hasDraftWhite(QStringView text)
{
    return std::any_of(text.begin(), text.end(), isDraftWhite);
}

} // namespace

RequestDraft::RequestDraft(const CapturedExchange& exchange) : method(exchange.method), url(exchange.url)
{
    QList<std::pair<QString, QString>> kept;
    for (auto field = exchange.requestHeaders.cbegin(); field != exchange.requestHeaders.cend(); ++field) {
        if (!isHopByHop(field.key()))
            kept.append({field.key(), field.value()});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const auto& left, const auto& right) {
        return left.first.toLower() < right.first.toLower();
    });
    QStringList lines;
    for (const auto& [name, value] : kept)
        lines.append(name + QLatin1StringView(": ") + value);
    headers = lines.join(u'\n');

    switch (exchange.requestBody.kind) {
    case BodyKind::json:
    case BodyKind::text:
    case BodyKind::html:
    case BodyKind::xml:
    case BodyKind::form: {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(exchange.requestBody.data);
        if (!decoder.hasError())
            body = text;
        break;
    }
    default:
        break;
    }
}

bool RequestDraft::isHopByHop(QStringView name)
{
    for (const QLatin1StringView hop : {QLatin1StringView("host"), QLatin1StringView("content-length"),
                                         QLatin1StringView("connection"), QLatin1StringView("proxy-connection")}) {
        if (name.compare(hop, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<RequestDraft::Header> RequestDraft::parsedHeaders() const
{
    QList<Header> parsed;
    for (const QStringView line : draftLines(headers)) {
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString name = trimmedDraftText(line.first(colon));
        if (name.isEmpty() || hasDraftWhite(name))
            continue;
        parsed.append({name, trimmedDraftText(line.sliced(colon + 1))});
    }
    return parsed;
}

std::optional<QUrl> RequestDraft::parsedUrl() const
{
    const QUrl parsed(trimmedDraftText(url), QUrl::StrictMode);
    if (!Base::WebLink::isWeb(parsed))
        return std::nullopt;
    return parsed;
}

std::optional<QString> RequestDraft::problem() const
{
    if (!isValidMethod(trimmedDraftText(method)))
        return QStringLiteral("The method is not valid.");
    if (!parsedUrl())
        return QStringLiteral("The URL needs to be an http or https address.");
    const QList<QStringView> lines = draftLines(headers);
    const auto written = std::count_if(lines.cbegin(), lines.cend(), [](QStringView line) {
        return !trimmedDraftText(line).isEmpty();
    });
    if (written != parsedHeaders().size())
        return QStringLiteral("Each header needs to be written as Name: value.");
    return std::nullopt;
}

std::optional<RequestDraft::Request> RequestDraft::request() const
{
    if (problem())
        return std::nullopt;
    Request built{*parsedUrl(), trimmedDraftText(method).toUpper().toLatin1(), {}, std::nullopt};
    for (const Header& header : parsedHeaders()) {
        if (isHopByHop(header.name))
            continue;
        const QByteArray name = header.name.toUtf8();
        const auto same = std::find_if(built.headers.begin(), built.headers.end(), [&name](const auto& field) {
            return field.first.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (same != built.headers.end())
            same->second = header.value.toUtf8();
        else
            built.headers.append({name, header.value.toUtf8()});
    }
    if (!body.isEmpty())
        built.body = body.toUtf8();
    return built;
}

} // namespace Features::NetworkInspector
