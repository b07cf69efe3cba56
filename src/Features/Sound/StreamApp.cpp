#include "Features/Sound/StreamApp.h"

#include "Platform/Audio/SoundStream.h"

namespace Features::Sound {

QString StreamApp::keyOf(const Platform::SoundStream& stream)
{
    return stream.applicationName.isEmpty() ? stream.binary : stream.applicationName;
}

} // namespace Features::Sound
