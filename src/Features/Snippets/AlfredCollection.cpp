#include "Features/Snippets/AlfredCollection.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace Features::Snippets {

void AlfredCollection::sortEntriesByName()
{
    // The C locale's collator compares code units and ignores numeric mode.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                              : QLocale();
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(entries.begin(), entries.end(),
                     [&collator](const AlfredSnippetEntry& first, const AlfredSnippetEntry& second) {
                         return collator.compare(first.name, second.name) < 0;
                     });
}

} // namespace Features::Snippets
