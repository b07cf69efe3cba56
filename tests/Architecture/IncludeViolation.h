#pragma once

#include <QString>

namespace Architecture {

// One include (or service of the directory, or line of the docs) that breaks
// a rule of the layering, as one sentence.
struct IncludeViolation {
    enum class Rule {
        layer,
        featureInternals,
        unnamedService,
        otherFeatureUI,
        featureCycle,
        serviceType,
        serviceCycle,
        partnership,
        widgets,
        testFramework,
        fakeBackend,
        linuxBackend,
    };

    QString file;
    QString include;
    Rule rule;
    QString reason;
    // What the file does with `include`: "includes", "asks for", "lists".
    QString act = QStringLiteral("includes");

    QString sentence() const { return file + u' ' + act + u' ' + include + QStringLiteral(": ") + reason; }
};

} // namespace Architecture
