#include "Features/Palette/Rows/Typed/DevToolRows.h"

#include "Base/Text/KeyNames.h"
#include "Base/Text/JsonFormatter.h"
#include "Core/Colour/PickedColor.h"
#include "Features/Palette/Answers/AnswerText.h"
#include "Features/Palette/Answers/DevTool.h"
#include "Features/Palette/Rows/Typed/DevToolDateTexts.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace Features::Palette {

namespace {

const QString devReturnHint = QStringLiteral("   Return copies it");

// One row of the family: everything that differs between rows passes here.
struct DevRow {
    QString id;
    QString title;
    std::optional<QString> subtitle;
    QString symbol;
    std::optional<QString> copies; // none: the row cannot run
    std::optional<std::pair<QString, QString>> alternate = {}; // title, copied text
    std::optional<QString> requirement = {};
};

class DevRowMaker {
public:
    DevRowMaker(int top, const DevToolRows::Context& context) : m_offset(top), m_context(context) {}

    void add(DevRow row)
    {
        Shell::ActionFields fields{.id = row.id, .title = row.title, .symbol = row.symbol,
                                   .group = QStringLiteral("Developer")};
        fields.subtitle = row.subtitle;
        fields.requirement = row.requirement;
        fields.remembers = false;
        fields.scoreOffset = m_offset--;
        const auto copy = m_context.copy;
        if (row.copies)
            fields.run = [copy, text = *row.copies] { copy(text); };
        if (row.alternate)
            fields.alternate = Shell::ActionAlternate{row.alternate->first, QStringLiteral("arrow.right.circle"),
                [copy, text = row.alternate->second] { copy(text); }};
        m_rows.append(Shell::Action(std::move(fields)));
    }

    QList<Shell::Action> take() { return std::move(m_rows); }

private:
    int m_offset;
    const DevToolRows::Context& m_context;
    QList<Shell::Action> m_rows;
};

// The JSON written pretty and compactly; the text itself twice when it is no JSON.
std::pair<QString, QString> tokenPartTexts(const QString& json)
{
    const Base::JsonFormatter::Parsed parsed = Base::JsonFormatter::parse(json);
    const auto* value = std::get_if<Base::JsonValue>(&parsed);
    if (!value)
        return {json, json};
    return {Base::JsonFormatter::format(*value, true), Base::JsonFormatter::format(*value, false)};
}

void addTokenRows(DevRowMaker& maker, const DevTool::JWT& token, const DevToolRows::Context& context)
{
    const auto local = [&context](const QDateTime& date) {
        return DevToolDateTexts::local(date, context.locale, context.timeZone);
    };
    QStringList facts{token.algorithm.value_or(QStringLiteral("no alg"))};
    if (token.issuedAt)
        facts.append(QStringLiteral("issued ") + local(*token.issuedAt));
    if (token.expiresAt)
        facts.append((*token.expiresAt < context.now ? QStringLiteral("expired ") : QStringLiteral("expires ")) + local(*token.expiresAt));
    facts.append(QStringLiteral("signature not checked"));

    const auto [payloadPretty, payloadCompact] = tokenPartTexts(token.payload);
    const auto [headerPretty, headerCompact] = tokenPartTexts(token.header);
    const QString symbol = QStringLiteral("key.horizontal");
    maker.add({QStringLiteral("dev.jwt.payload"), QStringLiteral("JWT payload  ") + AnswerText::leading(payloadCompact, 80),
        facts.join(QStringLiteral(" \u00b7 ")) + devReturnHint, symbol, payloadPretty,
        std::pair{QStringLiteral("Copy header"), headerPretty}});
    maker.add({QStringLiteral("dev.jwt.header"), QStringLiteral("JWT header  ") + headerCompact,
        QStringLiteral("Return copies the header"), symbol, headerPretty});
}

void addTimestampRow(DevRowMaker& maker, const DevTool::Timestamp& stamp, const DevToolRows::Context& context)
{
    const QString local = DevToolDateTexts::local(stamp.date, context.locale, context.timeZone);
    const QString iso = DevToolDateTexts::iso8601(stamp.date);
    const QString unit = stamp.milliseconds ? QStringLiteral("Milliseconds") : QStringLiteral("Seconds");
    maker.add({QStringLiteral("dev.timestamp"), local,
        unit + QStringLiteral(" since 1970 \u00b7 ") + iso + QStringLiteral(" UTC \u00b7 ")
            + DevToolDateTexts::relative(stamp.date, context.now) + QStringLiteral("   Return copies the ISO date"),
        QStringLiteral("clock"), iso, std::pair{QStringLiteral("Copy local date"), local}});
}

void addDateRow(DevRowMaker& maker, const DevTool::Date& date, const DevToolRows::Context& context)
{
    const QString seconds = QString::number(DevToolDateTexts::wholeSeconds(date.date));
    maker.add({QStringLiteral("dev.date"), QStringLiteral("= ") + seconds,
        DevToolDateTexts::local(date.date, context.locale, context.timeZone) + QStringLiteral(" as a Unix time   Return copies it"),
        QStringLiteral("clock"), seconds,
        std::pair{QStringLiteral("Copy in milliseconds"), QString::number(DevToolDateTexts::wholeMilliseconds(date.date))}});
}

QString devHashKindName(DevTool::HashKind kind)
{
    switch (kind) {
    case DevTool::HashKind::sha256: return QStringLiteral("SHA-256");
    case DevTool::HashKind::sha1: return QStringLiteral("SHA-1");
    case DevTool::HashKind::md5: break;
    }
    return QStringLiteral("MD5");
}

void addDigestRow(DevRowMaker& maker, const DevTool::Digest& request, const DevToolRows::Context& context)
{
    const QString kind = devHashKindName(request.kind);
    const QString id = QStringLiteral("dev.hash");
    const QString symbol = QStringLiteral("number.square");
    if (request.text) {
        const QString digest = DevTool::digest(request.kind, *request.text);
        maker.add({id, digest,
            kind + QStringLiteral(" of \u201c") + AnswerText::leading(*request.text, 40) + QStringLiteral("\u201d") + devReturnHint,
            symbol, digest});
        return;
    }
    const std::optional<QString> copied = context.copiedText ? context.copiedText() : std::nullopt;
    if (!copied) {
        maker.add({id, kind + QStringLiteral(" of the copied text"), std::nullopt, symbol, std::nullopt, std::nullopt,
            QStringLiteral("Nothing is copied")});
        return;
    }
    const QString digest = DevTool::digest(request.kind, *copied);
    maker.add({id, digest,
        kind + QStringLiteral(" of the copied text, ") + QString::number(AnswerText::characterCount(*copied))
            + QStringLiteral(" characters") + devReturnHint,
        symbol, digest});
}

double clampedDevColourComponent(double value)
{
    return std::isnan(value) ? 0 : std::clamp(value, 0.0, 1.0);
}

void addColourRows(DevRowMaker& maker, const DevTool::Colour& colour)
{
    const Core::PickedColor picked{
        {}, clampedDevColourComponent(colour.red), clampedDevColourComponent(colour.green), clampedDevColourComponent(colour.blue), 1};
    using Format = Core::PickedColor::Format;
    const std::array<std::pair<Format, const char*>, 4> notations{
        {{Format::hex, "Hex"}, {Format::rgb, "RGB"}, {Format::hsl, "HSL"}, {Format::swiftUI, "SwiftUI"}}};
    for (const auto& [format, name] : notations) {
        const QString text = picked.formatted(format);
        maker.add({QStringLiteral("dev.colour.") + Core::PickedColor::rawValue(format), text,
            QLatin1String(name) + devReturnHint, QStringLiteral("paintpalette"), text});
    }
}

void addNowRows(DevRowMaker& maker, const DevToolRows::Context& context)
{
    const QString seconds = QString::number(DevToolDateTexts::wholeSeconds(context.now));
    maker.add({QStringLiteral("dev.now"), QStringLiteral("Now: ") + seconds,
        QStringLiteral("Unix time in seconds   Return copies it"), QStringLiteral("clock"), seconds,
        std::pair{QStringLiteral("Copy in milliseconds"), QString::number(DevToolDateTexts::wholeMilliseconds(context.now))}});
    const QString iso = DevToolDateTexts::iso8601(context.now);
    maker.add({QStringLiteral("dev.now.iso"), iso, QStringLiteral("ISO 8601, UTC   Return copies it"), QStringLiteral("clock"), iso});
}

void addUuidRow(DevRowMaker& maker, const DevToolRows::Context& context)
{
    const QString uuid = context.newUuid();
    maker.add({QStringLiteral("dev.uuid"), uuid,
        QStringLiteral("A new random UUID   Return copies it, ") + Base::KeyNames::combination(Base::KeyNames::control, QStringLiteral("return")) + QStringLiteral(" in upper case"), QStringLiteral("number"), uuid,
        std::pair{QStringLiteral("Copy in Upper Case"), uuid.toUpper()}});
}

} // namespace

QList<Shell::Action> DevToolRows::rows(const DevTool& tool, int top, const Context& context)
{
    DevRowMaker maker(top, context);
    if (const auto* token = tool.as<DevTool::Token>())
        addTokenRows(maker, token->token, context);
    else if (const auto* stamp = tool.as<DevTool::Timestamp>())
        addTimestampRow(maker, *stamp, context);
    else if (const auto* date = tool.as<DevTool::Date>())
        addDateRow(maker, *date, context);
    else if (const auto* digest = tool.as<DevTool::Digest>())
        addDigestRow(maker, *digest, context);
    else if (const auto* colour = tool.as<DevTool::Colour>())
        addColourRows(maker, *colour);
    else if (tool.as<DevTool::Now>())
        addNowRows(maker, context);
    else
        addUuidRow(maker, context);
    return maker.take();
}

} // namespace Features::Palette
