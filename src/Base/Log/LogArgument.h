#pragma once

#include <QByteArray>
#include <QString>

#include <concepts>
#include <string>
#include <string_view>

namespace Base {

// How an argument of a log message may be stored. Counts, durations, states,
// the project's own ids and names of features or devices are public; only
// the person's data (copied text, file names, addresses, names they gave)
// is private. Text must be marked one way or the other; numbers are public.
enum class LogPrivacy { pub, priv, unmarked };

struct LogArgument {
    QString text;
    LogPrivacy privacy = LogPrivacy::unmarked;
    bool isText = false;

    // What the stored message shows for this argument.
    QString rendered() const;
};

template <typename T> struct PublicLogValue { const T& value; };
template <typename T> struct PrivateLogValue { const T& value; };

// Marks an argument as safe to store in the clear.
template <typename T> PublicLogValue<T> pub(const T& value) { return {value}; }
// Marks an argument as the person's own: it never reaches the stored log.
template <typename T> PrivateLogValue<T> priv(const T& value) { return {value}; }

namespace LogArguments {

inline LogArgument text(QString value) { return {std::move(value), LogPrivacy::unmarked, true}; }

// Text is marked where it is logged, public or private, so that neither
// the person's data nor the project's own names are hidden by default.
LogArgument make(const QString& value) = delete;
LogArgument make(const char* value) = delete;
LogArgument make(const std::string& value) = delete;
LogArgument make(std::string_view value) = delete;
LogArgument make(const QByteArray& value) = delete;
inline LogArgument make(bool value)
{
    return {value ? QStringLiteral("true") : QStringLiteral("false"), LogPrivacy::unmarked, false};
}
template <std::integral T>
    requires(!std::same_as<T, bool>)
LogArgument make(T value)
{
    return {QString::number(value), LogPrivacy::unmarked, false};
}
template <std::floating_point T> LogArgument make(T value)
{
    return {QString::number(double(value)), LogPrivacy::unmarked, false};
}
// The text of a marked argument.
inline LogArgument textOf(const QString& value) { return text(value); }
inline LogArgument textOf(const char* value) { return text(QString::fromUtf8(value)); }
inline LogArgument textOf(const std::string& value) { return text(QString::fromStdString(value)); }
inline LogArgument textOf(std::string_view value)
{
    return text(QString::fromUtf8(value.data(), qsizetype(value.size())));
}
inline LogArgument textOf(const QByteArray& value) { return text(QString::fromUtf8(value)); }
template <typename T> LogArgument textOf(const T& value) { return make(value); }

template <typename T> LogArgument make(const PublicLogValue<T>& marked)
{
    LogArgument argument = textOf(marked.value);
    argument.privacy = LogPrivacy::pub;
    return argument;
}
template <typename T> LogArgument make(const PrivateLogValue<T>& marked)
{
    LogArgument argument = textOf(marked.value);
    argument.privacy = LogPrivacy::priv;
    return argument;
}

} // namespace LogArguments

} // namespace Base
