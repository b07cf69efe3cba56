#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>

#include <optional>

namespace Platform {

// What an open DRM file of a process says of its GPU client in
// /proc/<pid>/fdinfo/<fd>, where the driver counts it (amdgpu, i915, xe,
// msm and others): each engine's busy time since the client opened.
struct DrmClientTimes {
    // The device and client id: a process's files of one client share it.
    QByteArray client;
    QHash<QByteArray, quint64> engineNanoseconds; // "drm-engine-<name>: <n> ns"
    QHash<QByteArray, quint64> capacity;          // "drm-engine-capacity-<name>: <n>"; 1 when absent

    // Nothing for a file that is no DRM client or counts no engine.
    static std::optional<DrmClientTimes> parse(QByteArrayView fdinfo);

    bool operator==(const DrmClientTimes&) const = default;
};

} // namespace Platform
