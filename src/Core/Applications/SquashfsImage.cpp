#include "Core/Applications/SquashfsImage.h"

#include <QHash>

#include <lz4.h>
#include <lzma.h>
#include <zlib.h>
#include <zstd.h>

#include <limits>

namespace Core {

namespace squashfs_detail {

constexpr quint32 magic = 0x73717368; // "hsqs"
constexpr qsizetype superblockSize = 96;
constexpr qsizetype metadataSize = 8192;
constexpr quint32 noFragment = 0xFFFFFFFF;
constexpr quint32 uncompressedBlock = 1u << 24;
constexpr int fragmentsPerBlock = 512;
constexpr qsizetype metadataCacheCap = 256;

enum Compressor : quint16 { gzip = 1, xz = 4, lz4 = 5, zstd = 6 };

enum InodeType : quint16 {
    basicFolder = 1,
    basicFile = 2,
    basicLink = 3,
    extendedFolder = 8,
    extendedFile = 9,
    extendedLink = 10,
};

quint64 littleEndian(QByteArrayView bytes, qsizetype at, int width)
{
    quint64 value = 0;
    for (int index = width - 1; index >= 0; --index)
        value = value << 8 | quint8(bytes[at + index]);
    return value;
}

// a + b when it fits in 64 bits.
std::optional<quint64> sum(quint64 a, quint64 b)
{
    if (a > std::numeric_limits<quint64>::max() - b)
        return std::nullopt;
    return a + b;
}

struct Inode {
    quint16 type = 0;
    // A folder: where its listing starts and how long it is.
    quint64 listingBlock = 0;
    quint32 listingOffset = 0;
    quint64 listingSize = 0;
    // A file.
    quint64 blocksStart = 0;
    quint64 fileSize = 0;
    quint32 fragment = noFragment;
    quint32 fragmentOffset = 0;
    QList<quint32> blockSizes;
    // A link.
    QByteArray target;

    bool isFolder() const { return type == basicFolder || type == extendedFolder; }
    bool isFile() const { return type == basicFile || type == extendedFile; }
    bool isLink() const { return type == basicLink || type == extendedLink; }
};

struct ZstdContextFree {
    void operator()(ZSTD_DCtx* context) const { ZSTD_freeDCtx(context); }
};

struct ImageState {
    using Entry = SquashfsImage::Entry;
    using Kind = SquashfsImage::Kind;

    SquashfsImage::ReadAt readAt;
    quint16 compressor = 0;
    quint32 blockSize = 0;
    quint32 fragmentCount = 0;
    quint64 rootInode = 0;
    quint64 bytesUsed = 0;
    quint64 inodeTable = 0;
    quint64 folderTable = 0;
    quint64 fragmentTable = 0;
    std::unique_ptr<ZSTD_DCtx, ZstdContextFree> zstdContext;

    struct MetadataBlock {
        QByteArray bytes;
        quint64 next = 0; // where the following block starts
    };
    QHash<quint64, MetadataBlock> metadata;
    QHash<quint64, QList<Entry>> folders;
    QHash<quint64, QList<quint64>> folderInodes;
    quint64 fragmentPosition = std::numeric_limits<quint64>::max();
    QByteArray fragmentBytes;

    // The superblock's figures, when they describe an image this reads.
    bool load(QByteArrayView superblock)
    {
        if (superblock.size() != superblockSize || littleEndian(superblock, 0, 4) != magic)
            return false;
        blockSize = quint32(littleEndian(superblock, 12, 4));
        fragmentCount = quint32(littleEndian(superblock, 16, 4));
        compressor = quint16(littleEndian(superblock, 20, 2));
        const quint16 blockLog = quint16(littleEndian(superblock, 22, 2));
        const quint16 major = quint16(littleEndian(superblock, 28, 2));
        rootInode = littleEndian(superblock, 32, 8);
        bytesUsed = littleEndian(superblock, 40, 8);
        inodeTable = littleEndian(superblock, 64, 8);
        folderTable = littleEndian(superblock, 72, 8);
        fragmentTable = littleEndian(superblock, 80, 8);
        const bool knownCompressor = compressor == gzip || compressor == xz || compressor == lz4 || compressor == zstd;
        return major == 4 && knownCompressor && blockLog >= 12 && blockLog <= 20 && blockSize == 1u << blockLog
            && inodeTable >= quint64(superblockSize) && inodeTable < folderTable && folderTable < bytesUsed;
    }

    // Exactly `length` bytes inside the image, or nothing.
    std::optional<QByteArray> bytesAt(quint64 position, qsizetype length) const
    {
        const auto end = sum(position, quint64(length));
        if (length < 0 || !end || *end > bytesUsed)
            return std::nullopt;
        QByteArray bytes = readAt(position, length);
        if (bytes.size() != length)
            return std::nullopt;
        return bytes;
    }

    std::optional<QByteArray> decompress(QByteArrayView in, qsizetype cap)
    {
        QByteArray out(cap, Qt::Uninitialized);
        switch (compressor) {
        case gzip: {
            uLongf length = uLongf(cap);
            if (::uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(in.data()),
                    uLong(in.size()))
                != Z_OK)
                return std::nullopt;
            out.truncate(qsizetype(length));
            return out;
        }
        case xz: {
            uint64_t memoryLimit = 64 * 1024 * 1024;
            size_t inPosition = 0;
            size_t outPosition = 0;
            if (lzma_stream_buffer_decode(&memoryLimit, 0, nullptr, reinterpret_cast<const uint8_t*>(in.data()),
                    &inPosition, size_t(in.size()), reinterpret_cast<uint8_t*>(out.data()), &outPosition, size_t(cap))
                != LZMA_OK)
                return std::nullopt;
            out.truncate(qsizetype(outPosition));
            return out;
        }
        case lz4: {
            const int length = LZ4_decompress_safe(in.data(), out.data(), int(in.size()), int(cap));
            if (length < 0)
                return std::nullopt;
            out.truncate(length);
            return out;
        }
        case zstd: {
            if (!zstdContext)
                zstdContext.reset(ZSTD_createDCtx());
            if (!zstdContext)
                return std::nullopt;
            const size_t length = ZSTD_decompressDCtx(zstdContext.get(), out.data(), size_t(cap), in.data(), size_t(in.size()));
            if (ZSTD_isError(length))
                return std::nullopt;
            out.truncate(qsizetype(length));
            return out;
        }
        default:
            return std::nullopt;
        }
    }

    // The data block or fragment block whose size word is `word`, at
    // `position`, holding at most `cap` bytes once decompressed.
    std::optional<QByteArray> dataBlock(quint64 position, quint32 word, qsizetype cap)
    {
        const quint32 stored = word & ~uncompressedBlock;
        if (stored == 0 || stored > blockSize)
            return std::nullopt;
        const auto bytes = bytesAt(position, qsizetype(stored));
        if (!bytes)
            return std::nullopt;
        if (word & uncompressedBlock)
            return bytes->size() <= cap ? bytes : std::nullopt;
        return decompress(*bytes, cap);
    }

    const MetadataBlock* metadataBlock(quint64 position)
    {
        const auto cached = metadata.constFind(position);
        if (cached != metadata.cend())
            return &*cached;
        const auto header = bytesAt(position, 2);
        if (!header)
            return nullptr;
        const quint16 word = quint16(littleEndian(*header, 0, 2));
        const qsizetype stored = word & 0x7FFF;
        if (stored == 0 || stored > metadataSize)
            return nullptr;
        const auto bytes = bytesAt(position + 2, stored);
        if (!bytes)
            return nullptr;
        std::optional<QByteArray> plain = (word & 0x8000) ? bytes : decompress(*bytes, metadataSize);
        // Blocks are never written empty: one would make no progress.
        if (!plain || plain->isEmpty())
            return nullptr;
        if (metadata.size() >= metadataCacheCap)
            metadata.clear();
        return &*metadata.insert(position, MetadataBlock{*plain, position + 2 + quint64(stored)});
    }

    // `length` bytes of a metadata table from `offset` into its block at
    // `position`, running on into the blocks after it.
    std::optional<QByteArray> metadataBytes(quint64& position, quint32& offset, qsizetype length)
    {
        QByteArray out;
        out.reserve(length);
        while (out.size() < length) {
            const MetadataBlock* block = metadataBlock(position);
            if (!block || offset > quint32(block->bytes.size()))
                return std::nullopt;
            const qsizetype taken = std::min<qsizetype>(length - out.size(), block->bytes.size() - qsizetype(offset));
            out.append(block->bytes.constData() + offset, taken);
            offset += quint32(taken);
            if (offset == quint32(block->bytes.size())) {
                position = block->next;
                offset = 0;
            }
        }
        return out;
    }

    std::optional<Inode> inode(quint64 reference)
    {
        const auto start = sum(inodeTable, reference >> 16);
        if (!start || *start >= folderTable)
            return std::nullopt;
        quint64 position = *start;
        quint32 offset = quint32(reference & 0xFFFF);
        const auto header = metadataBytes(position, offset, 16);
        if (!header)
            return std::nullopt;
        Inode node;
        node.type = quint16(littleEndian(*header, 0, 2));
        switch (node.type) {
        case basicFolder: {
            const auto body = metadataBytes(position, offset, 16);
            if (!body)
                return std::nullopt;
            node.listingBlock = littleEndian(*body, 0, 4);
            node.listingSize = littleEndian(*body, 8, 2);
            node.listingOffset = quint32(littleEndian(*body, 10, 2));
            return node;
        }
        case extendedFolder: {
            const auto body = metadataBytes(position, offset, 24);
            if (!body)
                return std::nullopt;
            node.listingSize = littleEndian(*body, 4, 4);
            node.listingBlock = littleEndian(*body, 8, 4);
            node.listingOffset = quint32(littleEndian(*body, 18, 2));
            return node;
        }
        case basicFile:
        case extendedFile: {
            const bool extended = node.type == extendedFile;
            const auto body = metadataBytes(position, offset, extended ? 40 : 16);
            if (!body)
                return std::nullopt;
            if (extended) {
                node.blocksStart = littleEndian(*body, 0, 8);
                node.fileSize = littleEndian(*body, 8, 8);
                node.fragment = quint32(littleEndian(*body, 28, 4));
                node.fragmentOffset = quint32(littleEndian(*body, 32, 4));
            } else {
                node.blocksStart = littleEndian(*body, 0, 4);
                node.fragment = quint32(littleEndian(*body, 4, 4));
                node.fragmentOffset = quint32(littleEndian(*body, 8, 4));
                node.fileSize = littleEndian(*body, 12, 4);
            }
            return node;
        }
        case basicLink:
        case extendedLink: {
            const auto body = metadataBytes(position, offset, 8);
            if (!body)
                return std::nullopt;
            const quint64 targetSize = littleEndian(*body, 4, 4);
            if (targetSize == 0 || targetSize > quint64(SquashfsImage::linkTargetCap))
                return std::nullopt;
            const auto target = metadataBytes(position, offset, qsizetype(targetSize));
            if (!target)
                return std::nullopt;
            node.target = *target;
            return node;
        }
        default:
            return node;
        }
    }

    // A folder's entries and each one's inode, read once.
    bool list(quint64 reference, const Inode& folder)
    {
        if (folders.contains(reference))
            return true;
        // The recorded size counts the "." and ".." that are not stored.
        if (folder.listingSize < 3 || folder.listingSize - 3 > quint64(SquashfsImage::folderCap))
            return false;
        const qsizetype size = qsizetype(folder.listingSize - 3);
        const auto start = sum(folderTable, folder.listingBlock);
        if (!start)
            return false;
        quint64 position = *start;
        quint32 offset = folder.listingOffset;
        const auto listing = size == 0 ? std::optional<QByteArray>(QByteArray()) : metadataBytes(position, offset, size);
        if (!listing)
            return false;
        QList<Entry> entries;
        QList<quint64> inodes;
        qsizetype at = 0;
        while (at < size) {
            if (size - at < 12)
                return false;
            const quint64 count = littleEndian(*listing, at, 4) + 1;
            const quint64 block = littleEndian(*listing, at + 4, 4);
            at += 12;
            if (count > 256)
                return false;
            for (quint64 index = 0; index < count; ++index) {
                if (size - at < 8)
                    return false;
                const quint64 inodeOffset = littleEndian(*listing, at, 2);
                const quint16 type = quint16(littleEndian(*listing, at + 4, 2));
                const qsizetype nameSize = qsizetype(littleEndian(*listing, at + 6, 2)) + 1;
                at += 8;
                if (nameSize > size - at)
                    return false;
                const QByteArray name = listing->mid(at, nameSize);
                at += nameSize;
                // A name that could climb or nest is no name squashfs writes.
                if (name.contains('/') || name.contains('\0') || name == "." || name == "..")
                    continue;
                const Kind kind = type == basicFolder ? Kind::folder
                    : type == basicFile                ? Kind::file
                    : type == basicLink                ? Kind::link
                                                       : Kind::other;
                entries.append(Entry{name, kind});
                inodes.append(block << 16 | inodeOffset);
            }
        }
        folders.insert(reference, entries);
        folderInodes.insert(reference, inodes);
        return true;
    }

    std::optional<QByteArray> fragmentBlock(quint32 index)
    {
        if (index >= fragmentCount)
            return std::nullopt;
        const auto at = sum(fragmentTable, 8 * quint64(index / fragmentsPerBlock));
        const auto pointer = at ? bytesAt(*at, 8) : std::nullopt;
        if (!pointer)
            return std::nullopt;
        quint64 position = littleEndian(*pointer, 0, 8);
        quint32 offset = 16 * (index % fragmentsPerBlock);
        const auto entry = metadataBytes(position, offset, 16);
        if (!entry)
            return std::nullopt;
        const quint64 start = littleEndian(*entry, 0, 8);
        if (start == fragmentPosition)
            return fragmentBytes;
        const auto bytes = dataBlock(start, quint32(littleEndian(*entry, 8, 4)), blockSize);
        if (!bytes)
            return std::nullopt;
        fragmentPosition = start;
        fragmentBytes = *bytes;
        return bytes;
    }

    // A file's bytes: its whole blocks, then its tail from a fragment.
    std::optional<QByteArray> fileBytes(const Inode& file)
    {
        const qsizetype size = qsizetype(file.fileSize);
        QByteArray out;
        out.reserve(size);
        quint64 position = file.blocksStart;
        for (const quint32 word : file.blockSizes) {
            const qsizetype expected = std::min<qsizetype>(blockSize, size - out.size());
            const quint32 stored = word & ~uncompressedBlock;
            if (stored == 0) { // a sparse block
                out.append(QByteArray(expected, '\0'));
                continue;
            }
            const auto block = dataBlock(position, word, blockSize);
            const auto next = sum(position, stored);
            if (!block || block->size() != expected || !next)
                return std::nullopt;
            out.append(*block);
            position = *next;
        }
        if (file.fragment == noFragment)
            return out.size() == size ? std::optional<QByteArray>(out) : std::nullopt;
        const qsizetype length = size - out.size();
        const auto fragment = fragmentBlock(file.fragment);
        if (!fragment || file.fragmentOffset > quint32(fragment->size())
            || length > fragment->size() - qsizetype(file.fragmentOffset))
            return std::nullopt;
        out.append(fragment->constData() + file.fragmentOffset, length);
        return out;
    }

    // An inode; for a file no longer than `cap`, with its block sizes,
    // which follow its fixed part.
    std::optional<Inode> fileInode(quint64 reference, qsizetype cap)
    {
        auto node = inode(reference);
        if (!node || (node->type != basicFile && node->type != extendedFile) || node->fileSize > quint64(cap))
            return node;
        const qsizetype size = qsizetype(node->fileSize);
        const qsizetype blocks = node->fragment != noFragment ? size / blockSize : (size + blockSize - 1) / blockSize;
        quint64 position = inodeTable + (reference >> 16);
        quint32 offset = quint32(reference & 0xFFFF);
        const auto fixed = metadataBytes(position, offset, node->type == extendedFile ? 56 : 32);
        const auto sizes = fixed ? metadataBytes(position, offset, blocks * 4) : std::nullopt;
        if (!sizes)
            return std::nullopt;
        for (qsizetype index = 0; index < blocks; ++index) {
            const quint32 word = quint32(littleEndian(*sizes, index * 4, 4));
            if (word & ~(uncompressedBlock | (uncompressedBlock - 1)))
                return std::nullopt;
            node->blockSizes.append(word);
        }
        return node;
    }
};

} // namespace squashfs_detail

struct SquashfsImage::State : squashfs_detail::ImageState {
};

SquashfsImage::SquashfsImage(std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

SquashfsImage::SquashfsImage(SquashfsImage&&) noexcept = default;
SquashfsImage& SquashfsImage::operator=(SquashfsImage&&) noexcept = default;
SquashfsImage::~SquashfsImage() = default;

std::optional<SquashfsImage> SquashfsImage::open(ReadAt readAt)
{
    auto state = std::make_unique<State>();
    if (!state->load(readAt(0, squashfs_detail::superblockSize)))
        return std::nullopt;
    state->readAt = std::move(readAt);
    return SquashfsImage(std::move(state));
}

std::optional<QList<SquashfsImage::Entry>> SquashfsImage::topLevel()
{
    const auto root = m_state->inode(m_state->rootInode);
    if (!root || !root->isFolder() || !m_state->list(m_state->rootInode, *root))
        return std::nullopt;
    return m_state->folders.value(m_state->rootInode);
}

std::optional<QByteArray> SquashfsImage::read(QByteArrayView path, qsizetype cap)
{
    State& state = *m_state;
    QList<quint64> folders{state.rootInode};
    QList<QByteArray> rest = path.toByteArray().split('/');
    std::reverse(rest.begin(), rest.end());
    int hops = 0;
    int steps = 0;
    while (!rest.isEmpty()) {
        if (++steps > pathSteps)
            return std::nullopt;
        const QByteArray name = rest.takeLast();
        if (name.isEmpty() || name == ".")
            continue;
        if (name == "..") {
            if (folders.size() == 1)
                return std::nullopt; // out of the image
            folders.removeLast();
            continue;
        }
        const quint64 folderReference = folders.last();
        const auto folder = state.inode(folderReference);
        if (!folder || !folder->isFolder()
            || !state.list(folderReference, *folder))
            return std::nullopt;
        const QList<Entry>& entries = state.folders[folderReference];
        const qsizetype found = std::find_if(entries.cbegin(), entries.cend(), [&name](const Entry& entry) {
            return entry.name == name;
        }) - entries.cbegin();
        if (found == entries.size())
            return std::nullopt;
        const quint64 reference = state.folderInodes[folderReference].at(found);
        const auto node = state.fileInode(reference, cap);
        if (!node)
            return std::nullopt;
        if (node->isFolder()) {
            folders.append(reference);
        } else if (node->isLink()) {
            // An absolute target names the host's files, not the image's.
            if (++hops > linkHops || node->target.startsWith('/'))
                return std::nullopt;
            QList<QByteArray> target = node->target.split('/');
            std::reverse(target.begin(), target.end());
            rest.append(target);
        } else if (node->isFile()) {
            if (!rest.isEmpty() || node->fileSize > quint64(cap))
                return std::nullopt;
            return state.fileBytes(*node);
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt; // a folder
}

} // namespace Core
