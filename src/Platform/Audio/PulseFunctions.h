#pragma once

#include "Platform/System/LoadedLibrary.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/ext-stream-restore.h>
#include <pulse/introspect.h>
#include <pulse/proplist.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <pulse/volume.h>

namespace Base {
class Logger;
}

namespace Platform::Linux {

// libpulse, opened when the sound server is first asked: it and the codec
// libraries it pulls in stay unmapped in an app that never touches sound.
struct PulseFunctions {
    LoadedLibrary::Function<&pa_context_connect> contextConnect;
    LoadedLibrary::Function<&pa_context_disconnect> contextDisconnect;
    LoadedLibrary::Function<&pa_context_errno> contextErrno;
    LoadedLibrary::Function<&pa_context_get_server_info> contextGetServerInfo;
    LoadedLibrary::Function<&pa_context_get_sink_info_by_index> contextGetSinkInfoByIndex;
    LoadedLibrary::Function<&pa_context_get_sink_info_list> contextGetSinkInfoList;
    LoadedLibrary::Function<&pa_context_get_source_info_by_index> contextGetSourceInfoByIndex;
    LoadedLibrary::Function<&pa_context_get_source_info_list> contextGetSourceInfoList;
    LoadedLibrary::Function<&pa_context_get_sink_input_info_list> contextGetSinkInputInfoList;
    LoadedLibrary::Function<&pa_context_get_state> contextGetState;
    LoadedLibrary::Function<&pa_context_move_sink_input_by_index> contextMoveSinkInputByIndex;
    LoadedLibrary::Function<&pa_context_move_sink_input_by_name> contextMoveSinkInputByName;
    LoadedLibrary::Function<&pa_context_new> contextNew;
    LoadedLibrary::Function<&pa_context_set_default_sink> contextSetDefaultSink;
    LoadedLibrary::Function<&pa_context_set_default_source> contextSetDefaultSource;
    LoadedLibrary::Function<&pa_context_set_sink_mute_by_index> contextSetSinkMuteByIndex;
    LoadedLibrary::Function<&pa_context_set_sink_volume_by_index> contextSetSinkVolumeByIndex;
    LoadedLibrary::Function<&pa_context_set_source_volume_by_name> contextSetSourceVolumeByName;
    LoadedLibrary::Function<&pa_context_set_source_mute_by_name> contextSetSourceMuteByName;
    LoadedLibrary::Function<&pa_context_set_sink_input_volume> contextSetSinkInputVolume;
    LoadedLibrary::Function<&pa_context_set_state_callback> contextSetStateCallback;
    LoadedLibrary::Function<&pa_context_set_subscribe_callback> contextSetSubscribeCallback;
    LoadedLibrary::Function<&pa_context_subscribe> contextSubscribe;
    LoadedLibrary::Function<&pa_context_unref> contextUnref;
    LoadedLibrary::Function<&pa_cvolume_max> cvolumeMax;
    LoadedLibrary::Function<&pa_cvolume_scale> cvolumeScale;
    LoadedLibrary::Function<&pa_cvolume_valid> cvolumeValid;
    LoadedLibrary::Function<&pa_ext_stream_restore_read> extStreamRestoreRead;
    LoadedLibrary::Function<&pa_ext_stream_restore_write> extStreamRestoreWrite;
    LoadedLibrary::Function<&pa_operation_cancel> operationCancel;
    LoadedLibrary::Function<&pa_operation_unref> operationUnref;
    LoadedLibrary::Function<&pa_proplist_gets> proplistGets;
    LoadedLibrary::Function<&pa_strerror> strerror;
    LoadedLibrary::Function<&pa_threaded_mainloop_free> threadedMainloopFree;
    LoadedLibrary::Function<&pa_threaded_mainloop_get_api> threadedMainloopGetApi;
    LoadedLibrary::Function<&pa_threaded_mainloop_in_thread> threadedMainloopInThread;
    LoadedLibrary::Function<&pa_threaded_mainloop_lock> threadedMainloopLock;
    LoadedLibrary::Function<&pa_threaded_mainloop_new> threadedMainloopNew;
    LoadedLibrary::Function<&pa_threaded_mainloop_start> threadedMainloopStart;
    LoadedLibrary::Function<&pa_threaded_mainloop_stop> threadedMainloopStop;
    LoadedLibrary::Function<&pa_threaded_mainloop_unlock> threadedMainloopUnlock;

    // Nothing (said once) when libpulse is not installed.
    static const PulseFunctions* loaded();
    // Only asked once a connection has started, which needs the library.
    static const PulseFunctions& get() { return *loaded(); }
    static const Base::Logger& log();
};

} // namespace Platform::Linux
