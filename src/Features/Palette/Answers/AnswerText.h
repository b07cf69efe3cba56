#pragma once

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
    // A plain decimal ("12", "-1.5", ".5"), read in no locale; nothing unless
    // the whole text is the number.
    static std::optional<double> decimal(const std::string& text);
};

} // namespace Features::Palette
