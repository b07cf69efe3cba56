#pragma once

#include "Platform/Desktop/Files/FilePreviewer.h"

#include <QStringList>

namespace Platform::Fake {

// Records the files it was asked to show; with `hasPreviewer` false no
// previewer answers.
class FakeFilePreviewer : public FilePreviewer {
public:
    void preview(const QString& path, std::function<void()> noPreviewer) override
    {
        previewed.append(path);
        if (!hasPreviewer)
            noPreviewer();
    }
    void openInDefaultApplication(const QString& path) override { opened.append(path); }

    bool hasPreviewer = true;
    QStringList previewed;
    QStringList opened;
};

} // namespace Platform::Fake
