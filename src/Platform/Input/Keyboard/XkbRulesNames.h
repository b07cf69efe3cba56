#pragma once

#include <QByteArray>
#include <QStringList>

namespace Platform::Linux {

// The root window's _XKB_RULES_NAMES: rules, model, layouts, variants and
// options, each ended by a zero byte, the layouts and variants listed with
// commas, one per XKB group.
class XkbRulesNames {
public:
    // Each group's layout with its variant in brackets ("us", "us(dvorak)"),
    // in group order; at most four, none empty.
    static QStringList layouts(const QByteArray& property);
};

} // namespace Platform::Linux
