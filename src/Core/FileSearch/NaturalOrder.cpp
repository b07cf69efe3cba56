#include "Core/FileSearch/NaturalOrder.h"

namespace Core {

QCollator NaturalOrder::collator(bool numbers)
{
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedStates)
                                                              : QLocale();
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(numbers);
    return collator;
}

} // namespace Core
