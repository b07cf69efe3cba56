#include "Base/Text/JsonPieces.h"

#include "Base/Text/JsonFormatter.h"

#include <array>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Base {

namespace {

enum class ByteClass : unsigned char { other, backslash, quote, opener, closer, comma };

constexpr std::array<ByteClass, 256> byteClasses = [] {
    std::array<ByteClass, 256> classes{};
    classes['\\'] = ByteClass::backslash;
    classes['"'] = ByteClass::quote;
    classes['['] = ByteClass::opener;
    classes['{'] = ByteClass::opener;
    classes[']'] = ByteClass::closer;
    classes['}'] = ByteClass::closer;
    classes[','] = ByteClass::comma;
    return classes;
}();

void noteOpener(JsonPieces::Effect& effect, char opener)
{
    effect.opens.push_back(opener);
    if (effect.opens.size() > size_t(JsonFormatter::deepestNesting))
        effect.mismatched = true;
}

void noteCloser(JsonPieces::Effect& effect, char closer)
{
    const char opener = closer == ']' ? '[' : '{';
    if (effect.opens.empty())
        effect.closes.push_back(opener);
    else if (effect.opens.back() == opener)
        effect.opens.pop_back();
    else
        effect.mismatched = true;
}

void noteComma(JsonPieces::Effect& effect, qsizetype at)
{
    if (effect.firstComma >= 0)
        return;
    effect.firstComma = at;
    effect.closesBeforeComma = effect.closes;
    effect.opensBeforeComma = effect.opens;
}

// The open containers after `closes` and `opens` act on `stack`; false when
// they close what is not open.
bool applyEffect(QByteArray& stack, const std::string& closes, const std::string& opens)
{
    for (const char opener : closes) {
        if (stack.isEmpty() || stack.back() != opener)
            return false;
        stack.chop(1);
    }
    stack.append(opens.data(), qsizetype(opens.size()));
    return stack.size() <= JsonFormatter::deepestNesting;
}

// Where the scan stands between bytes: whether the next byte is escaped (an
// odd run of backslashes just went by) and, as the case outside has it,
// whether it is inside a string.
struct ScanState {
    bool escaped = false;
    bool inString = false;
};

void scanByte(JsonPieces::Stretch& stretch, ScanState& state, const char* bytes, qsizetype at)
{
    const char byte = bytes[at];
    const ByteClass kind = byteClasses[static_cast<unsigned char>(byte)];
    if (state.escaped) {
        state.escaped = false;
        return;
    }
    JsonPieces::Effect& effect = state.inString ? stretch.inside : stretch.outside;
    switch (kind) {
    case ByteClass::other:
        break;
    case ByteClass::backslash:
        state.escaped = true;
        break;
    case ByteClass::quote:
        state.inString = !state.inString;
        stretch.oddQuotes = !stretch.oddQuotes;
        break;
    case ByteClass::opener:
        noteOpener(effect, byte);
        break;
    case ByteClass::closer:
        noteCloser(effect, byte);
        break;
    case ByteClass::comma:
        noteComma(effect, at);
        break;
    }
}

#if defined(__SSE2__)

// One bit per byte of 64 for each kind of byte the scan looks at.
struct ByteMasks {
    std::uint64_t backslashes = 0;
    std::uint64_t quotes = 0;
    std::uint64_t brackets = 0;
    std::uint64_t commas = 0;
};

ByteMasks byteMasks(const char* bytes)
{
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i comma = _mm_set1_epi8(',');
    // With the case bit set, '[' is '{' and ']' is '}', and nothing else is.
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i opener = _mm_set1_epi8('{');
    const __m128i closer = _mm_set1_epi8('}');
    ByteMasks masks;
#pragma GCC unroll 4
    for (int block = 0; block < 4; ++block) {
        const __m128i sixteen = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * block));
        const __m128i folded = _mm_or_si128(sixteen, caseBit);
        const auto bits = [block](__m128i matches) {
            return std::uint64_t(unsigned(_mm_movemask_epi8(matches))) << (16 * block);
        };
        masks.backslashes |= bits(_mm_cmpeq_epi8(sixteen, backslash));
        masks.quotes |= bits(_mm_cmpeq_epi8(sixteen, quote));
        masks.brackets |= bits(_mm_or_si128(_mm_cmpeq_epi8(folded, opener), _mm_cmpeq_epi8(folded, closer)));
        masks.commas |= bits(_mm_cmpeq_epi8(sixteen, comma));
    }
    return masks;
}

// The bytes that an odd run of backslashes escapes; `escaped` carries the
// run that reaches the end into the next 64.
std::uint64_t escapedBytes(std::uint64_t backslashes, bool& escaped)
{
    std::uint64_t result = 0;
    bool carried = escaped;
    escaped = false;
    if (carried && !(backslashes & 1)) {
        result |= 1;
        carried = false;
    }
    while (backslashes) {
        const int start = __builtin_ctzll(backslashes);
        const std::uint64_t fromStart = ~(backslashes >> start);
        const int length = fromStart ? __builtin_ctzll(fromStart) : 64 - start;
        const bool odd = ((length & 1) != 0) != (start == 0 && carried);
        if (start + length >= 64) {
            escaped = odd;
            break;
        }
        if (odd)
            result |= std::uint64_t(1) << (start + length);
        backslashes &= ~(((std::uint64_t(1) << length) - 1) << start);
    }
    return result;
}

// Each bit's parity of the bits up to and including it.
std::uint64_t prefixParity(std::uint64_t bits)
{
    for (int shift = 1; shift < 64; shift *= 2)
        bits ^= bits << shift;
    return bits;
}

// The brackets and the first comma of one case, in order.
void takeStructure(JsonPieces::Effect& effect, const char* bytes, qsizetype base, std::uint64_t brackets,
                   std::uint64_t commas)
{
    std::uint64_t marks = brackets | (effect.firstComma < 0 ? commas : 0);
    while (marks) {
        const int bit = __builtin_ctzll(marks);
        marks &= marks - 1;
        const char byte = bytes[base + bit];
        if (byte == ',') {
            noteComma(effect, base + bit);
            marks &= ~commas;
        } else if (byte == '[' || byte == '{') {
            noteOpener(effect, byte);
        } else {
            noteCloser(effect, byte);
        }
    }
}

// Sixty-four bytes at once: most bytes are neither quotes nor structure,
// and which side of a string each stands on follows from the quotes'
// running parity.
void scanBlock(JsonPieces::Stretch& stretch, ScanState& state, const char* bytes, qsizetype base)
{
    const ByteMasks masks = byteMasks(bytes + base);
    const std::uint64_t escaped =
        (masks.backslashes || state.escaped) ? escapedBytes(masks.backslashes, state.escaped) : 0;
    const std::uint64_t quotes = masks.quotes & ~escaped;
    const std::uint64_t brackets = masks.brackets & ~escaped;
    const std::uint64_t commas = masks.commas & ~escaped;
    std::uint64_t inString = prefixParity(quotes);
    if (state.inString)
        inString = ~inString;
    state.inString = (inString >> 63) != 0;
    if (__builtin_popcountll(quotes) & 1)
        stretch.oddQuotes = !stretch.oddQuotes;
    if ((brackets | commas) & ~inString)
        takeStructure(stretch.outside, bytes, base, brackets & ~inString, commas & ~inString);
    if ((brackets | commas) & inString)
        takeStructure(stretch.inside, bytes, base, brackets & inString, commas & inString);
}

#endif

} // namespace

// Quotes, backslashes and brackets are the same bytes in either case; which
// of them are strings' is not. Each bracket and comma goes to the case in
// which it stands outside a string.
JsonPieces::Stretch JsonPieces::scan(QByteArrayView document, qsizetype begin, qsizetype end)
{
    Stretch stretch;
    ScanState state;
    // An odd run of backslashes just before it escapes its first byte.
    for (qsizetype at = begin; at > 0 && document[at - 1] == '\\'; --at)
        state.escaped = !state.escaped;
    const char* const bytes = document.data();
    qsizetype at = begin;
#if defined(__SSE2__)
    for (; end - at >= 64; at += 64)
        scanBlock(stretch, state, bytes, at);
#endif
    for (; at < end; ++at)
        scanByte(stretch, state, bytes, at);
    return stretch;
}

std::vector<JsonPieces::Piece> JsonPieces::join(const std::vector<Stretch>& stretches)
{
    std::vector<Piece> pieces{Piece{}};
    QByteArray stack;
    bool inString = false;
    for (size_t index = 0; index < stretches.size(); ++index) {
        const Stretch& stretch = stretches[index];
        const Effect& effect = inString ? stretch.inside : stretch.outside;
        if (effect.mismatched)
            return {Piece{}};
        // A comma at the top level is no JSON; the reader says so.
        QByteArray atComma = stack;
        if (index > 0 && effect.firstComma >= 0 && applyEffect(atComma, effect.closesBeforeComma, effect.opensBeforeComma)
            && !atComma.isEmpty())
            pieces.push_back({effect.firstComma + 1, atComma});
        if (!applyEffect(stack, effect.closes, effect.opens))
            return {Piece{}};
        inString = inString != stretch.oddQuotes;
    }
    return pieces;
}

} // namespace Base
