#pragma once

#include "Features/NetworkInspector/Traffic/CapturedExchange.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <vector>

namespace Features::NetworkInspector {

// Two exchanges side by side: six summary fields, headers name by name, and
// a shortest line difference of two bodies (the earlier exchange on the
// left is the old text). Texts are equal when canonically equivalent. Pure.
struct ExchangeComparison {
    struct Field {
        QString name;
        QString left;
        QString right;
        bool operator==(const Field&) const = default;
    };
    struct Line {
        enum class Change { same, removed, added };
        Change change = Change::same;
        QString text;
        bool operator==(const Line&) const = default;
    };

    // A body's lines as spans of one text, so that splitting it makes no
    // string per line.
    struct BodyLines {
        BodyLines() = default;
        // The text split at each line feed (an empty text is one empty line).
        static BodyLines split(QString text);

        qsizetype size() const { return m_starts.empty() ? 0 : qsizetype(m_starts.size()) - 1; }
        bool isEmpty() const { return size() == 0; }
        QStringView at(qsizetype i) const
        {
            return QStringView(m_text).sliced(m_starts[size_t(i)], m_starts[size_t(i) + 1] - m_starts[size_t(i)] - 1);
        }
        QStringList toList() const;
        bool operator==(const BodyLines& other) const;

    private:
        QString m_text;
        // Where each line starts, then one past the end of the text plus one.
        std::vector<qsizetype> m_starts;
    };

    CapturedExchange left;
    CapturedExchange right;

    // Method, URL, Status, Duration, Size and App.
    QList<Field> summary() const;
    // Request (or reply) headers under lower-case names, sorted, one field per name.
    QList<Field> headers(bool response) const;

    // A body as lines: its pretty JSON, else its text, else one line naming
    // its kind and size (none for an empty body).
    static BodyLines lines(const CapturedBody& body);
    // Removed and added lines with as few changes as possible; within a run
    // of changes the removed lines come first. Memory linear in the lines.
    static QList<Line> diff(const BodyLines& left, const BodyLines& right);
    static QList<Line> diff(const QStringList& left, const QStringList& right);
    // "Pending", "Tunnel", "Blocked", "Failed: …" or the status code.
    static QString status(const CapturedExchange& exchange);
    // "250 ms"; empty while in flight.
    static QString durationText(const std::optional<double>& seconds);
};

} // namespace Features::NetworkInspector
