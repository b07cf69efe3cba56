#pragma once

#include <QByteArray>

#include <cstdint>

// The first block of a display's EDID with its maker, model, serial number
// and, when given, the monitor name descriptor.
inline QByteArray edidBytes(const char* vendor, uint16_t product, uint32_t serial, const char* name = nullptr)
{
    QByteArray block(128, '\0');
    const char header[] = {0, char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), char(0xFF), 0};
    for (int i = 0; i < 8; ++i)
        block[i] = header[i];
    const uint16_t maker = uint16_t((vendor[0] - 'A' + 1) << 10 | (vendor[1] - 'A' + 1) << 5 | (vendor[2] - 'A' + 1));
    block[8] = char(maker >> 8);
    block[9] = char(maker & 0xFF);
    block[10] = char(product & 0xFF);
    block[11] = char(product >> 8);
    for (int i = 0; i < 4; ++i)
        block[12 + i] = char((serial >> (8 * i)) & 0xFF);
    if (name) {
        // The second descriptor; the first is left as a timing.
        block[72 + 3] = char(0xFC);
        QByteArray text = QByteArray(name).left(13) + '\n';
        text = text.leftJustified(13, ' ');
        for (int i = 0; i < 13; ++i)
            block[72 + 5 + i] = text[i];
    }
    return block;
}
