#include "Platform/Capture/TesseractBands.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <vector>

namespace Platform::Linux {

namespace {

constexpr double tesseractBandsNever = std::numeric_limits<double>::infinity();

// Only the starts just above a band's top are tried: one further up leaves
// more lines in it whole.
constexpr qsizetype tesseractBandsStartsTried = 6;

double tesseractBandsWhole(const TesseractBands::Line& line)
{
    const int height = std::max(line.readBottom - line.readTop + 1, 1);
    return double(line.box.width()) * TesseractBands::engineLineHeight / height;
}

} // namespace

double TesseractBands::cost(const Line& line, int from)
{
    if (line.readBottom < from - rowError)
        return 0;
    if (line.readBottom < from + rowError)
        return tesseractBandsNever;
    if (from <= line.readTop - rowError)
        return tesseractBandsWhole(line);
    const int strip = line.readBottom - from + 1;
    return 2.0 * line.box.width() * engineLineHeight / strip;
}

TesseractBands::Start TesseractBands::startOf(const QList<Line>& lines, qsizetype first, qsizetype end)
{
    if (first <= 0)
        return {0, 0};
    int top = std::numeric_limits<int>::max();
    for (qsizetype line = first; line < end; ++line)
        top = std::min(top, lines.at(line).readTop - rowError);
    top = std::max(top, 0);
    // Just below the last row of a line above, that line is left out whole.
    std::vector<int> tried{top};
    for (qsizetype line = 0; line < first; ++line) {
        const int below = lines.at(line).readBottom + rowError + 1;
        if (below <= top)
            tried.push_back(below);
    }
    std::sort(tried.begin(), tried.end(), std::greater<>());
    tried.erase(std::unique(tried.begin(), tried.end()), tried.end());
    tried.resize(std::min<size_t>(tried.size(), size_t(tesseractBandsStartsTried)));
    Start best{top, tesseractBandsNever};
    for (const int from : tried) {
        double waste = 0;
        for (qsizetype line = 0; line < first && waste < best.waste; ++line)
            waste += cost(lines.at(line), from);
        if (waste < best.waste)
            best = {from, waste};
    }
    return best;
}

QList<TesseractBands::Band> TesseractBands::plan(const QList<Line>& lines, int most, double layoutCost, bool exactly)
{
    const qsizetype count = lines.size();
    const QList<Band> whole{{0, count, 0}};
    const qsizetype bands = std::min<qsizetype>(most, count);
    if (bands <= 1)
        return whole;
    std::vector<double> before(size_t(count) + 1, 0);
    for (qsizetype line = 0; line < count; ++line)
        before[size_t(line) + 1] = before[size_t(line)] + tesseractBandsWhole(lines.at(line));
    // A band's start depends on its first line and its highest: most bands
    // of one first line share it.
    std::vector<QHash<int, Start>> startsByTop(static_cast<size_t>(count));
    const auto start = [&](qsizetype first, qsizetype end, int top) {
        QHash<int, Start>& known = startsByTop[size_t(first)];
        auto found = known.constFind(top);
        if (found == known.cend())
            found = known.insert(top, startOf(lines, first, end));
        return *found;
    };
    // The longest band of the best cut of the first lines into each number
    // of bands, and where its last band starts.
    const size_t side = size_t(count) + 1;
    std::vector<std::vector<double>> longest(size_t(bands) + 1, std::vector<double>(side, tesseractBandsNever));
    std::vector<std::vector<qsizetype>> cut(size_t(bands) + 1, std::vector<qsizetype>(side, 0));
    for (qsizetype end = 1; end <= count; ++end)
        longest[1][size_t(end)] = before[size_t(end)];
    for (qsizetype band = 2; band <= bands; ++band) {
        for (qsizetype end = band; end <= count; ++end) {
            int top = std::numeric_limits<int>::max();
            for (qsizetype first = end - 1; first >= band - 1; --first) {
                top = std::min(top, lines.at(first).readTop);
                const double earlier = longest[size_t(band) - 1][size_t(first)];
                if (earlier >= longest[size_t(band)][size_t(end)])
                    continue;
                const double own = before[size_t(end)] - before[size_t(first)] + layoutCost + start(first, end, top).waste;
                const double here = std::max(earlier, own);
                if (here < longest[size_t(band)][size_t(end)]) {
                    longest[size_t(band)][size_t(end)] = here;
                    cut[size_t(band)][size_t(end)] = first;
                }
            }
        }
    }
    // Each number of bands cut as well as it can be, and what its bands
    // cost together: the work the engines do between them.
    const auto cutInto = [&](qsizetype count_) {
        QList<Band> planned(count_);
        double total = 0;
        qsizetype end = count;
        for (qsizetype band = count_; band >= 1; --band) {
            const qsizetype first = band > 1 ? cut[size_t(band)][size_t(end)] : 0;
            const Start start = startOf(lines, first, end);
            planned[band - 1] = {first, end, start.readFrom};
            total += before[size_t(end)] - before[size_t(first)] + (first > 0 ? start.waste + layoutCost : 0);
            end = first;
        }
        return std::pair(planned, total);
    };
    qsizetype chosen = bands;
    if (!exactly) {
        // A further band only where it shortens the reading by at least
        // the work it adds to the machine's.
        chosen = 1;
        double total = before[size_t(count)];
        while (chosen < bands && longest[size_t(chosen) + 1][size_t(count)] != tesseractBandsNever) {
            const double more = cutInto(chosen + 1).second;
            if (longest[size_t(chosen)][size_t(count)] - longest[size_t(chosen) + 1][size_t(count)] < more - total)
                break;
            ++chosen;
            total = more;
        }
    }
    if (longest[size_t(chosen)][size_t(count)] == tesseractBandsNever)
        return whole;
    return cutInto(chosen).first;
}

} // namespace Platform::Linux
