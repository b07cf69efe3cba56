#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string>

namespace Features::Palette {

// Small text rules the answer engines share.
class AnswerText {
public:
    // Spaces and tabs only: a line break is not trimmed.
    static QStringView trimmedSpacesAndTabs(QStringView text);
    // Whether the text holds more than `limit` user-perceived characters.
    static bool isLongerThan(QStringView text, qsizetype limit);
    // The first `count` user-perceived characters; the whole text when shorter.
    static QString leading(const QString& text, qsizetype count);
    static qsizetype characterCount(const QString& text);
    // A plain decimal ("12", "-1.5", ".5"), read in no locale; nothing unless
    // the whole text is the number.
    static std::optional<double> decimal(const std::string& text);
};

} // namespace Features::Palette
