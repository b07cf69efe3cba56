#pragma once

#include "Platform/Input/PointerReader.h"
#include "Platform/Input/X11KeyTable.h"

#include <QByteArray>

struct xcb_connection_t;

namespace Platform::Linux {

// One QueryPointer per read on a connection of its own, opened at the first
// read; the modifier masks (which Mod bit is Super, which Alt) are read once
// with it.
class X11PointerReader : public PointerReader {
public:
    // On `display`, or the session's when empty.
    explicit X11PointerReader(QByteArray display = {});
    ~X11PointerReader() override;

    std::optional<Reading> read() override;

private:
    bool connect();

    QByteArray m_display;
    xcb_connection_t* m_connection = nullptr;
    uint32_t m_root = 0;
    X11KeyTable::ModifierMasks m_masks;
};

} // namespace Platform::Linux
