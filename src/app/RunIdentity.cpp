/*
 * Encodes a run's identity as tag-length-value fields and parses them back, cleans notes, and
 * formats the start time as text, ISO 8601 or a file stem. The text, ISO and stem formatters all
 * share StartTime, which shifts the start into the run's own offset. NewRunIdentity reads
 * RecordingVersion, so SetRecordingVersion must run first or new runs get an empty version and no
 * version field.
 */
#include "app/RunIdentity.h"

#include "platform/Translate.h"
#include "platform/Utf8.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>


namespace {

std::string RecordingVersion;

enum : uint32_t { TagStart = 1, TagUtcOffset = 2, TagVersion = 3, TagNote = 4 };

template <typename T>
void Put(std::string& out, const T& value)
{
    // Copies the value's bytes as the machine holds them.
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

template <typename T>
T Get(const std::string& bytes, std::size_t offset)
{
    T value;
    // memcpy allows unaligned offsets. The caller must ensure that offset + sizeof(T) lies within
    // bytes.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

void PutField(std::string& out, uint32_t tag, const void* data, std::size_t size)
{
    Put(out, tag);
    Put(out, static_cast<uint32_t>(size));
    out.append(static_cast<const char*>(data), size);
}

// The run's wall clock: its own offset when stored, else this machine's zone.
std::tm StartTime(const TRunIdentity& identity, int32_t& offset)
{
    // Precondition: StartMs has a value. Every caller checks it first.
    const int64_t ms = *identity.StartMs;
    offset = identity.UtcOffsetMinutes ? *identity.UtcOffsetMinutes : LocalUtcOffsetMinutes(ms);
    // Floor division of ms into seconds. For ms = -1500 the remainder term is 500, so (-1500 -
    // 500) / 1000 = -2 s, whereas plain division would give -1. The offset is then added so that
    // gmtime_r yields the wall clock at that offset; for example, offset 60 adds 3600 s.
    const std::time_t seconds = static_cast<std::time_t>((ms - (ms % 1000 + 1000) % 1000) / 1000 + int64_t{offset} * 60);
    std::tm t{};
    gmtime_r(&seconds, &t);
    return t;
}

} // namespace

bool PlausibleStart(int64_t ms)
{
    return ms >= -2'208'988'800'000 && ms <= 253'402'300'799'999;
}

bool PlausibleUtcOffset(int32_t minutes)
{
    // ±1080 minutes, bounds included.
    return minutes >= -18 * 60 && minutes <= 18 * 60;
}

void SetRecordingVersion(const std::string& version)
{
    RecordingVersion = version;
}

int32_t LocalUtcOffsetMinutes(int64_t ms)
{
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC, so 19800 becomes 330.
    return static_cast<int32_t>(local.tm_gmtoff / 60);
}

TRunIdentity NewRunIdentity(int64_t startMs)
{
    TRunIdentity identity;
    identity.StartMs = startMs;
    identity.UtcOffsetMinutes = LocalUtcOffsetMinutes(startMs);
    identity.Version = RecordingVersion;
    return identity;
}

std::string CleanNote(const std::string& text)
{
    std::u32string points;
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = NextCodePoint(text, i);
        // Breaks become spaces before the control filter below, so the words on either side stay
        // apart.
        if (c == '\n' || c == '\r' || c == '\t' || c == 0x2028 || c == 0x2029)
            c = ' ';
        // Controls, and the bidirectional ones that would turn the program's own text after the note.
        if (c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069))
            continue;
        points += c;
    }
    // An empty or all-space note comes out as "".
    const auto first = points.find_first_not_of(U' ');
    if (first == std::u32string::npos)
        return "";
    points = points.substr(first, points.find_last_not_of(U' ') - first + 1);
    // The limit counts code points, not bytes.
    if (points.size() > NoteLimit) {
        points.resize(NoteLimit);
        points.erase(points.find_last_not_of(U' ') + 1);  // a cut at a space leaves none: cleaning twice changes nothing
    }
    std::string out;
    for (const char32_t c : points)
        AppendUtf8(out, c);
    return out;
}

std::string IdentityFields(const TRunIdentity& identity)
{
    std::string out;
    // A field is written whenever the optional holds a value, offset 0 included. Known tags come
    // out in the order 1 to 4, then OtherFields verbatim, so unknown tags survive a round trip.
    if (identity.StartMs)
        PutField(out, TagStart, &*identity.StartMs, 8);
    if (identity.UtcOffsetMinutes)
        PutField(out, TagUtcOffset, &*identity.UtcOffsetMinutes, 4);
    if (!identity.Version.empty())
        PutField(out, TagVersion, identity.Version.data(), identity.Version.size());
    if (!identity.Note.empty())
        PutField(out, TagNote, identity.Note.data(), identity.Note.size());
    return out + identity.OtherFields;
}

bool ParseIdentityFields(const std::string& bytes, TRunIdentity& identity)
{
    TRunIdentity read;
    // Only OtherBlocks is carried over, since the fields never hold it. Every other member starts
    // empty, so a field missing from bytes clears the old value.
    read.OtherBlocks = identity.OtherBlocks;
    for (std::size_t at = 0; at < bytes.size();) {
        // A tag or length that is cut short fails. identity is untouched because only the local
        // copy was filled.
        if (bytes.size() - at < 8)
            return false;
        const auto tag = Get<uint32_t>(bytes, at);
        const auto size = Get<uint32_t>(bytes, at + 4);
        // This cannot overflow: the check above guarantees at + 8 <= bytes.size().
        if (size > bytes.size() - at - 8)
            return false;
        const std::string value = bytes.substr(at + 8, size);
        if ((tag == TagStart && size != 8) || (tag == TagUtcOffset && size != 4))
            return false;
        if ((tag == TagStart && !PlausibleStart(Get<int64_t>(value, 0))) ||
            (tag == TagUtcOffset && !PlausibleUtcOffset(Get<int32_t>(value, 0))))
            return false;
        // For a repeated known tag the last one wins. Repeated unknown tags are all kept.
        if (tag == TagStart)
            read.StartMs = Get<int64_t>(value, 0);
        else if (tag == TagUtcOffset)
            read.UtcOffsetMinutes = Get<int32_t>(value, 0);
        else if (tag == TagVersion)
            read.Version = value;
        else if (tag == TagNote)
            read.Note = CleanNote(value);  // what another program wrote is shown as one line too
        else
            read.OtherFields.append(bytes, at, 8 + size);
        at += 8 + size;
    }
    identity = std::move(read);
    return true;
}

std::string DateAndTimeText(const std::tm& t, bool shortForm, bool seconds, TTextFor reader)
{
    // The tables hold English. text translates an entry only for a Reader.
    static const char* const months[] = {
        TR_NOOP("Month", "January"), TR_NOOP("Month", "February"), TR_NOOP("Month", "March"),
        TR_NOOP("Month", "April"),   TR_NOOP("Month", "May"),      TR_NOOP("Month", "June"),
        TR_NOOP("Month", "July"),    TR_NOOP("Month", "August"),   TR_NOOP("Month", "September"),
        TR_NOOP("Month", "October"), TR_NOOP("Month", "November"), TR_NOOP("Month", "December")};
    static const char* const shortMonths[] = {
        TR_NOOP("Short month", "Jan"), TR_NOOP("Short month", "Feb"), TR_NOOP("Short month", "Mar"),
        TR_NOOP("Short month", "Apr"), TR_NOOP("Short month", "May"), TR_NOOP("Short month", "Jun"),
        TR_NOOP("Short month", "Jul"), TR_NOOP("Short month", "Aug"), TR_NOOP("Short month", "Sep"),
        TR_NOOP("Short month", "Oct"), TR_NOOP("Short month", "Nov"), TR_NOOP("Short month", "Dec")};
    const auto text = [reader](const char* context, const char* english) {
        return reader == TTextFor::Reader ? Tr(context, english) : std::string(english);
    };
    // The % 100 keeps each part to two digits, so "HH:MM:SS" and its terminator fit.
    char clock[12];
    if (seconds)
        std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100);
    else
        std::snprintf(clock, sizeof clock, "%02d:%02d", t.tm_hour % 100, t.tm_min % 100);
    // Assumes tm_mon is in 0–11.
    const std::string month = shortForm ? text("Short month", shortMonths[t.tm_mon]) : text("Month", months[t.tm_mon]);
    const char* pattern = shortForm ? TR_NOOP("Date", "%1 %2 %3 %4") : TR_NOOP("Date", "%1 %2 %3 at %4");
    return Arg(text("Date", pattern), {std::to_string(t.tm_mday), month, std::to_string(t.tm_year + 1900), clock});
}

std::string IdentityStartText(const TRunIdentity& identity, bool shortForm, bool seconds, TTextFor reader)
{
    if (!identity.StartMs)
        return "";
    int32_t offset = 0;
    return DateAndTimeText(StartTime(identity, offset), shortForm, seconds, reader);
}

std::string IdentityStartIso(const TRunIdentity& identity)
{
    if (!identity.StartMs)
        return "unknown";
    int32_t offset = 0;
    const std::tm t = StartTime(identity, offset);
    char text[64];
    // Splitting by magnitude prints the sign once: -330 gives '-', 05:30.
    const int hours = (offset < 0 ? -offset : offset) / 60, minutes = (offset < 0 ? -offset : offset) % 60;
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02d:%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, offset < 0 ? '-' : '+', hours, minutes);
    return text;
}

std::string IdentityFileStem(const TRunIdentity& identity)
{
    if (!identity.StartMs)
        return "";
    int32_t offset = 0;
    const std::tm t = StartTime(identity, offset);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d%02d", t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour,
                  t.tm_min);
    std::string note;
    // Stops once 60 characters are produced. Each code point becomes one character, and anything
    // outside [A-Za-z0-9_-] becomes '_'. "Pendulum, group 3" gives "Pendulum__group_3", because
    // the comma and the space each give '_'.
    for (std::size_t i = 0; i < identity.Note.size() && note.size() < 60;) {
        const char32_t c = NextCodePoint(identity.Note, i);
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        note += kept ? static_cast<char>(c) : '_';
    }
    // A run with no note gets the bare stamp.
    return note.empty() ? stamp : std::string(stamp) + "_" + note;
}

std::string IdentityTitle(const TRunIdentity& identity)
{
    const std::string start = IdentityStartText(identity, false, false, TTextFor::File);
    // If only one part is known, that part is returned alone, and "" if neither is known.
    if (start.empty() || identity.Note.empty())
        return start + identity.Note;
    return start + " \u2014 " + identity.Note;
}
