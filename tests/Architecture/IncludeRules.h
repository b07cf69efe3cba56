#pragma once

#include "Architecture/IncludeViolation.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace Architecture {

// The dependency rule of the source tree, checked one file at a time:
// includes point down the layers (App, Features/*/UI, UI and Features side by
// side, Shell, Core, Platform, Base), features meet only through the service
// headers their README names on its "Uses:" line and never through another
// feature's widgets, a feature provides or asks for a service of the
// directory (Shell/Services) only as an interface that line names too,
// widgets stay in the UI layers (and the sources of Linux backends whose
// facility is a widget),
// logic headers stay free of the test framework, and only the entry point
// and tests name a backend. Tests are held to the rule of the layer
// they mirror. Across the whole tree, no feature uses another that uses it
// back, directly or through others. Paths are relative to the repository root.
class IncludeRules {
public:
    // The text of a file, or nothing when there is no such file.
    using FileReader = std::function<std::optional<QString>(const QString& path)>;

    explicit IncludeRules(FileReader read);

    // Every include of a source text as written, delimiters kept:
    // "Core/Settings/Defaults.h", <QWidget>.
    static QStringList includesIn(const QString& text);

    QList<IncludeViolation> violations(const QString& file, const QStringList& includes) const;
    // Features that include each other's headers, one feature to the next
    // around a circle: one violation per circle, at an include of its
    // first feature (by name). `includes` holds each file's includes as
    // written.
    QList<IncludeViolation> featureCycles(const QMap<QString, QStringList>& includes) const;

private:
    QString resolved(const QString& file, const QString& target) const;
    std::optional<IncludeViolation> quotedViolation(const QString& file, const QString& include) const;
    std::optional<IncludeViolation> angledViolation(const QString& file, const QString& include) const;
    bool isWidgetBackendSource(const QString& path) const;
    bool isLinuxBackend(const QString& path) const;
    QStringList featureUses(const QString& feature) const;
    std::optional<QString> text(const QString& path) const;

    FileReader m_read;
    mutable QHash<QString, std::optional<QString>> m_texts;
};

} // namespace Architecture
