#include "Features/NetworkInspector/Http/ChunkParser.h"

#include <algorithm>
#include <limits>

namespace Features::NetworkInspector {

namespace {

int hexDigit(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'a' && character <= 'f')
        return character - 'a' + 10;
    if (character >= 'A' && character <= 'F')
        return character - 'A' + 10;
    return -1;
}

} // namespace

void ChunkParser::endSizeLine()
{
    if (m_size == 0) {
        m_state = State::trailerStart;
        return;
    }
    m_left = m_size;
    m_state = State::data;
}

void ChunkParser::skipData(qint64 count)
{
    if (m_state != State::data)
        return;
    m_left -= std::min(count, m_left);
    if (m_left == 0)
        m_state = State::dataReturn;
}

std::optional<qsizetype> ChunkParser::feed(QByteArrayView bytes)
{
    qsizetype at = 0;
    while (at < bytes.size() && m_state != State::done && m_state != State::malformed) {
        const char character = bytes[at];
        switch (m_state) {
        case State::size: {
            const int digit = hexDigit(character);
            if (digit >= 0) {
                // A size past 63 bits is read by no two peers alike.
                if (m_size > (std::numeric_limits<qint64>::max() - digit) / 16) {
                    m_state = State::malformed;
                    break;
                }
                m_size = m_size * 16 + digit;
                m_hasSizeDigit = true;
            } else if (!m_hasSizeDigit) {
                m_state = State::malformed;
            } else if (character == ';' || character == ' ' || character == '\t') {
                m_state = State::extension;
            } else if (character == '\r') {
                m_state = State::sizeLineFeed;
            } else if (character == '\n') {
                endSizeLine();
            } else {
                m_state = State::malformed;
            }
            ++at;
            break;
        }
        case State::extension: {
            const qsizetype end = bytes.sliced(at).indexOf('\n');
            if (end < 0) {
                at = bytes.size();
                break;
            }
            at += end + 1;
            endSizeLine();
            break;
        }
        case State::sizeLineFeed:
            if (character != '\n') {
                m_state = State::malformed;
                break;
            }
            ++at;
            endSizeLine();
            break;
        case State::data: {
            const qint64 taken = std::min<qint64>(m_left, bytes.size() - at);
            at += qsizetype(taken);
            m_left -= taken;
            if (m_left == 0)
                m_state = State::dataReturn;
            break;
        }
        case State::dataReturn:
            if (character == '\r') {
                m_state = State::dataLineFeed;
            } else if (character == '\n') {
                m_size = 0;
                m_hasSizeDigit = false;
                m_state = State::size;
            } else {
                m_state = State::malformed;
                break;
            }
            ++at;
            break;
        case State::dataLineFeed:
            if (character != '\n') {
                m_state = State::malformed;
                break;
            }
            ++at;
            m_size = 0;
            m_hasSizeDigit = false;
            m_state = State::size;
            break;
        case State::trailerStart:
            ++at;
            if (character == '\r')
                m_state = State::endLineFeed;
            else if (character == '\n')
                m_state = State::done;
            else
                m_state = State::trailer;
            break;
        case State::trailer: {
            const qsizetype end = bytes.sliced(at).indexOf('\n');
            if (end < 0) {
                at = bytes.size();
                break;
            }
            at += end + 1;
            m_state = State::trailerStart;
            break;
        }
        case State::endLineFeed:
            if (character != '\n') {
                m_state = State::malformed;
                break;
            }
            ++at;
            m_state = State::done;
            break;
        case State::done:
        case State::malformed:
            break;
        }
    }
    if (m_state == State::done)
        return at;
    return std::nullopt;
}

} // namespace Features::NetworkInspector
