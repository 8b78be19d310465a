#pragma once
// The byte layout of a run journal, shared by its writer and its reader.
// Header (64 bytes): magic "VELKORAJ", layout version, serial number, the settings block, start time
// (ms since 1970 UTC), the local UTC offset then (int16 minutes, then a uint16 of bits: OffsetGiven,
// StartNotKnown; 0 in older journals), CRC-32 of the 60 bytes before it.
// Then chunks, each written whole by one refresh: kind, sample count n, index of its first sample,
// the n new values of channel 0, then of channels 1 to 5 (doubles), CRC-32 of everything before it
// in the chunk. Kind 2 (no samples) ends a complete run. Kind 3 holds the run's identity: n is then
// the byte length of its tagged fields, which follow, then n again (so that a reader coming from the
// end finds its start), then the CRC-32. It comes after the last samples chunk, and a note changed
// after the run ended appends a new one and a new end chunk: the last of each counts.
#include <cstddef>
#include <cstdint>

namespace JournalFormat {
constexpr char Magic[8] = {'V', 'E', 'L', 'K', 'O', 'R', 'A', 'J'};
constexpr uint32_t LayoutVersion = 1;
constexpr std::size_t HeaderSize = 64;
constexpr std::size_t OffsetSerial = 12, OffsetSettings = 16, OffsetStart = 48, OffsetUtcOffset = 56, OffsetHeaderCrc = 60;
constexpr std::size_t ChunkHeadSize = 12, ChunkCrcSize = 4;
constexpr uint32_t KindSamples = 1, KindEnd = 2, KindIdentity = 3;
// Bits of the uint16 after the header's UTC offset; a journal written for a run whose start is not
// known (an older file's) holds the time it was written as its start.
constexpr uint16_t OffsetGiven = 1, StartNotKnown = 2;
constexpr const char* Extension = ".vkj";
uint32_t Crc(const void* data, std::size_t size, uint32_t crc = 0);
} // namespace JournalFormat
