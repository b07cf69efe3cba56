#pragma once

#include "Shell/FeatureModule.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace Base {
class SerialQueue;
}

namespace Platform {
class FileManager;
}

namespace UI {
struct FeatureContext;
class HUD;
}

namespace Features::PDF {

// What PDFs bring the palette: the verbs of PDF files, lent to its file
// verbs. Each press shows its progress word at once; the jobs run one at a
// time on "com.tessary.palette.pdf", each in the PDF helper process, and the
// outcome comes back as one overlay and one log line, with the results
// shown in the file manager.
class PDFFeature : public Shell::FeatureModule {
public:
    // `executable`: the program started as the helper (this one).
    PDFFeature(Platform::FileManager& fileManager, QString executable);
    ~PDFFeature() override;

    void install(UI::FeatureContext& context);

    QList<Shell::ActionAlternate> verbs(const QStringList& paths);

private:
    Platform::FileManager& m_fileManager;
    QString m_executable;
    QPointer<UI::HUD> m_hud;
    std::unique_ptr<Base::SerialQueue> m_queue;
};

} // namespace Features::PDF
