#include "Features/Sound/StreamApp.h"

#include "Platform/Audio/SoundStream.h"

namespace Features::Sound {

QString StreamApp::keyOf(const Platform::SoundStream& stream)
{
    return stream.applicationId.isEmpty() ? stream.binary : stream.applicationId;
}

} // namespace Features::Sound
