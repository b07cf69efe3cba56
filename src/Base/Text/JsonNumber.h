#pragma once

#include <QJsonValue>

#include <cstdint>
#include <optional>

namespace Base {

// Numbers read from stored or outside JSON are checked before they become
// integers: a fraction, a value beyond the range or beyond the exact range of
// a double gives nothing rather than undefined behaviour.
class JsonNumber {
public:
    static std::optional<int64_t> whole(const QJsonValue& value, int64_t minimum, int64_t maximum);
};

} // namespace Base
