#include "Features/Windows/QuitOnCloseCandidates.h"

#include "Features/Windows/QuitOnClosePolicy.h"

#include <QCollator>
#include <QLocale>
#include <QSet>

#include <algorithm>

namespace Features::Windows {

QList<QuitOnCloseCandidate> QuitOnCloseCandidate::running(const QList<Platform::RunningApplication>& applications,
                                                          const QStringList& listed, const std::optional<QString>& own)
{
    QSet<QString> seen(listed.cbegin(), listed.cend());
    QList<QuitOnCloseCandidate> candidates;
    for (const Platform::RunningApplication& application : applications) {
        if (!application.isRegular || !application.identifier || application.identifier->isEmpty())
            continue;
        const QString& identifier = *application.identifier;
        if (QuitOnClosePolicy::neverQuit().contains(identifier) || identifier == own || seen.contains(identifier))
            continue;
        seen.insert(identifier);
        candidates.append({identifier, application.name.value_or(identifier)});
    }
    // The C locale orders by code point alone, numbers too.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(candidates.begin(), candidates.end(),
                     [&collator](const QuitOnCloseCandidate& a, const QuitOnCloseCandidate& b) {
                         return collator.compare(a.name, b.name) < 0;
                     });
    return candidates;
}

} // namespace Features::Windows
