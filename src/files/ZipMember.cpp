/*
 * Reads and rewrites members of a zip archive held in a string. Entries walks the end record and
 * then the central directory to collect each member's header fields and the place its compressed
 * bytes start. ReadZipMember returns one member, either stored or inflated. ReplaceZipMember
 * rebuilds the whole archive: it copies the other members' compressed bytes unchanged and deflates
 * only the named one. Each failed bounds or signature check raises EInOutError through Bad, and
 * both directions use raw deflate streams with no zlib header.
 */
#include "files/ZipMember.h"

#include "platform/Errors.h"
#include "platform/Translate.h"

#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// One member as its central record describes it. Data comes from the local header, whose name and
// extra lengths can differ from the central ones.
struct TEntry {
    std::string Name;
    uint16_t Method = 0;
    uint16_t Time = 0, Date = 0;
    uint32_t Crc = 0, Compressed = 0, Size = 0, External = 0;
    std::size_t Data = 0;  // offset of the compressed bytes
};

[[noreturn]] void Bad()
{
    throw EInOutError(Tr("Workbook", "The workbook written by the spreadsheet library is not a valid archive."));
}

// Reads 2 or 4 bytes, low byte first, and throws if they run past the end. With bytes = 2, the
// bytes 0x34 0x12 at `at` give 0x1234.
uint32_t Le(const std::string& b, std::size_t at, int bytes)
{
    if (at + static_cast<std::size_t>(bytes) > b.size())
        Bad();
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// Appends v low byte first, the archive's byte order. With bytes = 2 only the low 16 bits are
// written.
void Put(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(v >> (8 * i) & 0xFF);
}

// The fields local and central headers share, from "version needed" to the name's length.
void PutCommon(std::string& out, const TEntry& e)
{
    Put(out, 20, 2);  // version needed
    Put(out, 0, 2);   // flags: sizes are in the header, no data descriptor
    Put(out, e.Method, 2);
    Put(out, e.Time, 2);
    Put(out, e.Date, 2);
    Put(out, e.Crc, 4);
    Put(out, e.Compressed, 4);
    Put(out, e.Size, 4);
    Put(out, static_cast<uint32_t>(e.Name.size()), 2);
}

std::vector<TEntry> Entries(const std::string& zip)
{
    // The end record is the last 22 bytes of an archive without a comment, which ours never has.
    if (zip.size() < 22)
        Bad();
    const std::size_t end = zip.size() - 22;
    if (Le(zip, end, 4) != 0x06054b50)
        Bad();
    // Reads the entry count at offset 10 of the end record and the central directory's start at
    // offset 16.
    const uint32_t count = Le(zip, end + 10, 2);
    std::size_t at = Le(zip, end + 16, 4);
    std::vector<TEntry> entries;
    for (uint32_t i = 0; i < count; ++i) {
        if (Le(zip, at, 4) != 0x02014b50)
            Bad();
        TEntry e;
        e.Method = static_cast<uint16_t>(Le(zip, at + 10, 2));
        e.Time = static_cast<uint16_t>(Le(zip, at + 12, 2));
        e.Date = static_cast<uint16_t>(Le(zip, at + 14, 2));
        e.Crc = Le(zip, at + 16, 4);
        e.Compressed = Le(zip, at + 20, 4);
        e.Size = Le(zip, at + 24, 4);
        const uint32_t nameLength = Le(zip, at + 28, 2), extra = Le(zip, at + 30, 2), comment = Le(zip, at + 32, 2);
        e.External = Le(zip, at + 38, 4);
        const uint32_t local = Le(zip, at + 42, 4);
        if (at + 46 + nameLength > zip.size())
            Bad();
        e.Name = zip.substr(at + 46, nameLength);
        // The member's bytes start after the local header's 30 fixed bytes and its own name and
        // extra fields, whose lengths sit at offsets 26 and 28.
        if (Le(zip, local, 4) != 0x04034b50)
            Bad();
        e.Data = local + 30 + Le(zip, local + 26, 2) + Le(zip, local + 28, 2);
        if (e.Data + e.Compressed > zip.size())
            Bad();
        entries.push_back(e);
        // Moves past this record's 46 fixed bytes and its name, extra and comment fields to reach
        // the next record.
        at += 46 + nameLength + extra + comment;
    }
    return entries;
}

// The output is sized to the header's uncompressed size. A stream that would yield more stops
// short of Z_STREAM_END, and one that yields less fails the total_out check. -MAX_WBITS selects
// raw deflate.
std::string Inflate(const std::string& data, uint32_t size)
{
    std::string out(size, '\0');
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        Bad();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = inflate(&z, Z_FINISH);
    inflateEnd(&z);
    if (result != Z_STREAM_END || z.total_out != size)
        Bad();
    return out;
}

std::string Deflate(const std::string& data)
{
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        Bad();
    // deflateBound leaves room for the whole output, so the single Z_FINISH call below can finish
    // the stream.
    std::string out(deflateBound(&z, static_cast<uLong>(data.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (result != Z_STREAM_END)
        Bad();
    return out;
}

} // namespace

std::string ReadZipMember(const std::string& archive, const std::string& name)
{
    for (const TEntry& e : Entries(archive))
        if (e.Name == name)
            return e.Method == 0 ? archive.substr(e.Data, e.Compressed) : Inflate(archive.substr(e.Data, e.Compressed), e.Size);
    Bad();
}

std::string ReplaceZipMember(const std::string& archive, const std::string& name, const std::string& content)
{
    std::string out, directory;
    const std::vector<TEntry> entries = Entries(archive);
    // e is a copy, so the new sizes and CRC stay out of entries. Every member gets a fresh local
    // header with no extra field, so offsets shift, and its directory record is built alongside
    // with the new offset.
    for (TEntry e : entries) {
        std::string data = archive.substr(e.Data, e.Compressed);
        if (e.Name == name) {
            data = Deflate(content);
            e.Method = 8;
            e.Size = static_cast<uint32_t>(content.size());
            e.Crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
        }
        e.Compressed = static_cast<uint32_t>(data.size());
        const auto offset = static_cast<uint32_t>(out.size());
        Put(out, 0x04034b50, 4);  // local header
        PutCommon(out, e);
        Put(out, 0, 2);           // extra field length
        out += e.Name;
        out += data;
        Put(directory, 0x02014b50, 4);  // its central directory record
        Put(directory, 20, 2);          // version made by
        PutCommon(directory, e);
        Put(directory, 0, 2);  // extra field length
        Put(directory, 0, 2);  // comment length
        Put(directory, 0, 2);  // disk number
        Put(directory, 0, 2);  // internal attributes
        Put(directory, e.External, 4);
        Put(directory, offset, 4);
        directory += e.Name;
    }
    // The end record gives disk numbers 0, the entry count twice, the directory's size and offset,
    // and an empty comment. That keeps the record at the 22 bytes Entries expects.
    const auto directoryOffset = static_cast<uint32_t>(out.size());
    out += directory;
    Put(out, 0x06054b50, 4);
    Put(out, 0, 2);
    Put(out, 0, 2);
    Put(out, static_cast<uint32_t>(entries.size()), 2);
    Put(out, static_cast<uint32_t>(entries.size()), 2);
    Put(out, static_cast<uint32_t>(directory.size()), 4);
    Put(out, directoryOffset, 4);
    Put(out, 0, 2);
    return out;
}
