#pragma once

#include "Platform/Desktop/PlasmaColourScheme.h"

#include <QStringList>

namespace Platform::Fake {

// The scheme the test sets, none outside Plasma; applying it answers at once.
class FakePlasmaColourScheme : public PlasmaColourScheme {
public:
    std::optional<QString> current() override { return scheme; }
    void apply(const QString& name, Done done) override
    {
        applied.append(name);
        if (refusing) {
            done(Base::failure(QStringLiteral("refused")));
            return;
        }
        scheme = name;
        done({});
    }

    std::optional<QString> scheme;
    QStringList applied;
    bool refusing = false;
};

} // namespace Platform::Fake
