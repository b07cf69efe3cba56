#include "Platform/Input/Evdev/InputCapabilityBits.h"

#include <QByteArray>
#include <QList>

#include <linux/input.h>

namespace Platform::Linux {

namespace {

// More words than any bitmap the kernel has (KEY_MAX is 0x2ff).
constexpr qsizetype mostWords = 64;

} // namespace

InputCapabilityBits InputCapabilityBits::parse(QByteArrayView text)
{
    InputCapabilityBits bits;
    const QList<QByteArray> words = text.toByteArray().simplified().split(' ');
    if (words.size() > mostWords)
        return bits;
    for (auto word = words.crbegin(); word != words.crend(); ++word) {
        bool ok = false;
        const unsigned long long value = word->toULongLong(&ok, 16);
        if (!ok || word->size() > 16)
            return {};
        bits.m_words.push_back(value);
    }
    return bits;
}

bool InputCapabilityBits::has(unsigned bit) const
{
    constexpr unsigned wordBits = 8 * sizeof(long);
    const size_t word = bit / wordBits;
    return word < m_words.size() && (m_words[word] >> (bit % wordBits)) & 1;
}

bool InputCapabilityBits::isTouchpad(const InputCapabilityBits& abs, const InputCapabilityBits& keys,
                                     const InputCapabilityBits& properties)
{
    return abs.has(ABS_MT_POSITION_X) && keys.has(BTN_TOOL_FINGER) && !properties.has(INPUT_PROP_DIRECT);
}

} // namespace Platform::Linux
