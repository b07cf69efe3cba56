#pragma once

#include "Base/Files/DirectorySizer.h"

namespace Features::Storage {

// How every storage walk measures: it never enters another mount, and the
// scan pool's free threads help when the walk is given it.
inline Base::DirectorySizer::Options storageWalkOptions(QThreadPool* pool = nullptr)
{
    return {pool, true};
}

} // namespace Features::Storage
