#include "FilesFixture.h"

#include "files/OpenSaveExport.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <cstring>

namespace {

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

class MeasurementFile : public FilesTest {
protected:
    // What an open must leave alone when it fails.
    struct TState {
        TAcqSettings Settings;
        int32_t Serial;
        int Points;
        std::vector<double> Channel5;
    };
    TState State() const
    {
        return {AcqSettings, SerialNumber, Acc.Signal().NbPts(),
                std::vector<double>(AcqData[5].Data(), AcqData[5].Data() + AcqData[5].Length())};
    }
    static void ExpectSame(const TState& a, const TState& b)
    {
        EXPECT_EQ(std::memcmp(&a.Settings, &b.Settings, sizeof a.Settings), 0);
        EXPECT_EQ(a.Serial, b.Serial);
        EXPECT_EQ(a.Points, b.Points);
        EXPECT_EQ(a.Channel5, b.Channel5);
    }
};

} // namespace

TEST_F(MeasurementFile, WorkedExampleByteForByte)
{
    Run(2);
    AcqSettings.AcqTotalTime = 0.01;
    RunSettings = AcqSettings;
    SerialNumber = 1234;
    AcqData[0][0] = 1.0;
    AcqData[5][1] = -0.5;
    const std::string path = Path("run.vkr");
    ReadWriteMeasurementFile(path, Acc, true);
    const std::string bytes = Bytes(path);
    ASSERT_EQ(bytes.size(), 140u);
    EXPECT_EQ(Hex(bytes, 44), "01 00 00 00 02 00 00 00 7B 14 AE 47 E1 7A 84 3F 7B 14 AE 47 E1 7A 84 3F "
                              "00 00 00 40 00 00 00 00 00 00 FA 44 00 00 00 00 D2 04 00 00 ");
    EXPECT_EQ(Hex(bytes.substr(44), 8), "00 00 00 00 00 00 F0 3F ");
    EXPECT_EQ(Hex(bytes.substr(44 + 8 * 11), 8), "00 00 00 00 00 00 E0 BF ");
}

TEST_F(MeasurementFile, ReadsBackBitForBitWithTheReservedBytes)
{
    Run(5);
    AcqData[3][2] = -0.0;
    AcqData[4][4] = 1e-310;  // subnormal
    SerialNumber = -7;
    RunSettings.Reserved1 = 0xAB;
    RunSettings.Align2[2] = 0x5C;
    const std::string path = Path("a.vkr");
    ReadWriteMeasurementFile(path, Acc, true);
    WriteBytes(path, Bytes(path) + "trailing bytes are ignored");
    const std::string saved = Bytes(path).substr(0, 44 + 48 * 5);

    InitGlobals();
    DecimalSeparator = ",";
    EXPECT_EQ(ReadWriteMeasurementFile(path, Acc, false), TReadOutcome::Loaded);
    EXPECT_EQ(DecimalSeparator, ".");
    EXPECT_EQ(Acc.Signal().NbPts(), 5);
    EXPECT_EQ(SerialNumber, -7);
    EXPECT_EQ(AcqSettings.Reserved1, 0xAB);
    EXPECT_TRUE(std::signbit(AcqData[3][2]));
    EXPECT_EQ(AcqData[4][4], 1e-310);
    ReadWriteMeasurementFile(Path("b.vkr"), Acc, true);  // carried into the next save unchanged
    EXPECT_EQ(Bytes(Path("b.vkr")), saved);

    // A later version reads like the first.
    std::string v7 = saved;
    v7[0] = 7;
    WriteBytes(path, v7);
    EXPECT_EQ(ReadWriteMeasurementFile(path, Acc, false), TReadOutcome::Loaded);
    ReadWriteMeasurementFile(Path("c.vkr"), Acc, true);
    EXPECT_EQ(Bytes(Path("c.vkr"))[0], 1);  // saved as version 1 again
}

TEST_F(MeasurementFile, PointCountDecidesHowManyValuesAreWritten)
{
    const struct { int buffer, points; } cases[] = {{5, 3}, {2, 3}, {4, 0}};
    for (const auto& c : cases) {
        Run(c.buffer);
        Acc.Signal().SetNbPts(c.points);
        const std::string path = Path("n.vkr");
        ReadWriteMeasurementFile(path, Acc, true);
        EXPECT_EQ(Bytes(path).size(), 44u + 48u * static_cast<unsigned>(c.points));
        for (const auto& channel : AcqData)
            EXPECT_EQ(channel.Length(), c.points);
        if (c.buffer < c.points) {
            EXPECT_EQ(AcqData[0][c.points - 1], 0.0);
        }
    }
    InitGlobals();
    Run(4);
    ReadWriteMeasurementFile(Path("n.vkr"), Acc, false);  // the 0-point file
    EXPECT_EQ(Acc.Signal().NbPts(), 0);
    EXPECT_EQ(AcqData[2].Length(), 0);
}

TEST_F(MeasurementFile, SavingWritesTheSettingsTheRunWasTakenWith)
{
    Run(3, 0.01);
    AcqSettings.AcqTimeStep = 0.02;  // the step box, already set for the next run
    AcqSettings.AccRange = 8.0f;
    ReadWriteMeasurementFile(Path("r.vkr"), Acc, true);
    double step = 0;
    float range = 0;
    std::memcpy(&step, Bytes(Path("r.vkr")).data() + 8, 8);
    std::memcpy(&range, Bytes(Path("r.vkr")).data() + 24, 4);
    EXPECT_EQ(step, 0.01);
    EXPECT_EQ(range, 2.0f);
}

TEST_F(MeasurementFile, OldFormatAsksAndChangesNothing)
{
    TAnswers answers;
    SetDialogHost(&answers);
    Run(3);
    const std::string path = Path("old.vkr");
    ReadWriteMeasurementFile(path, Acc, true);
    std::string bytes = Bytes(path);
    bytes[0] = 0;
    WriteBytes(path, bytes);
    Run(6);
    const TState before = State();
    EXPECT_EQ(ReadWriteMeasurementFile(path, Acc, false), TReadOutcome::OldFormat);
    ExpectSame(State(), before);
    ASSERT_EQ(answers.Messages.size(), 1u);
    EXPECT_EQ(answers.Messages[0], "Old file format.");
    EXPECT_EQ(answers.Buttons, TMsgDlgButtons{mbAbort | mbRetry | mbIgnore});
    SetDialogHost(nullptr);
}

TEST_F(MeasurementFile, DamagedFilesAreRefusedAndChangeNothing)
{
    Run(4);
    const std::string good = Path("good.vkr");
    ReadWriteMeasurementFile(good, Acc, true);
    const std::string bytes = Bytes(good);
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
    Run(7);
    const TState before = State();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = Path("bad.vkr");
        WriteBytes(path, c.content);
        try {
            ReadWriteMeasurementFile(path, Acc, false);
            ADD_FAILURE() << "accepted";
        } catch (const EInOutError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        ExpectSame(State(), before);
    }
    EXPECT_THROW(ReadWriteMeasurementFile(Path("missing.vkr"), Acc, false), EInOutError);
}

TEST_F(MeasurementFile, FailedSaveKeepsThePreviousFile)
{
    Run(3);
    const std::string path = Path("keep.vkr");
    ReadWriteMeasurementFile(path, Acc, true);
    const std::string before = Bytes(path);
    Run(9);
    {
        TFileSizeLimit full(200);  // the disk fills up halfway through the new file
        EXPECT_THROW(ReadWriteMeasurementFile(path, Acc, true), EInOutError);
    }
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder), std::filesystem::directory_iterator()), 1);
}
