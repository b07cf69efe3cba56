#include "Support/ControlRows.h"

const Shell::Control* findControl(const QList<Shell::ControlGroup>& groups, const QString& id)
{
    for (const Shell::ControlGroup& group : groups) {
        for (const Shell::Control& control : group.controls) {
            if (control.id == id)
                return &control;
        }
    }
    return nullptr;
}

const Shell::ControlGroup* findGroup(const QList<Shell::ControlGroup>& groups, const QString& id)
{
    for (const Shell::ControlGroup& group : groups) {
        if (group.id == id)
            return &group;
    }
    return nullptr;
}

ControlRow rowOf(const Shell::Control& control)
{
    return {control.id, control.title, control.summary, control.symbol, control.inPalette};
}

bool operator==(const ControlRow& a, const ControlRow& b)
{
    return a.id == b.id && a.title == b.title && a.summary == b.summary && a.symbol == b.symbol &&
           a.inPalette == b.inPalette;
}
