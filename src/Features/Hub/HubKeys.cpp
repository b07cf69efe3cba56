#include "Features/Hub/HubKeys.h"

#include <Qt>

namespace Features::Hub {

namespace {

HubKeyMeaning hubKeyMove(HubGrid::Move move)
{
    return {HubKeyMeaning::Kind::move, 0, move};
}

} // namespace

HubKeyMeaning HubKeyMeaning::of(const HubKeyPress& press, bool queryIsEmpty)
{
    using Kind = HubKeyMeaning::Kind;
    if (press.digit && *press.digit >= 1 && *press.digit <= 9) {
        // Digits go into the search once something is typed or another
        // modifier is held.
        if (press.ctrl || (!press.shift && !press.alt && queryIsEmpty))
            return {Kind::openNumbered, *press.digit};
    }
    switch (press.qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {Kind::openSelected};
    case Qt::Key_Tab:
        return {Kind::toggleScope};
    case Qt::Key_Escape:
        return {queryIsEmpty ? Kind::hide : Kind::clearQuery};
    case Qt::Key_Left:
        return hubKeyMove(press.ctrl ? HubGrid::Move::previousPage : HubGrid::Move::left);
    case Qt::Key_Right:
        return hubKeyMove(press.ctrl ? HubGrid::Move::nextPage : HubGrid::Move::right);
    case Qt::Key_Down:
        return hubKeyMove(HubGrid::Move::down);
    case Qt::Key_Up:
        return hubKeyMove(HubGrid::Move::up);
    default:
        return {};
    }
}

} // namespace Features::Hub
