/*
 * Tests the measurement file read and written by ReadWriteMeasurementFile and
 * WriteMeasurementFile. The file is a 44-byte header of version, point count, 32 bytes of settings
 * and serial number, then each of the six channels as consecutive doubles, with one point of zeros
 * after the samples. StoredFile builds such files directly, so reading is tested on files this
 * program did not write. TState captures what a failed open must leave untouched. The tests check
 * exact bytes, a bit-for-bit round trip, and that reading drops the last point only when it is
 * +0.0 in all six channels. They also check that old or damaged files are refused with the run
 * unchanged, and that a failed save leaves the previous file.
 */
#include "FilesFixture.h"

#include "files/OpenSaveExport.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <array>
#include <cstring>
#include <vector>

namespace {

// Records every message and the buttons of the last one, always answering Retry.
class TAnswers final : public TDialogHost {
public:
    std::vector<std::string> Messages;
    TMsgDlgButtons Buttons = 0;
    bool ExecuteFileDialog(TFileDialog&) override { return false; }
    TModalResult MessageDlg(const std::string& text, const std::string&, TMsgDlgType, TMsgDlgButtons buttons) override
    {
        Messages.push_back(text);
        Buttons = buttons;
        return mrRetry;
    }
    void ShowError(const std::string& text) override { Messages.push_back(text); }
    void SetScreenCursor(TCursor) override {}
};

// Formats up to count bytes as upper-case hex pairs, each followed by a space. b holds the two
// digits, the space and the terminator.
std::string Hex(const std::string& bytes, std::size_t count)
{
    std::string out;
    char b[4];
    for (std::size_t i = 0; i < count && i < bytes.size(); ++i) {
        std::snprintf(b, sizeof b, "%02X ", static_cast<unsigned char>(bytes[i]));
        out += b;
    }
    return out;
}

using TStoredPoint = std::array<double, 6>;

// A measurement file holding these points as they are (another program's, or one saved in the
// middle of a run), 10 ms apart.
std::string StoredFile(const std::vector<TStoredPoint>& points)
{
    // The header holds version 1 at 0, the point count at 4, default settings at 8 and serial 99
    // at 40. No zero point is added.
    std::string bytes(44, '\0');
    const int32_t version = 1, n = static_cast<int32_t>(points.size()), serial = 99;
    TAcqSettings settings = DefaultAcqSettings();
    std::memcpy(bytes.data(), &version, 4);
    std::memcpy(bytes.data() + 4, &n, 4);
    std::memcpy(bytes.data() + 8, &settings, 32);
    std::memcpy(bytes.data() + 40, &serial, 4);
    // Channel-major order: every point's channel 0, then every point's channel 1, and so on, as a
    // save lays them out.
    for (std::size_t k = 0; k < 6; ++k)
        for (const TStoredPoint& point : points)
            bytes.append(reinterpret_cast<const char*>(&point[k]), 8);
    return bytes;
}

class MeasurementFile : public FilesTest {
protected:
    // What an open must leave alone when it fails.
    struct TState {
        TAcqSettings Settings;
        int32_t Serial;
        int Samples;
        std::vector<double> Channel5;
        std::string Note;
    };
    // Copies the channel 5 samples rather than referring to them, so a later change to the run
    // shows in the comparison.
    static TState State(const TRun& run)
    {
        return {run.Settings, run.SerialNumber, run.Samples(),
                std::vector<double>(run.AcqData[5].Data(), run.AcqData[5].Data() + run.AcqData[5].Length()),
                run.Identity.Note};
    }
    static void ExpectSame(const TState& a, const TState& b)
    {
        // The settings are compared byte by byte, so every byte, reserved ones included, must
        // match.
        EXPECT_EQ(std::memcmp(&a.Settings, &b.Settings, sizeof a.Settings), 0);
        EXPECT_EQ(a.Serial, b.Serial);
        EXPECT_EQ(a.Samples, b.Samples);
        EXPECT_EQ(a.Channel5, b.Channel5);
        EXPECT_EQ(a.Note, b.Note);
    }
};

} // namespace

TEST_F(MeasurementFile, WorkedExampleByteForByte)
{
    Fill(2);
    Run.Settings.AcqTotalTime = 0.01;
    Run.SerialNumber = 1234;
    Run.AcqData[0][0] = 1.0;
    Run.AcqData[5][1] = -0.5;
    const std::string path = Path("run.vkr");
    ReadWriteMeasurementFile(path, Run, true);
    const std::string bytes = Bytes(path);
    // Three stored points, each of six 8-byte doubles, after the header: 44 + 6 × 3 × 8 = 188
    // bytes.
    ASSERT_EQ(bytes.size(), 188u);  // two samples, then the zero point
    EXPECT_EQ(Hex(bytes, 44), "01 00 00 00 03 00 00 00 7B 14 AE 47 E1 7A 84 3F 7B 14 AE 47 E1 7A 84 3F "
                              "00 00 00 40 00 00 00 00 00 00 FA 44 00 00 00 00 D2 04 00 00 ");
    // Channel k's point j sits at 44 + 8 × (3k + j). Channel 0 sample 0 (1.0) is at 44, and
    // channel 5 sample 1 (−0.5) is at 44 + 8 × 16.
    EXPECT_EQ(Hex(bytes.substr(44), 8), "00 00 00 00 00 00 F0 3F ");
    EXPECT_EQ(Hex(bytes.substr(44 + 8 * 16), 8), "00 00 00 00 00 00 E0 BF ");
    // Point 2 of each channel is the appended zero point.
    for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(bytes.substr(44 + 8 * (3 * k + 2), 8), std::string(8, '\0')) << k;
}

TEST_F(MeasurementFile, ReadsBackBitForBitWithTheReservedBytes)
{
    // These are values a comparison by value or by text would lose: −0.0, a subnormal, a negative
    // serial and non-zero reserved settings bytes.
    Fill(5);
    Run.AcqData[3][2] = -0.0;
    Run.AcqData[4][4] = 1e-310;  // subnormal
    Run.SerialNumber = -7;
    Run.Settings.Reserved1 = 0xAB;
    Run.Settings.Align2[2] = 0x5C;
    const std::string path = Path("a.vkr");
    ReadWriteMeasurementFile(path, Run, true);
    // Bytes after the last point are ignored on reading and not written back. The comparison
    // therefore keeps only the first MeasurementFileSize(6) bytes, five samples plus the zero
    // point.
    WriteBytes(path, Bytes(path) + "trailing bytes are ignored");
    const std::string saved = Bytes(path).substr(0, MeasurementFileSize(6));

    TRun read;
    DecimalSeparator = ",";  // a French reader's
    int32_t stored = -1;
    EXPECT_EQ(ReadWriteMeasurementFile(path, read, false, nullptr, &stored), TReadOutcome::Loaded);
    EXPECT_EQ(DecimalSeparator, ",");  // the window's numbers keep it after the read
    DecimalSeparator = ".";
    EXPECT_EQ(read.Samples(), 5);
    // The stored count includes the zero point, while Samples excludes it.
    EXPECT_EQ(stored, 6);
    EXPECT_EQ(read.SerialNumber, -7);
    EXPECT_EQ(read.Settings.Reserved1, 0xAB);
    // signbit tells −0.0 from 0.0, which == would not.
    EXPECT_TRUE(std::signbit(read.AcqData[3][2]));
    EXPECT_EQ(read.AcqData[4][4], 1e-310);
    // The read marks the run as coming from a file, under this path, and as saved.
    EXPECT_EQ(read.Origin, TRunOrigin::File);
    EXPECT_EQ(read.FileName, path);
    EXPECT_TRUE(read.Saved);
    ReadWriteMeasurementFile(Path("b.vkr"), read, true);  // carried into the next save unchanged
    EXPECT_EQ(Bytes(Path("b.vkr")), saved);

    // A later version reads like the first.
    std::string v7 = saved;
    v7[0] = 7;
    WriteBytes(path, v7);
    EXPECT_EQ(ReadWriteMeasurementFile(path, read, false), TReadOutcome::Loaded);
    WriteMeasurementFile(Path("c.vkr"), read);
    EXPECT_EQ(Bytes(Path("c.vkr"))[0], 1);  // saved as version 1 again
}

TEST_F(MeasurementFile, AFileHoldsTheSamplesThenOneZeroPoint)
{
    // Every run, the empty one included, is written with the zero point, giving size
    // MeasurementFileSize(samples + 1).
    for (const int samples : {5, 1, 0}) {
        SCOPED_TRACE(samples);
        Fill(samples);
        const std::string path = Path("n.vkr");
        WriteMeasurementFile(path, Run);
        const std::string bytes = Bytes(path);
        ASSERT_EQ(bytes.size(), MeasurementFileSize(static_cast<std::uint64_t>(samples) + 1));
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_EQ(bytes.substr(44 + 8 * ((k + 1) * (samples + 1) - 1), 8), std::string(8, '\0')) << k;
        TRun read;
        int32_t stored = -1;
        ReadWriteMeasurementFile(path, read, false, nullptr, &stored);
        // Reading reports samples + 1 stored points and drops the zero point from every channel.
        EXPECT_EQ(stored, samples + 1);
        EXPECT_EQ(read.Samples(), samples);
        for (const auto& channel : read.AcqData)
            EXPECT_EQ(channel.Length(), samples);
    }
}

TEST_F(MeasurementFile, ReadingDropsOneLastPointOfZerosAndNothingElse)
{
    // Only one last point that is +0.0 in all six channels is dropped. A −0.0, a non-zero channel
    // or a mid-run last point keeps it, an all-zero sample before the zero point stays, and a file
    // with no point reads as empty.
    const TStoredPoint half{0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, zeros{}, quarter{0.25, 0.25, 0.25, 0.25, 0.25, 0.25};
    const struct {
        const char* name;
        std::vector<TStoredPoint> points;
        int samples;
    } cases[] = {
        {"saved after a run", {half, half, zeros}, 2},
        {"saved in the middle of a run", {half, half, quarter}, 3},
        {"a sample of -0.0 is no zero point", {half, half, {0, 0, 0, 0, 0, -0.0}}, 3},
        {"one channel not zero", {half, half, {0, 0, 0, 0.1, 0, 0}}, 3},
        {"a last sample of zeros before the zero point", {half, zeros, zeros}, 2},
        {"the zero point alone", {zeros}, 0},
        {"one sample", {{0.7, 0.7, 0.7, 0.7, 0.7, 0.7}}, 1},
        {"no point", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = Path("stored.vkr");
        WriteBytes(path, StoredFile(c.points));
        TRun read;
        int32_t stored = -1;
        ASSERT_EQ(ReadWriteMeasurementFile(path, read, false, nullptr, &stored), TReadOutcome::Loaded);
        EXPECT_EQ(stored, static_cast<int32_t>(c.points.size()));
        ASSERT_EQ(read.Samples(), c.samples);
        for (int k = 0; k < 6; ++k) {
            ASSERT_EQ(read.AcqData[k].Length(), c.samples);
            for (int i = 0; i < c.samples; ++i)
                EXPECT_EQ(std::memcmp(&read.AcqData[k][i], &c.points[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)], 8), 0);
        }
        // Saved again it holds its samples then the zero point: a file that had one keeps its bytes.
        std::vector<TStoredPoint> expected(c.points.begin(), c.points.begin() + c.samples);
        // The writer always appends the zero point after the kept samples, so a file that already
        // ended in one is rewritten identically.
        expected.push_back(zeros);
        WriteMeasurementFile(Path("again.vkr"), read);
        EXPECT_EQ(Bytes(Path("again.vkr")), StoredFile(expected));
    }
}

TEST_F(MeasurementFile, OldFormatAsksAndChangesNothing)
{
    TAnswers answers;
    SetDialogHost(&answers);
    Fill(3);
    const std::string path = Path("old.vkr");
    ReadWriteMeasurementFile(path, Run, true);
    std::string bytes = Bytes(path);
    // Version 0 marks the old format.
    bytes[0] = 0;
    WriteBytes(path, bytes);
    Fill(6);
    Run.Identity.Note = "on display";
    const TState before = State(Run);
    // Although the host answers Retry, the open returns OldFormat after one message with Abort,
    // Retry and Ignore. The displayed run, note included, stays as it was.
    EXPECT_EQ(ReadWriteMeasurementFile(path, Run, false), TReadOutcome::OldFormat);
    ExpectSame(State(Run), before);
    ASSERT_EQ(answers.Messages.size(), 1u);
    EXPECT_EQ(answers.Messages[0], "Old file format.");
    EXPECT_EQ(answers.Buttons, TMsgDlgButtons{mbAbort | mbRetry | mbIgnore});
    SetDialogHost(nullptr);
}

TEST_F(MeasurementFile, DamagedFilesAreRefusedAndChangeNothing)
{
    Fill(4);
    const std::string good = Path("good.vkr");
    ReadWriteMeasurementFile(good, Run, true);
    const std::string bytes = Bytes(good);
    // Copies of the good file with one int32 or double patched at an offset: 4 is the point count
    // and 8 the first settings double, the step.
    const auto withInt = [&](std::size_t offset, int32_t v) {
        std::string b = bytes;
        std::memcpy(b.data() + offset, &v, 4);
        return b;
    };
    const auto withDouble = [&](std::size_t offset, double v) {
        std::string b = bytes;
        std::memcpy(b.data() + offset, &v, 8);
        return b;
    };
    // Each case must throw EInOutError naming the path. The cases are files cut short, a count
    // that is negative or beyond the file, a zero or NaN step, a negative int32 at 24, and a zero
    // at 32.
    const struct { const char* what; std::string content; } cases[] = {
        {"empty", ""},
        {"inside the header", bytes.substr(0, 30)},
        {"last value cut", bytes.substr(0, bytes.size() - 1)},
        {"negative count", withInt(4, -1)},
        {"huge count", withInt(4, 0x7FFFFFFF)},
        {"zero step", withDouble(8, 0.0)},
        {"NaN step", withDouble(8, std::nan(""))},
        {"negative range", withInt(24, static_cast<int32_t>(0xC0000000))},
        {"zero gyroscope range", withInt(32, 0)},
    };
    // A different run, seven samples with a note, so any change a failed read makes would show.
    Fill(7);
    Run.Identity.Note = "on display";
    const TState before = State(Run);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Path("bad.vkr");
        WriteBytes(path, c.content);
        try {
            ReadWriteMeasurementFile(path, Run, false);
            ADD_FAILURE() << "accepted";
        } catch (const EInOutError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        ExpectSame(State(Run), before);
    }
    // A file that does not exist throws too.
    EXPECT_THROW(ReadWriteMeasurementFile(Path("missing.vkr"), Run, false), EInOutError);
}

TEST_F(MeasurementFile, FailedSaveKeepsThePreviousFile)
{
    Fill(3);
    const std::string path = Path("keep.vkr");
    ReadWriteMeasurementFile(path, Run, true);
    const std::string before = Bytes(path);
    // Nine samples need 44 + 6 × 10 × 8 = 524 bytes, past the 200-byte limit.
    Fill(9);
    {
        TFileSizeLimit full(200);  // the disk fills up halfway through the new file
        EXPECT_THROW(ReadWriteMeasurementFile(path, Run, true), EInOutError);
    }
    EXPECT_EQ(Bytes(path), before);
    // Only keep.vkr remains, so the failed save leaves no other file in the folder.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), std::filesystem::directory_iterator()), 1);
}
