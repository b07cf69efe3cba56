#pragma once

#include "Platform/Input/Keyboard/SpareKeyBinding.h"

#include <QList>
#include <QString>

class QJsonObject;

namespace Platform {
class InputTapMaking;
}

namespace Features::Clipboard {

// The spare keys typing binds for characters the layout lacks (the paster's
// `typeText`, for the snippets and emoji too) are a change to the keymap
// that outlives the process: each is recorded in the system-state record,
// with what it held, before it is bound, and dropped from it once put back,
// so that what a run that ended without letting go left bound is put back at
// the next launch.
class SpareKeyRecord {
public:
    static inline const QString area = QStringLiteral("spareKeys");

    SpareKeyRecord(Platform::InputTapMaking& input, QString recordPath);

    // Puts back what an earlier run left bound, then has this run's bindings
    // recorded; what could not be put back stays in the record.
    void start();

    static QJsonObject recordOf(const QList<Platform::SpareKeyBinding>& bound);
    // The record as written; entries that are not keycodes with lists of
    // keysyms are left out.
    static QList<Platform::SpareKeyBinding> bindingsOf(const QJsonObject& record);

private:
    Platform::InputTapMaking& m_input;
    QString m_path;
};

} // namespace Features::Clipboard
