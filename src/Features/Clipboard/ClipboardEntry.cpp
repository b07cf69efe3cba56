#include "Features/Clipboard/ClipboardEntry.h"

#include "Base/Text/ByteCountFormat.h"
#include "Base/Text/Graphemes.h"
#include "Base/Text/SearchFolding.h"
#include "Base/Text/TextLines.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QRegularExpression>
#include <QTimeZone>

namespace Features::Clipboard {

namespace {

QString pluralised(qsizetype count, const QString& word)
{
    return QString::number(count) + u' ' + word + (count == 1 ? QString() : QStringLiteral("s"));
}

QString foldedForSearch(const QString& text)
{
    return Base::SearchFolding::folded(text);
}

QString imageSize(const Core::StoredImage& image)
{
    return QString::number(image.pixelWidth) + QStringLiteral(" \u00D7 ") + QString::number(image.pixelHeight);
}

} // namespace

QString ClipboardEntry::preview() const
{
    switch (payload.kind()) {
    case Core::Payload::Kind::text: {
        const QString& text = *payload.textValue();
        const QString line = Base::TextLines::firstWithText(text);
        const QString joined = line.split(u' ', Qt::SkipEmptyParts).join(u' ');
        if (!joined.isEmpty())
            return joined;
        return QString::number(Base::Graphemes::count(text)) + QStringLiteral(" whitespace characters");
    }
    case Core::Payload::Kind::image:
        return QStringLiteral("Image, ") + imageSize(*payload.imageValue());
    case Core::Payload::Kind::files: {
        const QList<Core::PayloadFile>& files = *payload.filesValue();
        if (files.isEmpty())
            return QStringLiteral("No files");
        const QString first = QFileInfo(files.first().path).fileName();
        if (files.size() == 1)
            return first;
        return first + QStringLiteral(" and ") + QString::number(files.size() - 1) + QStringLiteral(" more");
    }
    }
    return {};
}

QString ClipboardEntry::sizeDescription() const
{
    switch (payload.kind()) {
    case Core::Payload::Kind::text: {
        const QString& text = *payload.textValue();
        const QString base = pluralised(Base::Graphemes::count(text), QStringLiteral("character"));
        if (text.isEmpty())
            return base;
        const qsizetype lines = Base::TextLines::nonEmpty(text).size();
        return lines < 2 ? base : QString::number(lines) + QStringLiteral(" lines, ") + base;
    }
    case Core::Payload::Kind::image:
        // A hand-edited negative count shows as nothing stored.
        return Base::ByteCountFormat::file(std::max<qint64>(0, payload.imageValue()->byteCount));
    case Core::Payload::Kind::files: {
        const QList<Core::PayloadFile>& files = *payload.filesValue();
        qsizetype missing = 0;
        for (const Core::PayloadFile& file : files)
            if (!QFileInfo::exists(file.path))
                ++missing;
        const QString base = pluralised(files.size(), QStringLiteral("item"));
        if (missing == 0)
            return base;
        if (missing == files.size())
            return base + QStringLiteral(", missing");
        return base + QStringLiteral(", ") + QString::number(missing) + QStringLiteral(" missing");
    }
    }
    return {};
}

bool ClipboardEntry::matches(const QString& query) const
{
    if (query.isEmpty())
        return true;
    return searchableText().contains(foldedForSearch(query));
}

QString ClipboardEntry::searchText() const
{
    switch (payload.kind()) {
    case Core::Payload::Kind::text:
        return *payload.textValue();
    case Core::Payload::Kind::image:
        return QStringLiteral("image ") + imageSize(*payload.imageValue());
    case Core::Payload::Kind::files: {
        QStringList names;
        for (const Core::PayloadFile& file : *payload.filesValue())
            names.append(QFileInfo(file.path).fileName());
        return names.join(u' ');
    }
    }
    return {};
}

QString ClipboardEntry::searchableText() const
{
    return foldedForSearch(searchText());
}

QString ClipboardEntry::foldedQuery(const QString& query)
{
    return foldedForSearch(query);
}

QString ClipboardEntry::trimmedOfHorizontalSpace(const QString& text)
{
    return Base::TextLines::trimmedOfHorizontalSpace(text);
}

QString ClipboardEntry::dateText(const QDateTime& date)
{
    return date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

std::optional<QDateTime> ClipboardEntry::dateFromText(const QString& text)
{
    // Every date this program writes has exactly this shape and is read here
    // digit by digit: the general parsers below cost far more per entry, and a
    // long history reads thousands of dates at start.
    static const QTimeZone utc = QTimeZone::utc();
    if (text.size() == 20) {
        const auto digit = [&text](qsizetype at) {
            const char16_t unit = text[at].unicode();
            return unit >= u'0' && unit <= u'9' ? int(unit - u'0') : -1;
        };
        const auto number = [&digit](qsizetype at, qsizetype count) {
            int value = 0;
            for (qsizetype index = at; index < at + count; ++index) {
                const int next = digit(index);
                if (next < 0)
                    return -1;
                value = value * 10 + next;
            }
            return value;
        };
        const int year = number(0, 4);
        const int month = number(5, 2);
        const int day = number(8, 2);
        const int hour = number(11, 2);
        const int minute = number(14, 2);
        const int second = number(17, 2);
        if (text[4] == u'-' && text[7] == u'-' && text[10] == u'T' && text[13] == u':' && text[16] == u':'
            && text[19] == u'Z' && year > 0 && month >= 0 && day >= 0 && hour >= 0 && minute >= 0 && second >= 0) {
            const QDate date(year, month, day);
            const QTime time(hour, minute, second);
            if (!date.isValid() || !time.isValid())
                return std::nullopt;
            return QDateTime(date, time, utc);
        }
    }
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}Z$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(text.mid(11, 8), QStringLiteral("HH:mm:ss"));
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(day, time, utc);
}

QJsonObject ClipboardEntry::toJson() const
{
    QJsonObject object{
        {QStringLiteral("id"), id.toString(QUuid::WithoutBraces).toUpper()},
        {QStringLiteral("payload"), payload.toJson()},
        {QStringLiteral("createdAt"), dateText(createdAt)},
        {QStringLiteral("lastUsedAt"), dateText(lastUsedAt)},
        {QStringLiteral("isPinned"), isPinned},
    };
    if (sourceDesktopID)
        object.insert(QStringLiteral("sourceBundleID"), *sourceDesktopID);
    if (sourceAppName)
        object.insert(QStringLiteral("sourceAppName"), *sourceAppName);
    return object;
}

std::optional<ClipboardEntry> ClipboardEntry::fromJson(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    const QJsonObject object = value.toObject();
    ClipboardEntry entry;

    const QJsonValue id = object.value(QStringLiteral("id"));
    entry.id = QUuid::fromString(id.toString());
    if (!id.isString() || entry.id.isNull())
        return std::nullopt;

    if (object.contains(QStringLiteral("payload"))) {
        std::optional<Core::Payload> payload = Core::Payload::fromJson(object.value(QStringLiteral("payload")));
        if (!payload)
            return std::nullopt;
        entry.payload = std::move(*payload);
    } else {
        const QJsonValue text = object.value(QStringLiteral("text"));
        if (!text.isString())
            return std::nullopt;
        entry.payload = Core::Payload::text(text.toString());
    }

    const std::optional<QDateTime> created = dateFromText(object.value(QStringLiteral("createdAt")).toString());
    const std::optional<QDateTime> used = dateFromText(object.value(QStringLiteral("lastUsedAt")).toString());
    const QJsonValue pinned = object.value(QStringLiteral("isPinned"));
    if (!created || !used || !pinned.isBool())
        return std::nullopt;
    entry.createdAt = *created;
    entry.lastUsedAt = *used;
    entry.isPinned = pinned.toBool();

    for (auto [key, field] : {std::pair{QStringLiteral("sourceBundleID"), &entry.sourceDesktopID},
                              std::pair{QStringLiteral("sourceAppName"), &entry.sourceAppName}}) {
        const QJsonValue source = object.value(key);
        if (source.isUndefined() || source.isNull())
            continue;
        if (!source.isString())
            return std::nullopt;
        *field = source.toString();
    }
    return entry;
}

} // namespace Features::Clipboard
