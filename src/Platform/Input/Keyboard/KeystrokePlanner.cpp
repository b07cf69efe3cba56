#include "Platform/Input/Keyboard/KeystrokePlanner.h"

#include <QSet>
#include <QTextBoundaryFinder>

#include <xkbcommon/xkbcommon.h>

#include <algorithm>

namespace Platform::Linux {

namespace {

constexpr uint32_t returnKeysym = 0xff0d;
constexpr uint32_t tabKeysym = 0xff09;

using Step = KeystrokePlanner::Step;
using SpareBindings = QList<std::pair<uint8_t, uint32_t>>;

// The keysyms of one grapheme cluster, a CR before LF counted once.
QList<uint32_t> keysymsOfCluster(QStringView cluster)
{
    QList<uint32_t> keysyms;
    const QList<uint> points = cluster.toUcs4();
    for (qsizetype i = 0; i < points.size(); ++i) {
        if (points[i] == u'\r' && i + 1 < points.size() && points[i + 1] == u'\n')
            continue;
        if (const uint32_t keysym = KeystrokePlanner::keysymOf(char32_t(points[i])))
            keysyms.append(keysym);
    }
    return keysyms;
}

qsizetype bindingOf(const SpareBindings& bindings, auto matches)
{
    const auto found = std::find_if(bindings.begin(), bindings.end(), matches);
    return found == bindings.end() ? -1 : found - bindings.begin();
}

// One chunk under way: its bindings first, then its keys.
struct TypingChunk {
    QList<Step> binds;
    QList<Step> keys;
    qsizetype units = 0;
    // Spare keys this chunk types on, which it must not bind afresh.
    QSet<uint8_t> spares;

    bool isEmpty() const { return units == 0; }
    void tap(uint8_t keycode)
    {
        keys.append({Step::Kind::press, keycode, 0});
        keys.append({Step::Kind::release, keycode, 0});
    }
};

// Adds the cluster's keys to the chunk, binding spare keys as needed; false,
// with nothing changed, when a binding would take a key the chunk types on.
bool addCluster(TypingChunk& chunk, SpareBindings& bindings, const QList<uint32_t>& keysyms, const TypingKeymap& keymap)
{
    const TypingChunk before = chunk;
    const SpareBindings boundBefore = bindings;
    for (const uint32_t keysym : keysyms) {
        if (const auto stroke = keymap.strokes.constFind(keysym); stroke != keymap.strokes.cend()) {
            for (const uint8_t modifier : stroke->modifiers)
                chunk.keys.append({Step::Kind::press, modifier, 0});
            chunk.tap(stroke->keycode);
            for (auto modifier = stroke->modifiers.crbegin(); modifier != stroke->modifiers.crend(); ++modifier)
                chunk.keys.append({Step::Kind::release, *modifier, 0});
            continue;
        }
        qsizetype index = bindingOf(bindings, [keysym](const auto& bound) { return bound.second == keysym; });
        if (index < 0) {
            // A spare key nobody bound, else the least recently used one this chunk does not type on.
            const auto unbound = std::find_if(keymap.spareKeycodes.cbegin(), keymap.spareKeycodes.cend(),
                                              [&](uint8_t keycode) {
                                                  return bindingOf(bindings, [keycode](const auto& bound) {
                                                             return bound.first == keycode;
                                                         }) < 0;
                                              });
            uint8_t keycode = 0;
            if (unbound != keymap.spareKeycodes.cend()) {
                keycode = *unbound;
            } else {
                index = bindingOf(bindings, [&](const auto& bound) { return !chunk.spares.contains(bound.first); });
                if (index < 0) {
                    chunk = before;
                    bindings = boundBefore;
                    return false;
                }
                keycode = bindings[index].first;
                bindings.removeAt(index);
            }
            chunk.binds.append({Step::Kind::bind, keycode, keysym});
            bindings.append({keycode, keysym});
            index = bindings.size() - 1;
        }
        const std::pair<uint8_t, uint32_t> used = bindings.takeAt(index);
        bindings.append(used);
        chunk.spares.insert(used.first);
        chunk.tap(used.first);
    }
    return true;
}

} // namespace

uint32_t KeystrokePlanner::keysymOf(char32_t character)
{
    if (character == U'\n' || character == U'\r')
        return returnKeysym;
    if (character == U'\t')
        return tabKeysym;
    if (character < 0x20 || (character >= 0x7f && character < 0xa0))
        return 0;
    return xkb_utf32_to_keysym(character);
}

void KeystrokePlanner::forget(uint8_t keycode)
{
    m_bindings.removeIf([keycode](const auto& bound) { return bound.first == keycode; });
}

std::optional<QList<KeystrokePlanner::Step>> KeystrokePlanner::plan(const QString& text, const TypingKeymap& keymap)
{
    SpareBindings bindings = m_bindings;
    bindings.removeIf([&keymap](const auto& bound) { return !keymap.spareKeycodes.contains(bound.first); });
    QList<Step> steps;
    TypingChunk chunk;
    const auto close = [&] {
        steps += chunk.binds;
        steps += chunk.keys;
        chunk = TypingChunk();
    };
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = clusters.toNextBoundary();
        if (end < 0)
            break;
        const QStringView cluster = QStringView(text).mid(start, end - start);
        start = end;
        const QList<uint32_t> keysyms = keysymsOfCluster(cluster);
        if (!chunk.isEmpty() && chunk.units + cluster.size() > chunkUnits)
            close();
        if (!addCluster(chunk, bindings, keysyms, keymap)) {
            if (chunk.isEmpty())
                return std::nullopt;
            close();
            if (!addCluster(chunk, bindings, keysyms, keymap))
                return std::nullopt;
        }
        chunk.units += cluster.size();
    }
    close();
    m_bindings = bindings;
    return steps;
}

} // namespace Platform::Linux
