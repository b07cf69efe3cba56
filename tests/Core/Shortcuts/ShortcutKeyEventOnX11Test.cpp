#include "Core/Shortcuts/ShortcutKeyEvent.h"
#include "Platform/Input/Keyboard/X11KeyTable.h"

#include <QKeyEvent>

#include <gtest/gtest.h>

using Platform::Linux::X11KeyTable;

// Whatever the recorder stores from a desktop key event must be grabbable.
TEST(ShortcutKeyEventOnX11, EveryKeyTheRecorderStoresHasAKeysym)
{
    QList<int> keys;
    for (int key = Qt::Key_Space; key <= 0xFF; ++key)
        keys.append(key);
    for (int key = Qt::Key_Escape; key <= Qt::Key_Launch0; ++key)
        keys.append(key);
    int recorded = 0;
    for (int key : keys) {
        for (Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(Qt::MetaModifier), Qt::MetaModifier | Qt::KeypadModifier}) {
            const auto event = Core::ShortcutKeyEvent::fromQt(QKeyEvent(QEvent::KeyPress, key, modifiers));
            if (!event)
                continue;
            ++recorded;
            EXPECT_TRUE(X11KeyTable::keysym(event->keyCode)) << "Qt key " << key << " stored as " << event->keyCode;
        }
    }
    EXPECT_GT(recorded, 100);
}
