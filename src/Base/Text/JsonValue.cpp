#include "Base/Text/JsonValue.h"

#include "Base/Text/CanonicalText.h"

#include <algorithm>

namespace Base {

JsonValue::JsonValue(Kind kind, Payload payload) : m_kind(kind), m_payload(std::move(payload)) {}

JsonValue JsonValue::object(Members members)
{
    return JsonValue(Kind::object, std::move(members));
}

JsonValue JsonValue::array(Elements elements)
{
    return JsonValue(Kind::array, std::move(elements));
}

JsonValue JsonValue::string(QString text)
{
    return JsonValue(Kind::string, std::move(text));
}

JsonValue JsonValue::number(QString text)
{
    return JsonValue(Kind::number, std::move(text));
}

JsonValue JsonValue::boolean(bool value)
{
    return JsonValue(Kind::boolean, value);
}

JsonValue JsonValue::null()
{
    return JsonValue();
}

const JsonValue::Members& JsonValue::members() const
{
    static const Members none;
    const auto* members = std::get_if<Members>(&m_payload);
    return members ? *members : none;
}

const JsonValue::Elements& JsonValue::elements() const
{
    static const Elements none;
    const auto* elements = std::get_if<Elements>(&m_payload);
    return elements ? *elements : none;
}

const QString& JsonValue::text() const
{
    static const QString none;
    const auto* text = std::get_if<QString>(&m_payload);
    return text ? *text : none;
}

bool JsonValue::isTrue() const
{
    const auto* value = std::get_if<bool>(&m_payload);
    return value && *value;
}

bool operator==(const JsonValue& first, const JsonValue& second)
{
    if (first.m_kind != second.m_kind)
        return false;
    switch (first.m_kind) {
    case JsonValue::Kind::object:
        return std::ranges::equal(first.members(), second.members());
    case JsonValue::Kind::array:
        return std::ranges::equal(first.elements(), second.elements());
    case JsonValue::Kind::string:
        return CanonicalText::equal(first.text(), second.text());
    case JsonValue::Kind::number:
        return first.text() == second.text();
    case JsonValue::Kind::boolean:
        return first.isTrue() == second.isTrue();
    case JsonValue::Kind::null:
        return true;
    }
    return false;
}

bool operator==(const JsonValue::Member& first, const JsonValue::Member& second)
{
    return CanonicalText::equal(first.key, second.key) && first.value == second.value;
}

} // namespace Base
