#pragma once

// Lets test failures show Qt strings as text rather than bytes, and the
// values many tests compare by their fields. Declared in every test unit, so
// that each prints them alike whichever unit of a batch asks first.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << '"' << bytes.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '[';
    for (qsizetype i = 0; i < list.size(); ++i)
        *out << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *out << ']';
}

namespace Features::Ports {
struct ListeningPort;
void PrintTo(const ListeningPort& port, std::ostream* out);
} // namespace Features::Ports
