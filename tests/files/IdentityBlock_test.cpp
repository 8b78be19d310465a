// The run's identity after the channels of a measurement file: readers of the channels alone never
// see it, a damaged one is left out, other programs' fields and blocks travel through a save.
#include "FilesFixture.h"

#include "app/JournalFormat.h"
#include "app/RunIdentity.h"
#include "files/OpenSaveExport.h"

#include <cstring>

namespace {

// Appends the value's raw bytes in host order; the tags, lengths and layout numbers below are all
// framed this way.
template <typename T>
void Put(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A field is a tag, a 32-bit length, then the value bytes.
std::string Field(uint32_t tag, const std::string& value)
{
    std::string out;
    Put(out, tag);
    Put(out, static_cast<uint32_t>(value.size()));
    return out + value;
}

// A block as the file frames it: marker, layout version, length, payload, CRC-32.
std::string Block(const char (&marker)[5], uint32_t layout, const std::string& payload)
{
    std::string out(marker, 4);
    Put(out, layout);
    Put(out, static_cast<uint32_t>(payload.size()));
    out += payload;
    // The CRC covers everything before it: marker, layout, length and payload.
    Put(out, JournalFormat::Crc(out.data(), out.size()));
    return out;
}

// Every test starts from five samples and serial 77, so a plain save ends at Channels bytes: five
// samples plus the zero point.
class IdentityBlock : public FilesTest {
protected:
    void SetUp() override
    {
        FilesTest::SetUp();
        Fill(5);
        Run.SerialNumber = 77;
    }
    // The file as a save writes the run with its present identity.
    std::string Saved(const std::string& name)
    {
        // Goes through the save path of ReadWriteMeasurementFile and returns the bytes, for exact
        // comparison.
        ReadWriteMeasurementFile(Path(name), Run, true);
        return Bytes(Path(name));
    }
    static constexpr std::size_t Channels = MeasurementFileSize(5 + 1);
};

} // namespace

TEST_F(IdentityBlock, FollowsTheUnchangedChannelsAndReadsBack)
{
    const std::string plain = Saved("plain.vkr");
    ASSERT_EQ(plain.size(), Channels);  // no identity: no block
    Run.Identity.StartMs = 1'765'536'067'250;
    Run.Identity.UtcOffsetMinutes = 60;
    Run.Identity.Version = "1.2.0";
    Run.Identity.Note = "Pendule, groupe 3 \u00e9t\u00e9";
    const std::string with = Saved("with.vkr");
    // The identity is only appended. The channel part stays byte for byte what a save without it
    // writes, and the VKID marker comes right after it.
    EXPECT_EQ(with.substr(0, Channels), plain);
    EXPECT_EQ(with.substr(Channels, 4), "VKID");

    // The identity is cleared first, so every value checked below can only come from the file.
    Run.Identity = {};
    std::string warning;
    ASSERT_EQ(ReadWriteMeasurementFile(Path("with.vkr"), Run, false, &warning), TReadOutcome::Loaded);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(Run.Identity.StartMs, 1'765'536'067'250);
    EXPECT_EQ(Run.Identity.UtcOffsetMinutes, 60);
    EXPECT_EQ(Run.Identity.Version, "1.2.0");
    EXPECT_EQ(Run.Identity.Note, "Pendule, groupe 3 \u00e9t\u00e9");
    // The ISO start is given in local time, with the stored 60-minute offset written as +01:00.
    EXPECT_EQ(IdentityStartIso(Run.Identity), "2025-12-12T11:41:07+01:00");
    // ReadStoredIdentity reads the block on its own, without loading the run.
    EXPECT_EQ(ReadStoredIdentity(Path("with.vkr")).Note, Run.Identity.Note);
    // A second save of the read run writes the same bytes.
    EXPECT_EQ(Saved("again.vkr"), with);
}

TEST_F(IdentityBlock, AnOlderFileRoundTripsWithoutABlock)
{
    const std::string old = Saved("old.vkr");
    // A note left from before must not survive reading a file that has no block.
    Run.Identity.Note = "left from the run before";
    ASSERT_EQ(ReadWriteMeasurementFile(Path("old.vkr"), Run, false), TReadOutcome::Loaded);
    EXPECT_TRUE(Run.Identity.Empty());
    EXPECT_EQ(Saved("old-again.vkr"), old);
}

TEST_F(IdentityBlock, OtherProgramsFieldsAndBlocksAreWrittenBack)
{
    const std::string channels = Saved("base.vkr");
    std::string fields;
    // Tag 1 holds the 8-byte start and tag 4 the note. Tag 99 is unknown here and must travel
    // through a save, as must the XTRA block after it.
    int64_t start = 1'765'536'067'000;
    fields += Field(1, std::string(reinterpret_cast<const char*>(&start), 8));
    fields += Field(4, "Ramp");
    fields += Field(99, "later program's field");
    const std::string foreign = Block("XTRA", 3, "a later program's block");
    WriteBytes(Path("later.vkr"), channels + Block("VKID", 1, fields) + foreign);
    ASSERT_EQ(ReadWriteMeasurementFile(Path("later.vkr"), Run, false), TReadOutcome::Loaded);
    EXPECT_EQ(Run.Identity.Note, "Ramp");
    // With nothing changed, the resave is byte-identical to the file read, foreign field and block
    // included.
    EXPECT_EQ(Saved("resaved.vkr"), Bytes(Path("later.vkr")));
    // The note changed: the unknown field and block stay.
    Run.Identity.Note = "Ramp 2";
    const std::string changed = Saved("changed.vkr");
    EXPECT_NE(changed.find("later program's field"), std::string::npos);
    EXPECT_EQ(changed.substr(changed.size() - foreign.size()), foreign);
}

TEST_F(IdentityBlock, ADamagedBlockIsLeftOutAndTheRunLoads)
{
    Run.Identity.StartMs = 1'765'536'067'000;
    Run.Identity.Note = "Ramp";
    const std::string whole = Saved("whole.vkr");
    const std::string foreign = Block("XTRA", 1, "kept");
    struct TCase {
        const char* name;
        std::string bytes;
        bool noteKept;
        const char* said;  // what the warning says was left out
    };
    std::string flipped = whole;
    // Channels + 20 lies past the 12-byte frame and the first field's tag and length, at the first
    // byte of that field's value.
    flipped[Channels + 20] ^= 0x10;  // inside the fields: the CRC no longer matches
    std::string lying = whole;
    // Offset 8, after the marker and the layout, is the first byte of the payload length.
    lying[Channels + 8] = 0x7F;  // a length past the end
    std::string otherFlipped = whole + foreign;
    // Six bytes from the end falls in the foreign block's 4-byte payload, just before its 4-byte
    // CRC, so only that block's CRC fails.
    otherFlipped[otherFlipped.size() - 6] ^= 0x01;
    const int64_t never = INT64_MIN;  // no clock gives it, and the date arithmetic would overflow
    const std::string impossible = whole.substr(0, Channels) +
                                   Block("VKID", 1, Field(1, std::string(reinterpret_cast<const char*>(&never), 8)));
    const char* ours = "The start time and note stored after the run in";
    const char* stray = "that form no readable block were left out; the run itself was loaded whole.";
    // In every case the samples load. The note survives only when the VKID block itself reads
    // whole, and OtherBlocks stays empty, so neither a damaged nor a cut foreign block is carried.
    const std::vector<TCase> cases = {
        {"flipped", flipped, false, ours},
        {"cut", whole.substr(0, whole.size() - 3), false, ours},
        {"lying length", lying, false, ours},
        {"stray bytes", whole.substr(0, Channels) + "junk", false, stray},
        {"damage after a whole block", whole + foreign.substr(0, 10),
         true, "that form no readable block were left out; the run, its start time and note were loaded whole."},
        {"another program's block damaged", otherFlipped,
         true, "Another program's data stored after the run in"},
        {"impossible start", impossible, false, ours},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.name);
        TRun read;
        WriteBytes(Path("damaged.vkr"), c.bytes);
        std::string warning;
        ASSERT_EQ(ReadWriteMeasurementFile(Path("damaged.vkr"), read, false, &warning), TReadOutcome::Loaded);
        // The warning names the file and says which part was left out.
        EXPECT_NE(warning.find("damaged.vkr"), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.said), std::string::npos) << warning;
        EXPECT_EQ(read.Samples(), 5);
        EXPECT_EQ(read.AcqData[3][4], 3 + 4 / 64.0);
        EXPECT_EQ(read.Identity.Note, c.noteKept ? "Ramp" : "");
        EXPECT_EQ(read.Identity.OtherBlocks, "");
    }
}
