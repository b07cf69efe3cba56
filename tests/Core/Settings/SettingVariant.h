#pragma once

#include <QVariant>

#include <optional>

// A setting's value as a QVariant, so that readings of every type compare
// alike; an absent optional is an invalid QVariant.
template <typename T> QVariant variantOf(const T& value)
{
    return QVariant::fromValue(value);
}

template <typename T> QVariant variantOf(const std::optional<T>& value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}
