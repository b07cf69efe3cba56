#include "Shell/Palette/WordBoundary.h"

#include <algorithm>

namespace Shell {

QList<qsizetype> WordBoundary::starts(const QString& text)
{
    QList<qsizetype> starts;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (beginsWord(text, at))
            starts.append(at);
    }
    std::stable_sort(starts.begin(), starts.end(), StartOrder{text});
    return starts;
}

} // namespace Shell
