#include "Platform/Settings/SettingsFileCodec.h"

#include "Platform/Settings/LibplistGuard.h"

#include <plist/plist.h>

#include <cmath>
#include <limits>
#include <memory>

namespace Platform::Linux {

namespace {

// Property-list dates count seconds from 2001-01-01 00:00:00 UTC.
constexpr qint64 referenceDateOffset = 978307200;
// Beyond this many seconds a date is no setting of ours (and no QDateTime).
constexpr double farthestDateSeconds = 1e14;
// Deeper nesting than this is no settings file of ours.
constexpr int maximumDepth = 64;

struct PlistFree {
    void operator()(void* node) const { plist_free(node); }
};
using PlistOwner = std::unique_ptr<void, PlistFree>;

// In the binary form the date's place in the side list stands in for it (see
// LibplistGuard); the XML form, with no side list, writes the date itself.
plist_t encodeDate(const QDateTime& date, QList<double>* dates)
{
    const qint64 milliseconds = date.toMSecsSinceEpoch() - referenceDateOffset * 1000;
    if (!dates) {
        const qint64 seconds = qBound(qint64(std::numeric_limits<int32_t>::min()),
                                      milliseconds >= 0 ? milliseconds / 1000 : (milliseconds - 999) / 1000,
                                      qint64(std::numeric_limits<int32_t>::max()));
        return plist_new_date(int32_t(seconds), int32_t((milliseconds - seconds * 1000) * 1000 % 1000000));
    }
    dates->append(double(milliseconds) / 1000.0);
    return plist_new_date(int32_t(dates->size() - 1), 0);
}

std::optional<QDateTime> dateFromSeconds(double seconds)
{
    if (!std::isfinite(seconds) || std::abs(seconds) > farthestDateSeconds)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(std::llround(seconds * 1000.0) + referenceDateOffset * 1000, Qt::UTC);
}

plist_t encodeValue(const SettingsValue& value, QList<double>* dates);

plist_t encodeDictionary(const SettingsValue::Dictionary& values, QList<double>* dates)
{
    plist_t node = plist_new_dict();
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
        plist_dict_set_item(node, entry.key().toUtf8().constData(), encodeValue(entry.value(), dates));
    return node;
}

plist_t encodeValue(const SettingsValue& value, QList<double>* dates)
{
    switch (value.kind()) {
    case SettingsValue::Kind::boolean: return plist_new_bool(*value.toBoolean());
    // Negative numbers travel as their two's complement; the binary form
    // keeps all 64 bits and reading turns them back.
    case SettingsValue::Kind::integer: return plist_new_uint(uint64_t(*value.toInteger()));
    case SettingsValue::Kind::real: return plist_new_real(*value.toReal());
    case SettingsValue::Kind::string: return plist_new_string(value.toString()->toUtf8().constData());
    case SettingsValue::Kind::data: {
        const QByteArray bytes = *value.toData();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    case SettingsValue::Kind::date: return encodeDate(*value.toDate(), dates);
    case SettingsValue::Kind::array: {
        plist_t node = plist_new_array();
        for (const SettingsValue& element : *value.array())
            plist_array_append_item(node, encodeValue(element, dates));
        return node;
    }
    case SettingsValue::Kind::dictionary: return encodeDictionary(*value.dictionary(), dates);
    }
    return plist_new_bool(0);
}

bool holdsNullCharacter(const SettingsValue& value)
{
    switch (value.kind()) {
    case SettingsValue::Kind::string: return value.toString()->contains(QChar(0));
    case SettingsValue::Kind::array:
        for (const SettingsValue& element : *value.array())
            if (holdsNullCharacter(element))
                return true;
        return false;
    case SettingsValue::Kind::dictionary: {
        const SettingsValue::Dictionary& values = *value.dictionary();
        for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
            if (entry.key().contains(QChar(0)) || holdsNullCharacter(entry.value()))
                return true;
        return false;
    }
    default: return false;
    }
}

QString stringOf(plist_t node)
{
    char* text = nullptr;
    plist_get_string_val(node, &text);
    const QString result = QString::fromUtf8(text);
    free(text);
    return result;
}

// The seconds of the binary form's dates, by the index that stands in their
// place; none for the XML form, whose dates the library reads itself.
using DateList = std::optional<QList<double>>;

std::optional<SettingsValue> decodeValue(plist_t node, int depth, const DateList& dates);

std::optional<SettingsValue::Dictionary> decodeDictionary(plist_t node, int depth, const DateList& dates)
{
    SettingsValue::Dictionary values;
    plist_dict_iter iterator = nullptr;
    plist_dict_new_iter(node, &iterator);
    std::unique_ptr<void, decltype(&free)> owner(iterator, &free);
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, iterator, &key, &item);
        if (!item) {
            free(key);
            return values;
        }
        const QString name = QString::fromUtf8(key);
        free(key);
        std::optional<SettingsValue> value = decodeValue(item, depth + 1, dates);
        if (!value)
            return std::nullopt;
        values.insert(name, *value);
    }
}

std::optional<SettingsValue> decodeArray(plist_t node, int depth, const DateList& dates)
{
    SettingsValue::Array elements;
    const uint32_t count = plist_array_get_size(node);
    elements.reserve(count);
    for (uint32_t index = 0; index < count; ++index) {
        std::optional<SettingsValue> element = decodeValue(plist_array_get_item(node, index), depth + 1, dates);
        if (!element)
            return std::nullopt;
        elements.append(*element);
    }
    return SettingsValue(elements);
}

std::optional<QDateTime> decodeDate(plist_t node, const DateList& dates)
{
    int32_t seconds = 0, micro = 0;
    plist_get_date_val(node, &seconds, &micro);
    if (!dates)
        return dateFromSeconds(double(seconds) + double(micro) / 1e6);
    if (seconds < 0 || seconds >= dates->size())
        return std::nullopt;
    return dateFromSeconds(dates->at(seconds));
}

std::optional<SettingsValue> decodeValue(plist_t node, int depth, const DateList& dates)
{
    if (depth > maximumDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return SettingsValue(value != 0);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        return SettingsValue(qint64(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return SettingsValue(value);
    }
    case PLIST_STRING: return SettingsValue(stringOf(node));
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &bytes, &length);
        const QByteArray data(bytes, qsizetype(length));
        free(bytes);
        return SettingsValue(data);
    }
    case PLIST_DATE: {
        const std::optional<QDateTime> date = decodeDate(node, dates);
        return date ? std::optional<SettingsValue>(*date) : std::nullopt;
    }
    case PLIST_ARRAY: return decodeArray(node, depth, dates);
    case PLIST_DICT: {
        auto values = decodeDictionary(node, depth, dates);
        return values ? std::optional<SettingsValue>(*values) : std::nullopt;
    }
    default: return std::nullopt;
    }
}

} // namespace

Base::Result<void> SettingsFileCodec::canKeep(const QString& key, const SettingsValue& value)
{
    if (key.contains(QChar(0)) || holdsNullCharacter(value))
        return Base::failure(QStringLiteral("a name or text holds a null character, which the settings file cannot keep"));
    return {};
}

Base::Result<QByteArray> SettingsFileCodec::encode(const SettingsValue::Dictionary& values)
{
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
        if (Base::Result<void> kept = canKeep(entry.key(), entry.value()); !kept)
            return Base::failure(kept.error());
    QList<double> dates;
    PlistOwner root(encodeDictionary(values, &dates));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(root.get(), &bytes, &length);
    QByteArray result(bytes, qsizetype(length));
    plist_to_bin_free(bytes);
    LibplistGuard::putBackDates(result, dates);
    return result;
}

Base::Result<QByteArray> SettingsFileCodec::encodeXml(const SettingsValue::Dictionary& values)
{
    for (auto entry = values.cbegin(); entry != values.cend(); ++entry)
        if (Base::Result<void> kept = canKeep(entry.key(), entry.value()); !kept)
            return Base::failure(kept.error());
    PlistOwner root(encodeDictionary(values, nullptr));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &bytes, &length);
    QByteArray result(bytes, qsizetype(length));
    plist_to_xml_free(bytes);
    return result;
}

std::optional<SettingsValue::Dictionary> SettingsFileCodec::decode(QByteArray bytes)
{
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    DateList dates;
    if (LibplistGuard::isBinary(bytes)) {
        // Checked after the dates are taken out: the check must see what the library will.
        dates = LibplistGuard::takeOutDates(bytes);
        if (!LibplistGuard::isSafe(bytes))
            return std::nullopt;
    } else if (bytes.contains('\0')) {
        return std::nullopt; // no XML text holds one, and the library aborts on it
    }
    plist_t parsed = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &parsed);
    PlistOwner root(parsed);
    if (!parsed || plist_get_node_type(parsed) != PLIST_DICT)
        return std::nullopt;
    return decodeDictionary(parsed, 0, dates);
}

} // namespace Platform::Linux
