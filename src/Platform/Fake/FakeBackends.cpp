#include "Platform/Fake/FakeBackends.h"

namespace Platform::Fake {

FakeBackends& FakeBackends::installed()
{
    return dynamic_cast<FakeBackends&>(Backends::current());
}

} // namespace Platform::Fake
