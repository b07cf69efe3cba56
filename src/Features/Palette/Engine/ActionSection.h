#pragma once

#include "Shell/Palette/Action.h"

#include <QList>
#include <QString>

namespace Features::Palette {

// One titled block of the palette's result list; an empty title is untitled.
struct ActionSection {
    QString group;
    QList<Shell::Action> actions;

    friend bool operator==(const ActionSection&, const ActionSection&) = default;
};

} // namespace Features::Palette
