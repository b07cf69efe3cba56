#pragma once

#include <QString>

namespace Features::Camera {

// What the preview shows: the camera's picture while it runs, else a symbol
// and a sentence for where the service stands.
struct CameraPreviewState {
    enum class Phase { idle, asking, denied, noCamera, starting, running, failed };

    Phase phase = Phase::idle;
    // The sentence of `failed`, shown as it is.
    QString failure;

    static CameraPreviewState failed(QString message) { return {Phase::failed, std::move(message)}; }

    // The sentence shown over the preview; empty while it runs.
    QString text() const;
    // The symbol above it.
    QString symbol() const;

    bool operator==(const CameraPreviewState&) const = default;
};

} // namespace Features::Camera
