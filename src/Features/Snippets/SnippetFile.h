#pragma once

#include "Base/Result.h"

#include <QByteArray>
#include <QList>

namespace Features::Snippets {

struct Snippet;

// snippets.json's form: a JSON array of snippet objects, written indented.
// One object that cannot be read makes the whole file unreadable.
class SnippetFile {
public:
    static QByteArray encode(const QList<Snippet>& snippets);
    static Base::Result<QList<Snippet>> decode(const QByteArray& bytes);
};

} // namespace Features::Snippets
