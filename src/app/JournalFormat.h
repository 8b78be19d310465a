#pragma once
// The byte layout of a run journal, shared by its writer and its reader.
// Header (64 bytes): magic "VELKORAJ", layout version, serial number, the settings block, start time
// (ms since 1970 UTC), 4 reserved bytes, CRC-32 of the 60 bytes before it.
// Then chunks, each written whole by one refresh: kind, sample count n, index of its first sample,
// the n new values of channel 0, then of channels 1 to 5 (doubles), CRC-32 of everything before it
// in the chunk. Kind 2 (no samples) ends a complete run.
#include <cstddef>
#include <cstdint>

namespace JournalFormat {
constexpr char Magic[8] = {'V', 'E', 'L', 'K', 'O', 'R', 'A', 'J'};
constexpr uint32_t LayoutVersion = 1;
constexpr std::size_t HeaderSize = 64;
constexpr std::size_t OffsetSerial = 12, OffsetSettings = 16, OffsetStart = 48, OffsetHeaderCrc = 60;
constexpr std::size_t ChunkHeadSize = 12, ChunkCrcSize = 4;
constexpr uint32_t KindSamples = 1, KindEnd = 2;
constexpr const char* Extension = ".vkj";
uint32_t Crc(const void* data, std::size_t size, uint32_t crc = 0);
} // namespace JournalFormat
