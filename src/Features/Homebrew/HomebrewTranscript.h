#pragma once

#include <QString>

namespace Features::Homebrew {

// The bound on what a command's transcript keeps: past `limit` characters
// (as a reader counts them) only the last `kept` remain, so a cut happens at
// most once per ten thousand characters of output.
class HomebrewTranscript {
public:
    static constexpr qsizetype limit = 40000;
    static constexpr qsizetype kept = 30000;

    static QString appended(QString transcript, const QString& text);
    // The last `count` characters; the whole text when it holds fewer.
    static QString lastCharacters(const QString& text, qsizetype count);
};

} // namespace Features::Homebrew
