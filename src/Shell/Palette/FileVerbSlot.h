#pragma once

namespace Shell {

// Where a feature's verbs for files stand in the one list that every row
// standing for files offers (found, typed and selected files, the clipboard
// history's files, recent captures), in this order; verbs at one slot keep
// the order they were added in.
enum class FileVerbSlot {
    open,     // Open, Reveal, Preview, Open With…, Copy Path, Copy File
    shelf,    // Add to Shelf
    terminal, // Open in the chosen terminal
    fileWork, // Move To…, Copy To…, Share…, Compress, Get Info
    pdf,      // for PDFs only
    pictures, // for pictures only
};

} // namespace Shell
