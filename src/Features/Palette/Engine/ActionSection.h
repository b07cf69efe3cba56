#pragma once

#include "Features/Palette/Engine/Action.h"

#include <QList>
#include <QString>

namespace Features::Palette {

// One titled block of the palette's result list; an empty title is untitled.
struct ActionSection {
    QString group;
    QList<Action> actions;

    friend bool operator==(const ActionSection&, const ActionSection&) = default;
};

} // namespace Features::Palette
