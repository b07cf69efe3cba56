#include "Features/Servers/PortText.h"

#include <QList>

namespace Features::Servers::PortText {

qint64 numericOnly(const QString& text)
{
    QString kept;
    for (const uint scalar : text.toUcs4()) {
        if (QChar::isDigit(scalar) || QChar::category(scalar) == QChar::Number_Letter
            || QChar::category(scalar) == QChar::Number_Other)
            kept.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(&scalar), 1));
    }
    for (const QChar character : kept) {
        if (character < u'0' || character > u'9')
            return 0;
    }
    bool ok = false;
    const qint64 value = kept.toLongLong(&ok, 10);
    return ok ? value : 0;
}

std::optional<qint64> strict(const QString& text)
{
    const qsizetype start = (text.startsWith(u'+') || text.startsWith(u'-')) ? 1 : 0;
    if (start == text.size())
        return std::nullopt;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text.at(i) < u'0' || text.at(i) > u'9')
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

std::optional<int> typedPort(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    const std::optional<qint64> number = strict(text.mid(start, end - start));
    if (!number || *number < 1 || *number > 65535)
        return std::nullopt;
    return int(*number);
}

QString shown(qint64 port)
{
    return port == 0 ? QString() : QString::number(port);
}

} // namespace Features::Servers::PortText
