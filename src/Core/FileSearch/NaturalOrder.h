#pragma once

#include <QCollator>

namespace Core {

// Names in the order the file manager shows them: by the person's language,
// ignoring case, digits read as numbers where asked. Under the C locale,
// which has no collation rules, English rules stand in.
class NaturalOrder {
public:
    static QCollator collator(bool numbers);
};

} // namespace Core
