#pragma once

#include "Platform/System/LoadedLibrary.h"

#include <tesseract/capi.h>

namespace Base {
class Logger;
}

namespace Platform::Linux {

// libtesseract's C interface, opened when text is first read.
struct TesseractFunctions {
    LoadedLibrary::Function<&TessBaseAPICreate> create;
    LoadedLibrary::Function<&TessBaseAPIDelete> destroy;
    LoadedLibrary::Function<&TessBaseAPIInit3> init;
    LoadedLibrary::Function<&TessBaseAPIGetAvailableLanguagesAsVector> availableLanguages;
    LoadedLibrary::Function<&TessDeleteTextArray> deleteTextArray;
    LoadedLibrary::Function<&TessDeleteText> deleteText;
    LoadedLibrary::Function<&TessBaseAPISetVariable> setVariable;
    LoadedLibrary::Function<&TessBaseAPISetPageSegMode> setPageSegMode;
    LoadedLibrary::Function<&TessBaseAPISetImage> setImage;
    LoadedLibrary::Function<&TessBaseAPISetSourceResolution> setSourceResolution;
    LoadedLibrary::Function<&TessBaseAPIAnalyseLayout> analyseLayout;
    LoadedLibrary::Function<&TessPageIteratorNext> pageNext;
    LoadedLibrary::Function<&TessPageIteratorDelete> deletePageIterator;
    LoadedLibrary::Function<&TessBaseAPIRecognize> recognize;
    LoadedLibrary::Function<&TessBaseAPIGetIterator> iterator;
    LoadedLibrary::Function<&TessResultIteratorGetPageIteratorConst> pageIterator;
    LoadedLibrary::Function<&TessPageIteratorBoundingBox> boundingBox;
    LoadedLibrary::Function<&TessPageIteratorIsAtBeginningOf> isAtBeginningOf;
    LoadedLibrary::Function<&TessResultIteratorGetUTF8Text> text;
    LoadedLibrary::Function<&TessResultIteratorNext> next;
    LoadedLibrary::Function<&TessResultIteratorDelete> deleteIterator;
    LoadedLibrary::Function<&TessBaseAPIClear> clear;
    LoadedLibrary::Function<&TessBaseAPISetInputImage> setInputImage;
    LoadedLibrary::Function<&TessPageIteratorBaseline> baseline;
    LoadedLibrary::Function<&TessPageIteratorOrientation> orientation;
    LoadedLibrary::Function<&TessMonitorCreate> createMonitor;
    LoadedLibrary::Function<&TessMonitorDelete> deleteMonitor;
    LoadedLibrary::Function<&TessMonitorSetCancelFunc> setCancel;
    LoadedLibrary::Function<&TessMonitorSetCancelThis> setCancelThis;
    LoadedLibrary::Function<&TessMonitorGetCancelThis> cancelThis;
    LoadedLibrary::Function<&TessMonitorSetProgressFunc> setProgress;

    // Nothing (said once) when libtesseract is not installed.
    static const TesseractFunctions* loaded();

    // libtesseract built with OpenMP runs each text line's network on a team
    // of four threads that spin while they wait: on a busy machine they stall
    // one another for minutes. Keeps every parallel region the calling
    // thread starts to that thread alone; OpenMP's setting belongs to the
    // thread, so each reading calls it. Nothing when OpenMP is not loaded.
    static void keepToCallingThread();
};

// What reading a page in bands needs beyond the C interface: a text line's
// height above and below its baseline, which only the C++ interface gives
// (`PageIterator::RowAttributes`), bound by its mangled name and called with
// the iterator as its first argument, as the C++ ABI passes `this`. Nothing
// when the library lacks it; pages are then read whole.
struct TesseractRowFunctions {
    using RowAttributes = void (*)(const TessPageIterator*, float* rowHeight, float* descenders, float* ascenders);
    LoadedLibrary::Symbol<RowAttributes, LoadedLibrary::spelled("_ZNK9tesseract12PageIterator13RowAttributesEPfS1_S1_")>
        rowAttributes;

    static const TesseractRowFunctions* loaded();
};

} // namespace Platform::Linux
