#pragma once

class QLayout;

namespace Features::Storage {

// The Space page's views rebuild parts of themselves as the model changes.
class SpaceLayouts {
public:
    // Takes everything out of `layout`; its widgets vanish at once and are
    // deleted once the event that asked for the rebuild is done with them.
    static void empty(QLayout* layout);
};

} // namespace Features::Storage
