#pragma once

#include "Shell/FeatureModule.h"
#include "Shell/Palette/Action.h"

#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

namespace Base {
class RunStop;
class SerialQueue;
}

namespace Platform {
class FileManager;
}

namespace Shell {
class TemporaryRecord;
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
// shown in the file manager. The folder a job makes its hidden documents in
// is recorded while it runs; a quit ends the helper with its Ghostscript and
// removes what it half made, and the launch sweeps what a killed run left.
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
    std::shared_ptr<Base::RunStop> m_stop;
    std::shared_ptr<Shell::TemporaryRecord> m_record;
    std::unique_ptr<Base::SerialQueue> m_queue;
};

} // namespace Features::PDF
