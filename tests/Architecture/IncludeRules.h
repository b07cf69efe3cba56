#pragma once

#include "Architecture/FeatureGraph.h"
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
// directory (Shell/Services) only as an interface that line names too, and
// the directory takes nothing else,
// widgets stay in the UI layers (and the sources of Linux backends whose
// facility is a widget),
// logic headers stay free of the test framework, and only the entry point
// and tests name a backend. Tests are held to the rule of the layer
// they mirror. Across the whole tree, no feature includes headers of another
// that uses it back, directly or through others, and a circle of features
// with a service on it is one docs/features.md lists as a partnership, use
// by use. Paths are relative to the repository root.
class IncludeRules {
public:
    // One way a source provides or asks for a service of the directory, the
    // interface as written: provide<Shell::TextPasting>, ServiceRef<Shell::TextPasting>,
    // find<Shell::TextPasting>.
    struct ServiceUse {
        enum class Kind { provides, asks };
        Kind kind;
        QString type;
        QString written;

        bool operator==(const ServiceUse&) const = default;
    };

    // The text of a file, or nothing when there is no such file.
    using FileReader = std::function<std::optional<QString>(const QString& path)>;

    explicit IncludeRules(FileReader read);

    // Every include of a source text as written, delimiters kept:
    // "Core/Settings/Defaults.h", <QWidget>.
    static QStringList includesIn(const QString& text);
    // Every use of the directory in a source text, comments left out.
    static QList<ServiceUse> servicesIn(const QString& text);

    QList<IncludeViolation> violations(const QString& file, const QStringList& includes) const;
    // Features that include each other's headers, one feature to the next
    // around a circle: one violation per circle, at an include of its
    // first feature (by name). `includes` holds each file's includes as
    // written.
    QList<IncludeViolation> featureCycles(const QMap<QString, QStringList>& includes) const;
    // A feature's uses of the directory: only interfaces of Shell/Services,
    // each named on its "Uses:" line.
    QList<IncludeViolation> serviceViolations(const QString& file, const QList<ServiceUse>& uses) const;
    // The features' uses of one another: a file of one (or a test of it)
    // including a header of another, and one asking the directory for what
    // another provides (under src/ only: a test's stand-in provides nothing).
    FeatureGraph featureGraph(const QMap<QString, QStringList>& includes,
                              const QMap<QString, QList<ServiceUse>>& services) const;
    // Each use of that graph on a circle with a service on it that the
    // partnerships of docs/features.md do not list, at its first place, and
    // each listed line that no such circle holds.
    QList<IncludeViolation> serviceCycles(const QMap<QString, QStringList>& includes,
                                          const QMap<QString, QList<ServiceUse>>& services) const;

private:
    QString resolved(const QString& file, const QString& target) const;
    FeatureGraph includeGraph(const QMap<QString, QStringList>& includes) const;
    std::optional<QString> interfaceOf(const QString& type) const;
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
