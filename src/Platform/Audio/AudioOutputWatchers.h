#pragma once

#include "Platform/Audio/AudioOutputWatch.h"

#include <functional>
#include <memory>

namespace Platform {

// The watches on one backend's sound outputs, added and told on the GUI
// thread. A watch that outlives the backend is ended with it.
class AudioOutputWatchers {
public:
    AudioOutputWatchers();
    ~AudioOutputWatchers();
    AudioOutputWatchers(const AudioOutputWatchers&) = delete;
    AudioOutputWatchers& operator=(const AudioOutputWatchers&) = delete;

    [[nodiscard]] std::unique_ptr<AudioOutputWatch> add(std::function<void()> changed);
    // Calls each watch's `changed` now; one dropped by another's call is not called.
    void tell();
    // From any thread: tells the watches on the GUI thread a frame from now,
    // once however often it is asked meanwhile; nothing while none watches.
    void tellSoon();
    // From any thread.
    bool isWatched() const;

private:
    struct List;
    std::shared_ptr<List> m_list;
};

} // namespace Platform
