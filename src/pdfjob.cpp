#include "Features/PDF/PDFJob.h"

#include <QCoreApplication>

// The PDF helper: one job of the palette's, in a process of its own, so a
// malformed file can only fail its job. It links what the jobs need and no
// more, so it starts in a fraction of the app's time.
int main(int argc, char** argv)
{
    QCoreApplication helper(argc, argv);
    return Features::PDF::PDFJob::main(QCoreApplication::arguments().mid(1), QCoreApplication::applicationDirPath());
}
