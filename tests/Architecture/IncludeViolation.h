#pragma once

#include <QString>

namespace Architecture {

// One include that breaks a rule of the layering, as one sentence.
struct IncludeViolation {
    enum class Rule {
        layer,
        featureInternals,
        unnamedService,
        otherFeatureUI,
        featureCycle,
        widgets,
        testFramework,
        fakeBackend,
        linuxBackend,
    };

    QString file;
    QString include;
    Rule rule;
    QString reason;

    QString sentence() const { return file + QStringLiteral(" includes ") + include + QStringLiteral(": ") + reason; }
};

} // namespace Architecture
