#include "Features/DiskImages/EmbeddedSignature.h"

#include "Core/Applications/AppImageHeader.h"

#include <algorithm>

namespace Features::DiskImages {

namespace {

QByteArray withoutPadding(QByteArrayView bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && bytes.at(end - 1) == '\0')
        --end;
    return bytes.first(end).toByteArray();
}

} // namespace

std::optional<EmbeddedSignature> EmbeddedSignature::read(QByteArrayView elf)
{
    const auto signature = Core::AppImageHeader::section(elf, ".sha256_sig");
    if (!signature)
        return std::nullopt;
    EmbeddedSignature embedded;
    embedded.signature = withoutPadding(*signature);
    embedded.zeroed.append({signature->data() - elf.data(), signature->size()});
    if (const auto key = Core::AppImageHeader::section(elf, ".sig_key")) {
        embedded.key = withoutPadding(*key);
        embedded.zeroed.append({key->data() - elf.data(), key->size()});
    }
    return embedded;
}

bool EmbeddedSignature::streamSigned(QIODevice& file, const std::function<bool(QByteArrayView)>& take) const
{
    constexpr qint64 chunkSize = 1 << 20;
    if (!file.seek(0))
        return false;
    qint64 position = 0;
    while (!file.atEnd()) {
        QByteArray chunk = file.read(chunkSize);
        if (chunk.isEmpty())
            return false;
        const qint64 end = position + chunk.size();
        for (const Span& span : zeroed) {
            const qint64 from = std::max(span.offset, position);
            const qint64 to = std::min(span.offset + span.size, end);
            if (from < to)
                std::fill(chunk.begin() + (from - position), chunk.begin() + (to - position), '\0');
        }
        if (!take(chunk))
            return false;
        position = end;
    }
    return true;
}

} // namespace Features::DiskImages
