#pragma once

#include <QStringList>

class QWidget;

namespace Tests {

// What a person would see wrong in a view laid out at its real size, found by
// walking the widgets' geometry (never by looking at pixels): two siblings a
// layout places drawn over each other; a widget a layout squeezed below the
// least it needs, or placed past its parent's edge; content wider than its
// scroll area; a label whose text is cut (wider than the label without word
// wrap, or taller than it with); a button or shortcut field whose text does
// not fit. One sentence per fault, naming the widget by its text.
QStringList layoutFaults(const QWidget& root);

} // namespace Tests
