#pragma once

#include <QByteArray>

class QImage;

// Image files in memory, as other applications hand them over.
QByteArray encodedImage(const QImage& image, const char* format);
// A valid 1 × 1 PNG whose header claims other dimensions, with a checksum
// that matches, so a reader takes the claim at its word.
QByteArray pngClaiming(quint32 width, quint32 height);
