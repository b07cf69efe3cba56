#pragma once

#include "Core/FileSearch/FoundFile.h"

#include <QString>

#include <optional>
#include <utility>

namespace Features::Storage {

// What a row of the Find page reads, apart from its widgets.
class FoundFileRowTexts {
public:
    // The part of the name to mark: the first occurrence of the sanitised
    // term, case and accents ignored; none when there is nothing to mark.
    static std::optional<std::pair<qsizetype, qsizetype>> highlight(const QString& name, const QString& term);
    static QString breadcrumb(const Core::FoundFile& file, const QString& home);
    static QString size(const Core::FoundFile& file);
    static QString stagingHelp(bool canStage, bool isStaged);
    static QString stagingTitle(bool isStaged);
    // "2,500 results, 250 ms"; none until a search of 2 or more characters finished.
    static std::optional<QString> status(int termLength, qsizetype results, const std::optional<double>& elapsed);
};

} // namespace Features::Storage
