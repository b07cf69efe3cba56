#include "Features/PDF/PDFFailure.h"

#include <array>
#include <utility>

namespace Features::PDF {

namespace {

const std::array<std::pair<PDFFailure::Kind, const char*>, 6> pdfFailureWords{{
    {PDFFailure::Kind::unreadable, "unreadable"},
    {PDFFailure::Kind::locked, "locked"},
    {PDFFailure::Kind::needsTwo, "needsTwo"},
    {PDFFailure::Kind::notSmaller, "notSmaller"},
    {PDFFailure::Kind::writeFailed, "writeFailed"},
    {PDFFailure::Kind::noFreeName, "noFreeName"},
}};

} // namespace

QString PDFFailure::sentence() const
{
    switch (kind) {
    case Kind::unreadable:
        return QStringLiteral("\u201c") + name + QStringLiteral("\u201d could not be read as a PDF");
    case Kind::locked:
        return QStringLiteral("\u201c") + name + QStringLiteral("\u201d is protected by a password, so it is left alone");
    case Kind::needsTwo:
        return QStringLiteral("Merging needs two PDFs or more");
    case Kind::notSmaller:
        return QStringLiteral("Already about as small as it gets");
    case Kind::writeFailed:
        break;
    case Kind::noFreeName:
        return QStringLiteral("No free name in that folder");
    }
    return QStringLiteral("Could not write the result. Is the folder read-only?");
}

QString PDFFailure::word() const
{
    for (const auto& [each, text] : pdfFailureWords)
        if (each == kind)
            return QString::fromLatin1(text);
    return {};
}

std::optional<PDFFailure::Kind> PDFFailure::kindOf(const QString& word)
{
    for (const auto& [each, text] : pdfFailureWords)
        if (word == QLatin1String(text))
            return each;
    return std::nullopt;
}

} // namespace Features::PDF
