#pragma once
// What a run is: when it began (and the UTC offset there), the program that took it and the note
// the teacher typed; stored as tagged fields in the measurement file and in the run's journal.
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

struct TRunIdentity {
    std::optional<int64_t> StartMs;          // ms since 1970 UTC
    std::optional<int32_t> UtcOffsetMinutes;  // of the place the run was taken, at its start
    std::string Version;                     // the program that took it, "" when not known
    std::string Note;                        // one line, at most NoteLimit code points, UTF-8
    std::string OtherFields;                 // tagged fields of a later program, kept as they were read
    std::string OtherBlocks;                 // blocks of a later program after the channels, kept likewise

    // Nothing known: the file of such a run gets no identity block.
    bool Empty() const { return !StartMs && !UtcOffsetMinutes && Version.empty() && Note.empty() && OtherFields.empty(); }
};

constexpr std::size_t NoteLimit = 200;

// The version written into new runs' identity: the program's own, set once at start-up.
void SetRecordingVersion(const std::string& version);

// A new run's identity: its start, the local UTC offset then, the recording version, no note.
TRunIdentity NewRunIdentity(int64_t startMs);

// Times a clock gives: starts in the years 1900 to 9999, offsets within ±18 h. Others are damage.
bool PlausibleStart(int64_t ms);
bool PlausibleUtcOffset(int32_t minutes);

// The local UTC offset at a moment, in minutes.
int32_t LocalUtcOffsetMinutes(int64_t ms);

// A note as it is kept: one line (line breaks and tabs become spaces, other control characters go),
// malformed UTF-8 replaced, outer spaces trimmed, cut to NoteLimit code points.
std::string CleanNote(const std::string& text);

// The tagged fields: for each, a 4-byte tag, a 4-byte length and the value, little-endian.
// Tags: 1 start (int64 ms), 2 UTC offset (int32 minutes), 3 version, 4 note (UTF-8).
std::string IdentityFields(const TRunIdentity& identity);
// Reads fields into identity (known tags taken, others kept in OtherFields); false when a field
// overruns the bytes or a known one has the wrong size, identity then unchanged.
bool ParseIdentityFields(const std::string& bytes, TRunIdentity& identity);

// Who reads a text: a person, in their language, or a file, where it stays English.
enum class TTextFor { Reader, File };

// "12 December 2026 at 10:42", or in short "12 Dec 2026 10:42".
std::string DateAndTimeText(const std::tm& t, bool shortForm, bool seconds = false, TTextFor reader = TTextFor::Reader);
// The start in the run's own local time: "12 December 2026 at 10:42" or, short, "12 Dec 2026 10:42";
// "" when the start is not known.
std::string IdentityStartText(const TRunIdentity& identity, bool shortForm, bool seconds = false,
                              TTextFor reader = TTextFor::Reader);
// The start as ISO 8601 with the offset, "2026-12-12T10:42:07+01:00", or "unknown".
std::string IdentityStartIso(const TRunIdentity& identity);
// "2026-12-12_1042_Pendulum__group_3": what --name-by-identity names outputs after, without the
// extension; "" when the run has no start.
std::string IdentityFileStem(const TRunIdentity& identity);
// The start (long form) and the note, joined by " — ", either left out when not known; in English,
// as the workbook stores it.
std::string IdentityTitle(const TRunIdentity& identity);
