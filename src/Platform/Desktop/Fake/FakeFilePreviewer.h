#pragma once

#include "Platform/Desktop/FilePreviewer.h"

#include <QStringList>

namespace Platform::Fake {

// Records the files it was asked to show.
class FakeFilePreviewer : public FilePreviewer {
public:
    void preview(const QString& path) override { previewed.append(path); }

    QStringList previewed;
};

} // namespace Platform::Fake
