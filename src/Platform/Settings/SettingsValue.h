#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace Platform {

// One value of the settings store: a boolean, a whole number, a real number,
// a text, bytes, a date, or an array or dictionary of such values. The
// casts give nothing when the value holds another kind, so that a reader can
// fall back to its own default.
class SettingsValue {
public:
    using Array = QList<SettingsValue>;
    using Dictionary = QMap<QString, SettingsValue>;

    enum class Kind { boolean, integer, real, string, data, date, array, dictionary };

    SettingsValue(bool value) : m_value(value) {}
    SettingsValue(int value) : m_value(qint64(value)) {}
    SettingsValue(qint64 value) : m_value(value) {}
    SettingsValue(double value) : m_value(value) {}
    SettingsValue(const QString& value) : m_value(value) {}
    SettingsValue(const char* value) : m_value(QString::fromUtf8(value)) {}
    SettingsValue(const QByteArray& value) : m_value(value) {}
    SettingsValue(const QDateTime& value) : m_value(value) {}
    SettingsValue(const Array& value) : m_value(value) {}
    SettingsValue(const Dictionary& value) : m_value(value) {}
    SettingsValue(const QStringList& texts);

    Kind kind() const { return Kind(m_value.index()); }

    std::optional<bool> toBoolean() const;
    // A whole number; a real number only when it is whole and fits.
    std::optional<qint64> toInteger() const;
    // A real number; a whole number converts.
    std::optional<double> toReal() const;
    std::optional<QString> toString() const;
    std::optional<QByteArray> toData() const;
    std::optional<QDateTime> toDate() const;
    const Array* array() const { return std::get_if<Array>(&m_value); }
    const Dictionary* dictionary() const { return std::get_if<Dictionary>(&m_value); }

    // Arrays cast as a whole: one element of another kind gives nothing.
    std::optional<QStringList> toStringList() const;
    std::optional<QList<qint64>> toIntegerList() const;

    bool operator==(const SettingsValue& other) const { return m_value == other.m_value; }

private:
    std::variant<bool, qint64, double, QString, QByteArray, QDateTime, Array, Dictionary> m_value;
};

} // namespace Platform
