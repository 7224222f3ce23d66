/*
 * Copies a file and expands it on the way when its first eight bytes are the SZDD signature.
 * LzCopy chooses the way: CopyPlain streams other files in chunks, while Expand runs libmspack on
 * byte arrays through a set of callbacks that stand in for its file access. Both ways write
 * through AtomicFileWriter, directly or by WriteFileAtomically, and report failure as false
 * instead of letting InOutError out.
 */
#include "platform/core/lzcopy.h"

#include "platform/core/errors.h"
#include "platform/core/files.h"

#include <QFile>
#include <QFileInfo>

#include <mspack.h>

#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The signature of a file packed by COMPRESS.EXE, which the LZ expander unpacks.
constexpr char kSzddSignature[] = "SZDD\x88\xF0\x27\x33";
// Given explicitly because the array also holds the closing zero of the literal.
constexpr qsizetype kSzddSignatureLength = 8;
constexpr qint64 kCopyChunk = 1 << 16;

// libmspack works on names; these two name the in-memory source and result.
constexpr char kInputName[] = "source";
constexpr char kOutputName[] = "target";

// One open handle of the library. Open sets either input or output, and the pointer left null
// makes the calls of the other direction fail.
struct MemoryFile {
    const QByteArray* input = nullptr;
    QByteArray* output = nullptr;
    qint64 position = 0;
};

// The base must stay the first member: the library hands back a pointer to it, and Open casts that
// pointer to the whole struct.
struct MemorySystem {
    mspack_system base{};
    const QByteArray* input = nullptr;
    QByteArray* output = nullptr;
};

mspack_file* Open(mspack_system* self, const char* name, int mode) {
    auto* system = reinterpret_cast<MemorySystem*>(self);
    auto* file = new MemoryFile;
    if (mode == MSPACK_SYS_OPEN_READ && std::strcmp(name, kInputName) == 0) {
        file->input = system->input;
    } else if (mode == MSPACK_SYS_OPEN_WRITE && std::strcmp(name, kOutputName) == 0) {
        file->output = system->output;
        // The result starts empty, since Write only appends.
        file->output->clear();
    } else {
        delete file;
        return nullptr;
    }
    return reinterpret_cast<mspack_file*>(file);
}

void Close(mspack_file* handle) {
    delete reinterpret_cast<MemoryFile*>(handle);
}

// Returns what is left when less than asked for: at position 8 of 10 bytes, a request for 4 gives
// 2 and the next one 0, the sign of the end. -1 means an error.
int Read(mspack_file* handle, void* buffer, int bytes) {
    auto* file = reinterpret_cast<MemoryFile*>(handle);
    if (!file->input || bytes < 0) return -1;
    const qint64 count = std::min<qint64>(bytes, file->input->size() - file->position);
    if (count <= 0) return 0;
    std::memcpy(buffer, file->input->constData() + file->position, static_cast<std::size_t>(count));
    file->position += count;
    return static_cast<int>(count);
}

int Write(mspack_file* handle, void* buffer, int bytes) {
    auto* file = reinterpret_cast<MemoryFile*>(handle);
    if (!file->output || bytes < 0) return -1;
    file->output->append(static_cast<const char*>(buffer), bytes);
    return bytes;
}

int Seek(mspack_file* handle, off_t offset, int mode) {
    auto* file = reinterpret_cast<MemoryFile*>(handle);
    if (!file->input) return -1;
    qint64 base = 0;
    if (mode == MSPACK_SYS_SEEK_CUR)
        base = file->position;
    else if (mode == MSPACK_SYS_SEEK_END)
        base = file->input->size();
    else if (mode != MSPACK_SYS_SEEK_START)
        return -1;
    const qint64 position = base + offset;
    // The position just behind the last byte is allowed; Read then returns 0.
    if (position < 0 || position > file->input->size()) return -1;
    file->position = position;
    return 0;
}

off_t Tell(mspack_file* handle) {
    return static_cast<off_t>(reinterpret_cast<MemoryFile*>(handle)->position);
}

// Messages are dropped; Expand learns of failures from return values.
void Message(mspack_file*, const char*, ...) {}

void* Alloc(mspack_system*, size_t bytes) {
    return std::malloc(bytes);
}
void Free(void* pointer) {
    std::free(pointer);
}
// The library passes the source first, memmove wants the target first.
void Copy(void* source, void* target, size_t bytes) {
    std::memmove(target, source, bytes);
}

// Expands packed bytes; false when they do not unpack to the length their header gives.
bool Expand(const QByteArray& packed, QByteArray& expanded) {
    int selftest = 0;
    // Checks that the library and this program agree on the size of off_t, which Seek and Tell
    // pass between them.
    MSPACK_SYS_SELFTEST(selftest);
    if (selftest != MSPACK_ERR_OK) return false;
    MemorySystem system;
    system.base = {Open, Close, Read, Write, Seek, Tell, Message, Alloc, Free, Copy, nullptr};
    system.input = &packed;
    system.output = &expanded;
    msszdd_decompressor* decompressor = mspack_create_szdd_decompressor(&system.base);
    if (!decompressor) return false;
    bool ok = false;
    if (msszddd_header* header = decompressor->open(decompressor, kInputName)) {
        // The other SZDD variant is refused. For a header length of 1000, a result of 1003 bytes
        // is cut to 1000, while one of 990 counts as failure.
        ok = header->format == MSSZDD_FMT_NORMAL &&
             decompressor->extract(decompressor, header, kOutputName) == MSPACK_ERR_OK;
        // The decompressor runs to the end of the input; the header says where the data ends.
        if (ok && expanded.size() >= header->length)
            expanded.truncate(static_cast<qsizetype>(header->length));
        else
            ok = false;
        decompressor->close(decompressor, header);
    }
    mspack_destroy_szdd_decompressor(decompressor);
    return ok;
}

bool CopyPlain(QFile& source, const QString& target) {
    try {
        AtomicFileWriter out(target);
        QByteArray chunk;
        // An empty chunk means the end of the file or a read error, so error() is asked before
        // Commit. Returning without Commit drops the temporary file and keeps the old target.
        while (!(chunk = source.read(kCopyChunk)).isEmpty())
            out.Write(chunk);
        if (source.error() != QFileDevice::NoError) return false;
        out.Commit();
    } catch (const InOutError&) {
        return false;
    }
    return true;
}

} // namespace

bool LzCopy(const QString& source, const QString& target) {
    const QString from = ResolvePath(source);
    if (!QFileInfo(from).isFile() || target.isEmpty()) return false;
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QString to = ResolvePath(target);
    // peek leaves the read position at the start, so both ways below still see the whole file. A
    // file shorter than eight bytes cannot match and is copied plainly.
    if (in.peek(kSzddSignatureLength) != QByteArray(kSzddSignature, kSzddSignatureLength))
        return CopyPlain(in, to);

    const QByteArray packed = in.readAll();
    if (in.error() != QFileDevice::NoError) return false;
    QByteArray expanded;
    // The data is expanded completely in memory before the target is touched, so a damaged source
    // leaves the old target in place.
    if (!Expand(packed, expanded)) return false;
    try {
        WriteFileAtomically(to, expanded);
    } catch (const InOutError&) {
        return false;
    }
    return true;
}

} // namespace platform
