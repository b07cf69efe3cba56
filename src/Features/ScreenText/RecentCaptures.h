#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Features::ScreenText {

// The screenshots and recordings this system made lately, newest first: the
// kept ones in the screenshot folder and those still in the temporary
// folder, recognised by their names; a temporary file that was kept is left
// out for its kept copy.
class RecentCaptures {
public:
    enum class Kind { screenshot, recording, scrolling, annotated };
    static constexpr int limit = 20;

    struct Capture {
        QString path;
        Kind kind = Kind::screenshot;
        QDateTime modifiedAt;
        qint64 size = 0;
        bool isKept = false;

        bool operator==(const Capture&) const = default;
    };

    struct Candidate {
        QString path;
        QDateTime modifiedAt;
        qint64 size = 0;

        bool operator==(const Candidate&) const = default;
    };

    static QString rawValue(Kind kind);
    static std::optional<Kind> kindFromRawValue(const QString& raw);

    // Reads both folders; never fails, problems shrink the list.
    static QList<Capture> current(const std::optional<QString>& screenshotFolder, const QString& temporaryFolder);
    static QList<Capture> select(const QList<Candidate>& kept, const QList<Candidate>& temporary, int limit);

    static std::optional<Kind> keptKind(const QString& fileName);
    static std::optional<Kind> temporaryKind(const QString& fileName);
};

} // namespace Features::ScreenText
