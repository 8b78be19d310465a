// velkora-export run as a script runs it: bytes of every format, the chart options, refusals and
// the batch mode's exit status.
#include "ToolTest.h"

#include "app/RunIdentity.h"
#include "files/ZipMember.h"
#include "platform/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <sstream>

namespace {

// Lines ended by CR LF (the exports) or, given "\n", by LF alone.
std::vector<std::string> Lines(const std::string& text, const std::string& end = "\r\n")
{
    // Text after the last terminator is dropped, so an unterminated final row is not counted. "a
    // CR LF b CR LF" gives a and b, "a CR LF b" gives only a, and empty text gives nothing.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(end, start)) != std::string::npos; start = at + end.size())
        lines.push_back(text.substr(start, at - start));
    return lines;
}

std::set<std::string> Listing(const std::filesystem::path& folder)
{
    // Collects the names of the folder's direct entries, sorted by the set. Tests compare it whole
    // to prove that no extra or leftover file remains.
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

} // namespace

TEST_F(ToolTest, EachFormatWritesWhatTheWritersWriteForTheWindowsState)
{
    const std::string input = WriteRun("run.vkr", {.Points = 40});
    // Each case pairs the tool's options with the reference choice that must give the same bytes:
    // curve flags in x, y, z order and the zoom as a time pair. With --from 0.25 and no --to, the
    // zoom ends at 0.39, the last of 40 samples 10 ms apart.
    const struct {
        const char* name;
        std::vector<std::string> options;
        TReferenceFormat format;
        TReferenceChoice choice;
    } cases[] = {
        {"csv", {"--format", "csv"}, TReferenceFormat::CSV, {}},
        {"csv speed y zoomed", {"--format=csv", "--chart", "speed", "--curves", "y", "--from", "0.1", "--to", "0.2"},
         TReferenceFormat::CSV, {.Speed = true, .Curves = {false, true, false}, .Zoom = std::pair{0.1, 0.2}}},
        {"csv x,z from 0.25 on", {"--format", "csv", "--curves", "0,2", "--from", "0.25"}, TReferenceFormat::CSV,
         {.Curves = {true, false, true}, .Zoom = std::pair{0.25, 0.39}}},
        {"regressi", {"--format", "regressi"}, TReferenceFormat::Regressi, {}},
        {"regressi speed", {"--format", "regressi", "--chart", "speed"}, TReferenceFormat::Regressi, {.Speed = true}},
        {"synchronie", {"--format", "synchronie"}, TReferenceFormat::Synchronie, {}},
        {"synchronie speed", {"--format", "synchronie", "--chart", "speed"}, TReferenceFormat::Synchronie, {.Speed = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto args = c.options;
        // The input and then the output come last, as positional arguments.
        args.insert(args.end(), {input, Path("out")});
        const TInvocation run = Tool(args);
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        // WriteReference writes the expected bytes for the same input and choice.
        WriteReference(input, Path("expected"), c.format, c.choice);
        EXPECT_EQ(Bytes(Path("out")), Bytes(Path("expected")));
        // The same bytes on standard output, and nothing else there.
        args.back() = "-";
        EXPECT_EQ(Tool(args).Out, Bytes(Path("expected")));
    }
}

TEST_F(ToolTest, CsvFollowsTheChartItsCurvesAndTheZoom)
{
    const std::string input = WriteRun("run.vkr", {.Points = 40});
    // Columns are separated by ';' and use a comma as the decimal separator. The first two columns
    // are the rank in the file and the rank within the zoom.
    const struct {
        std::vector<std::string> options;
        const char* header;
        const char* firstRow;
        std::size_t rows;
    } cases[] = {
        {{}, "Abs Rank;Zoom Rank;Time;Acceleration X (g);Acceleration Y (g);Acceleration Z (g);", "0;0;0,00;0,00;1,68;2,73;", 40},
        {{"--curves", ""}, "Abs Rank;Zoom Rank;Time;", "0;0;0,00;", 40},
        {{"--curves", "x,z"}, "Abs Rank;Zoom Rank;Time;Acceleration X (g);Acceleration Z (g);", "0;0;0,00;0,00;2,73;", 40},
        {{"--chart", "speed", "--curves", "1"}, "Abs Rank;Zoom Rank;Time;Angular speed Y (dps);", "0;0;0,00;-756,80;", 40},
        // One sample before the window, through the first at or past its right edge.
        {{"--from", "0.1", "--to", "0.2"}, nullptr, "9;0;0,09;", 12},
        {{"--to", "0.05"}, nullptr, "0;0;0,00;", 6},
    };
    // With 0.1 to 0.2, rows run from sample 9 at 0.09 to sample 20 at 0.2, which is 12 rows. With
    // only --to 0.05, samples 0 to 5 give 6 rows, since nothing comes before sample 0.
    for (const auto& c : cases) {
        auto args = c.options;
        args.insert(args.begin(), {"--format", "csv"});
        args.insert(args.end(), {input, "-"});
        SCOPED_TRACE(testing::PrintToString(args));
        const auto lines = Lines(Tool(args).Out);
        // One header line plus the rows; a null header skips the header comparison.
        ASSERT_EQ(lines.size(), c.rows + 1);
        if (c.header) {
            EXPECT_EQ(lines[0], c.header);
        }
        // Only the start of the row is compared; the rest carries the curve values.
        EXPECT_EQ(lines[1].substr(0, std::strlen(c.firstRow)), c.firstRow);
    }
}

TEST_F(ToolTest, TheZeroPointAfterTheSamplesIsNeverExported)
{
    // ZeroPoint adds one point after the samples, so --info shows points = samples + 1, and no
    // export may include it.
    const std::string one = WriteRun("one.vkr", {.Points = 1, .ZeroPoint = true});
    const std::string none = WriteRun("none.vkr", {.Points = 0, .ZeroPoint = true});
    const std::string csvHeader = "Abs Rank;Zoom Rank;Time;Acceleration X (g);Acceleration Y (g);Acceleration Z (g);";
    const struct {
        std::string input;
        const char* format;
        std::size_t headerLines;
        std::vector<std::string> rows;
    } cases[] = {
        {one, "csv", 1, {"0;0;0,00;0,00;1,68;2,73;"}},
        {none, "csv", 1, {}},
        {one, "regressi", 15, {"0.00 0.0"}},
        {none, "regressi", 15, {}},
        {one, "synchronie", 3, {"0.00;0.0"}},
        {none, "synchronie", 3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input + " " + c.format);
        const TInvocation run = Tool({"--format", c.format, c.input, "-"});
        ASSERT_EQ(run.Status, 0) << run.Err;
        const auto lines = Lines(run.Out);
        // The header lines must be followed by exactly the sample rows: one for the one-sample run
        // and none for the other.
        ASSERT_EQ(lines.size(), c.headerLines + c.rows.size()) << run.Out;
        EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(c.headerLines), lines.end()), c.rows);
        if (std::string(c.format) == "csv") {
            EXPECT_EQ(lines[0], csvHeader);
        }
        if (std::string(c.format) == "regressi") {
            // The last Regressi header line carries the row count, which must not include the zero
            // point.
            EXPECT_EQ(lines[14], "&" + std::to_string(c.rows.size()) + " VALEUR VAR");
        }
    }
    EXPECT_NE(Tool({"--info", one}).Out.find("\nsamples: 1\npoints: 2\n"), std::string::npos);
    EXPECT_NE(Tool({"--info", none}).Out.find("\nsamples: 0\npoints: 1\n"), std::string::npos);
    // Measuring needs samples, so a run with none is a file error: status 1.
    const TInvocation measured = Tool({"--measure", "0,1", none});
    EXPECT_EQ(measured.Status, 1);
    EXPECT_NE(measured.Err.find("no sample"), std::string::npos) << measured.Err;
}

TEST_F(ToolTest, AWindowAtOrPastTheEndStopsAtTheLastSample)
{
    // 2 s at 10 ms: samples 0 to 200, then the zero point a save writes.
    const std::string input = WriteRun("run.vkr", {.Points = 201, .ZeroPoint = true});
    // Every window starts at or past 2.0, the last sample's time. From 1.9951 the row before the
    // window is sample 199; from 2.0 it is also 199, because sample 200 sits on the edge.
    const struct {
        std::vector<std::string> window;
        const char* firstRow;
    } cases[] = {
        {{"--from", "1.9951", "--to", "3.0"}, "199;0;1,99;"},
        {{"--from", "2.0", "--to", "3.0"}, "199;0;1,99;"},
        {{"--from", "2.5", "--to", "3.0"}, nullptr},  // wholly past the last sample
        {{"--from", "5", "--to", "6"}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.window));
        auto args = c.window;
        // An empty --curves list leaves only the two ranks and the time, so every row ends in the
        // time field.
        args.insert(args.begin(), {"--format", "csv", "--curves", ""});
        args.insert(args.end(), {input, "-"});
        const TInvocation run = Tool(args);
        ASSERT_EQ(run.Status, 0) << run.Err;
        const auto lines = Lines(run.Out);
        ASSERT_GE(lines.size(), 2u) << run.Out;
        if (c.firstRow) {
            EXPECT_EQ(lines[1], c.firstRow);
        }
        // Whatever the window, the export ends at sample 200 at 2.00 s and never reaches the zero
        // point, which would be rank 201.
        EXPECT_EQ(lines.back().substr(0, 4), "200;");
        EXPECT_EQ(lines.back().substr(lines.back().size() - 6), ";2,00;");
        // std::stoi reads the leading Abs Rank and stops at the ';'.
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_LE(std::stoi(lines[i]), 200) << lines[i];
    }
    // The others take every sample, whatever the window.
    const auto regressi = Lines(Tool({"--format", "regressi", "--from", "1.9951", "--to", "3.0", input, "-"}).Out);
    // 15 header lines then all 201 samples, with the window ignored.
    ASSERT_EQ(regressi.size(), 15u + 201u);
    EXPECT_EQ(regressi[14], "&201 VALEUR VAR");
    EXPECT_EQ(regressi.back(), "2.00 -0.3");
    const auto synchronie = Lines(Tool({"--format", "synchronie", "--chart", "speed", input, "-"}).Out);
    ASSERT_EQ(synchronie.size(), 3u + 201u);
    EXPECT_EQ(synchronie.back(), "2.00;83.7");
    EXPECT_NE(Tool({"--info", input}).Out.find("\nsamples: 201\npoints: 202\n"), std::string::npos);
}

TEST_F(ToolTest, WorkbookIsWrittenUnderExactlyTheGivenName)
{
    const std::string input = WriteRun("run.vkr", {.Points = 12});
    // An existing .xls with the same stem must stay untouched. The listing proves that the tool
    // added only out.xlsx and left no other file.
    WriteBytes(Path("out.xls"), "an older workbook");
    const TInvocation run = Tool({"--format", "xlsx", "--chart", "speed", input, Path("out.xlsx")});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Listing(Folder), (std::set<std::string>{"out.xls", "out.xlsx", "run.vkr"}));
    EXPECT_EQ(Bytes(Path("out.xls")), "an older workbook");

    WriteReference(input, Path("expected.xlsx"), TReferenceFormat::Xlsx, {.Speed = true});
    // Only these four members are compared, each read from both workbooks.
    for (const char* member : {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml", "xl/styles.xml"}) {
        SCOPED_TRACE(member);
        EXPECT_EQ(ReadZipMember(Bytes(Path("out.xlsx")), member), ReadZipMember(Bytes(Path("expected.xlsx")), member));
    }
}

TEST_F(ToolTest, PictureFollowsSizeGridMarkersAndCurves)
{
    const std::string input = WriteRun("run.vkr", {.Points = 200});
    // Runs the tool to write a BMP with the given options, then loads that file into a new bitmap.
    // A failed run only marks the test.
    const auto picture = [&](std::vector<std::string> options) {
        options.insert(options.begin(), {"--format", "bmp"});
        options.insert(options.end(), {input, Path("out.bmp")});
        const TInvocation run = Tool(options);
        EXPECT_EQ(run.Status, 0) << run.Err;
        auto bmp = std::make_unique<TBitmap>();
        bmp->LoadFromFile(Path("out.bmp"));
        return bmp;
    };
    // Counts the pixels of one colour row by row; Row(y) gives Width() pixels.
    const auto count = [](const TBitmap& bmp, TColor colour) {
        int n = 0;
        for (int y = 0; y < bmp.Height(); ++y)
            n += static_cast<int>(std::count(bmp.Row(y), bmp.Row(y) + bmp.Width(), colour));
        return n;
    };
    const auto shown = picture({});
    const TBitmap& plain = *shown;
    // 683 × 226 is the size when no --size is given.
    EXPECT_EQ(plain.Width(), 683);
    EXPECT_EQ(plain.Height(), 226);
    // With no --curves, all three curve colours must show up.
    for (TColor curve : {0x0000DCu, 0x00C800u, 0xC80000u})
        EXPECT_GT(count(plain, curve), 100);

    const auto one = picture({"--size", "320x150", "--curves", "x"});
    const TBitmap& small = *one;
    EXPECT_EQ(small.Width(), 320);
    EXPECT_EQ(small.Height(), 150);
    EXPECT_GT(count(small, 0x0000DC), 50);
    // Only the x curve is drawn: its colour shows and the other two are absent.
    EXPECT_EQ(count(small, 0x00C800) + count(small, 0xC80000), 0);

    // The grid and the markers add their lines; the picture is otherwise the same.
    const auto withGrid = picture({"--grid"});
    const auto withMarkers = picture({"--cursors", "vh"});
    const TBitmap& grid = *withGrid;
    const TBitmap& markers = *withMarkers;
    int gridChanges = 0, markerChanges = 0;
    // A pixel-by-pixel comparison at the same default size; more than 300 changed pixels shows
    // that lines were added.
    for (int y = 0; y < plain.Height(); ++y)
        for (int x = 0; x < plain.Width(); ++x) {
            gridChanges += grid.Pixel(x, y) != plain.Pixel(x, y);
            markerChanges += markers.Pixel(x, y) != plain.Pixel(x, y);
        }
    EXPECT_GT(gridChanges, 300);
    EXPECT_GT(markerChanges, 300);
    EXPECT_GT(count(markers, 0x0000FF), 50);  // the second vertical marker is red
}

TEST_F(ToolTest, BadFilesAndArgumentsWriteNothingAndSaySo)
{
    const std::string good = WriteRun("good.vkr");
    const std::string cut = WriteRun("cut.vkr", {.Points = 10});
    // One byte short of its full length, the run must be refused with the file named.
    std::filesystem::resize_file(cut, 44 + 48 * 10 - 1);
    const std::string old = WriteRun("old.vkr", {.Version = 0});
    const std::string negative = WriteRun("negative.vkr", {.Points = -1});
    const std::string noStep = WriteRun("nostep.vkr", {.Step = 0});
    WriteBytes(Path("empty.vkr"), "");
    WriteBytes(Path("upper.VKR"), Bytes(good));
    WriteBytes(Path("run.vkr.bak"), Bytes(good));
    const std::string out = Path("out.csv");
    const struct {
        // Status is 1 for inputs that cannot be read, outputs that cannot be written or are
        // refused, and a window the file cannot serve. Status is 2 for a malformed command line.
        // said is a fragment of the expected message.
        std::vector<std::string> args;
        int status;
        std::string said;  // part of the message
    } cases[] = {
        {{"--format", "csv", cut, out}, 1, cut},
        {{"--format", "csv", old, out}, 1, "Old file format"},
        {{"--format", "csv", negative, out}, 1, negative},
        {{"--format", "csv", noStep, out}, 1, noStep},
        {{"--format", "csv", Path("empty.vkr"), out}, 1, "empty.vkr"},
        {{"--format", "csv", Path("missing.vkr"), out}, 1, "missing.vkr"},
        {{"--format", "csv", Path("run.vkr.bak"), out}, 1, ".vkr"},
        {{"--format", "xlsx", good, Path("out.xls")}, 1, ".xlsx"},
        {{"--format", "bmp", good, "-"}, 1, "file name"},
        {{"--format", "csv", good, good}, 1, "input file itself"},
        {{"--format", "csv", "--from", "0.02", "--to", "0.0205", good, out}, 1, "narrower"},
        {{"--format", "csv", good, Path("no/such/folder/out.csv")}, 1, "no/such/folder/out.csv"},
        {{"--format", "pdf", good, out}, 2, "pdf"},
        {{good, out}, 2, "--format"},
        {{"--format", "csv", "--chart", "gyro", good, out}, 2, "gyro"},
        {{"--format", "csv", "--curves", "0,3", good, out}, 2, "'3'"},
        {{"--format", "csv", "--curves", "x,", good, out}, 2, "--curves"},
        {{"--format", "csv", "--from", "1,5", good, out}, 2, "1,5"},
        {{"--format", "csv", "--from", "0.3", "--to", "0.1", good, out}, 2, "--to"},
        {{"--format", "bmp", "--size", "683", good, out}, 2, "683"},
        {{"--format", "bmp", "--size", "0x226", good, out}, 2, "0x226"},
        {{"--format", "bmp", "--cursors", "x", good, out}, 2, "--cursors"},
        {{"--format", "csv", "--grid=yes", good, out}, 2, "--grid"},
        {{"--format", "csv", "--verbose", good, out}, 2, "--verbose"},
        {{"--format", "csv", good}, 2, "output"},
        {{"--format", "csv", good, out, Path("more.csv")}, 2, "--out-dir"},
        {{"--format", "csv", "--chart"}, 2, "--chart"},
    };
    // Before each run, out.csv holds "keep me". A refused run must leave it as it is, print
    // nothing on standard output and name the problem on standard error.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        WriteBytes(out, "keep me");
        const TInvocation run = Tool(c.args);
        EXPECT_EQ(run.Status, c.status);
        EXPECT_NE(run.Err.find(c.said), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
        EXPECT_EQ(Bytes(out), "keep me");
    }
    // The refused .xls output must never have been created.
    EXPECT_EQ(Listing(Folder).count("out.xls"), 0u);
    // An extension in capitals is still a measurement file.
    const TInvocation upper = Tool({"--format", "csv", Path("upper.VKR"), Path("upper.csv")});
    EXPECT_EQ(upper.Status, 0) << upper.Err;
    EXPECT_EQ(Bytes(Path("upper.csv")).substr(0, 8), "Abs Rank");
}

TEST_F(ToolTest, FullDiskLeavesTheOldOutput)
{
    const std::string input = WriteRun("run.vkr", {.Points = 2000});
    for (const char* format : {"csv", "bmp", "xlsx"}) {
        SCOPED_TRACE(format);
        const std::string out = Path(std::string("out.") + format);
        // Filled beforehand, so the test can see that the old bytes survive the failed write.
        WriteBytes(out, "keep me");
        // Files stop growing at 8 KiB; the signal that would end the program is ignored.
        const TInvocation run = Tool({"--format", format, input, out}, "trap '' XFSZ; ulimit -f 8;");
        // A write stopped by the size limit is a file error: status 1, with the output named.
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Err.find(out), std::string::npos) << run.Err;
        EXPECT_EQ(Bytes(out), "keep me");
    }
}

TEST_F(ToolTest, BatchGoesOnPastBadFilesAndFailsAtTheEnd)
{
    std::filesystem::create_directories(Folder / "a");
    std::filesystem::create_directories(Folder / "out");
    // Paths are relative to the fixture's folder. a/first.vkr has the same stem as first.vkr, so
    // its output name in out/ is already taken by the time it is reached.
    const std::string first = WriteRun("first.vkr", {.Points = 8});
    const std::string second = WriteRun("a/second.vkr", {.Points = 9});
    const std::string damaged = WriteRun("damaged.vkr");
    std::filesystem::resize_file(damaged, 50);
    const std::string twin = WriteRun("a/first.vkr");
    WriteBytes(Path("notes.txt"), "");

    // Two good runs, a run cut to 50 bytes, a text file and the twin. Each bad one must be named
    // while the good outputs are still written, and the batch ends with status 1.
    const TInvocation mixed = Tool({"--format", "synchronie", "--out-dir", Path("out"), first, damaged, Path("notes.txt"),
                                    second, twin});
    EXPECT_EQ(mixed.Status, 1);
    for (const std::string& name : {damaged, Path("notes.txt"), twin})
        EXPECT_NE(mixed.Err.find(name), std::string::npos) << mixed.Err;
    // The Synchronie outputs take the .txt extension, and only the two good runs produce one.
    EXPECT_EQ(Listing(Folder / "out"), (std::set<std::string>{"first.txt", "second.txt"}));
    WriteReference(first, Path("expected"), TReferenceFormat::Synchronie, {});
    EXPECT_EQ(Bytes(Path("out/first.txt")), Bytes(Path("expected")));
    EXPECT_EQ(Lines(Bytes(Path("out/second.txt"))).size(), 3u + 9u);  // no slot stored: every point is a sample

    // A FIFO, a directory and a device named as inputs: said at once, the batch goes on.
    const std::string fifo = Path("pipe.vkr"), folder = Path("folder.vkj"), device = Path("zero.vkr");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directories(folder);
    // A symlink to /dev/zero: reading it never ends, and opening a FIFO for reading waits for a
    // writer. So both must be turned away without being read.
    std::filesystem::create_symlink("/dev/zero", device);
    for (const std::string& odd : {fifo, folder, device}) {
        const TInvocation refused = Tool({"--info", odd});
        EXPECT_EQ(refused.Status, 1) << odd;
        EXPECT_NE(refused.Err.find(odd), std::string::npos) << refused.Err;
    }
    // A refused input at the head of the batch still gives status 1 and the stated reason.
    const TInvocation pipe = Tool({"--format", "csv", "--out-dir", Path("out"), fifo, first});
    EXPECT_EQ(pipe.Status, 1);
    EXPECT_NE(pipe.Err.find("not a regular file"), std::string::npos) << pipe.Err;

    const TInvocation good = Tool({"--format", "bmp", "--out-dir", Path("out"), first, second});
    EXPECT_EQ(good.Status, 0) << good.Err;
    EXPECT_TRUE(std::filesystem::exists(Folder / "out" / "second.bmp"));
    // An output folder that does not exist fails the run with status 1.
    EXPECT_EQ(Tool({"--format", "csv", "--out-dir", Path("nowhere"), first}).Status, 1);
}

TEST_F(ToolTest, NamesByIdentityNeverOverwrite)
{
    TRunIdentity identity;
    identity.StartMs = 1'765'536'067'000;
    identity.UtcOffsetMinutes = -300;
    identity.Note = "Chute libre / groupe 2";
    // Three runs of the same data. a and b get the same identity, so the second of them takes a -2
    // suffix; plain has no identity block and is named after its own stem.
    const std::string a = WriteRun("a.vkr"), b = WriteRun("b.vkr"), plain = WriteRun("plain.vkr");
    AppendIdentityBlock(a, identity);
    AppendIdentityBlock(b, identity);
    std::filesystem::create_directory(Path("out"));
    WriteBytes(Path("out/plain.csv"), "the user's own file");
    const TInvocation run = Tool({"--format", "csv", "--out-dir", Path("out"), "--name-by-identity", a, b, plain});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(Listing(Folder / "out"), (std::set<std::string>{"2025-12-12_0541_Chute_libre___groupe_2.csv",
                                                              "2025-12-12_0541_Chute_libre___groupe_2-2.csv",
                                                              "plain.csv", "plain-2.csv"}));
    EXPECT_EQ(Bytes(Path("out/plain.csv")), "the user's own file");
    // Same bytes: the runs hold the same data, and the identity block leaves the exported rows
    // unchanged.
    EXPECT_EQ(Bytes(Path("out/plain-2.csv")), Bytes(Path("out/2025-12-12_0541_Chute_libre___groupe_2.csv")));
    // A failed export leaves no empty file under the name it was given.
    const std::string cut = WriteRun("cut.vkr");
    std::filesystem::resize_file(cut, 60);
    EXPECT_EQ(Tool({"--format", "csv", "--out-dir", Path("out"), "--name-by-identity", cut}).Status, 1);
    EXPECT_FALSE(std::filesystem::exists(Path("out/cut.csv")));
    // --name-by-identity with a single explicit output name is a command-line error, status 2.
    EXPECT_EQ(Tool({"--format", "csv", "--name-by-identity", a, Path("x.csv")}).Status, 2);
}

TEST_F(ToolTest, InfoHelpAndVersion)
{
    const std::string input = WriteRun("run.vkr", {.Points = 1001, .AccRange = 8.0f, .Serial = 57, .Version = 7});
    const TInvocation info = Tool({"--info", input});
    EXPECT_EQ(info.Status, 0) << info.Err;
    // Total time is (1001 − 1) × 0.01 = 10 s. Start and note stay unknown and empty until an
    // identity block is appended.
    EXPECT_EQ(info.Out, "version: 7\nsamples: 1001\npoints: 1001\ntime step (s): 0.01\ntotal time (s): 10\n"
                        "acceleration range (g): 8\nangular speed range (dps): 2000\nserial number: 57\n"
                        "start: unknown\nnote:\n");
    TRunIdentity identity;
    identity.StartMs = 1'765'536'067'000;
    identity.UtcOffsetMinutes = 60;
    identity.Note = "Pendulum, group 3";
    AppendIdentityBlock(input, identity);
    const TInvocation named = Tool({"--info", input});
    // The start is printed in local time followed by its offset, here 60 minutes ahead of UTC.
    EXPECT_EQ(named.Out.substr(named.Out.find("start:")), "start: 2025-12-12T11:41:07+01:00\nnote: Pendulum, group 3\n");
    // A damaged block: said once on standard error, the header still printed.
    std::filesystem::resize_file(input, std::filesystem::file_size(input) - 1);
    const TInvocation damaged = Tool({"--info", input});
    EXPECT_EQ(damaged.Status, 0);
    EXPECT_NE(damaged.Err.find("warning: "), std::string::npos);
    EXPECT_NE(damaged.Out.find("start: unknown\n"), std::string::npos);
    const std::string cut = WriteRun("cut.vkr");
    std::filesystem::resize_file(cut, 60);
    // A run cut to 60 bytes is refused outright with status 1, unlike the damaged trailing block
    // above.
    const TInvocation bad = Tool({"--info", cut});
    EXPECT_EQ(bad.Status, 1);
    EXPECT_NE(bad.Err.find(cut), std::string::npos);

    const TInvocation help = Tool({"--help"});
    EXPECT_EQ(help.Status, 0);
    for (const char* word : {"--format", "--chart", "--curves", "--from", "--to", "--size", "--grid", "--cursors",
                             "--out-dir", "--name-by-identity", "--info", "--version"})
        EXPECT_NE(help.Out.find(word), std::string::npos) << word;
    const TInvocation version = Tool({"--version"});
    EXPECT_EQ(version.Status, 0);
    // rfind at position 0 tests that the output starts with the program's name.
    EXPECT_EQ(version.Out.rfind("velkora-export ", 0), 0u);
}

TEST_F(ToolTest, MeasureBetweenTwoTimesOfEachFile)
{
    // Values (k % 3 + 1) sin(0.3 i + k) × (1 or 500), 10 ms apart, no slot stored: every point a sample.
    const std::string run = WriteRun("run.vkr", {.Points = 101});
    const std::string empty = WriteRun("empty.vkr", {.Points = 0});
    // The same run appears on both sides of the empty one. Each good file gives a 12-line block,
    // in order; the empty one gives none on standard output.
    const TInvocation measured = Tool({"--measure", "0.203,0.5", run, empty, run});
    EXPECT_EQ(measured.Status, 1);  // the empty file; the others still measured
    EXPECT_NE(measured.Err.find("empty.vkr"), std::string::npos) << measured.Err;
    const auto lines = Lines(measured.Out, "\n");
    ASSERT_EQ(lines.size(), 2u * 12u) << measured.Out;
    EXPECT_EQ(measured.Out.find('\r'), std::string::npos);
    EXPECT_EQ(lines[0], "file\t" + run);
    // 0.203 is taken as index 20 at 0.2, and 0.5 falls on index 50, so 50 − 20 + 1 = 31 samples
    // are measured.
    EXPECT_EQ(lines[1], "t1\t0.2\tindex\t20");
    EXPECT_EQ(lines[2], "t2\t0.5\tindex\t50");
    EXPECT_EQ(lines[4], "samples\t31");
    // acc_x against a computation of its own.
    long double sum = 0;
    // acc_x is sin(0.3 i) for i from 20 to 50, summed in long double so the reference stays
    // precise.
    for (int i = 20; i <= 50; ++i)
        sum += std::sin(0.3 * i);
    const double first = std::sin(0.3 * 20), last = std::sin(0.3 * 50);
    std::vector<std::string> fields;
    std::stringstream row(lines[6]);
    for (std::string f; std::getline(row, f, '\t');)
        fields.push_back(f);
    ASSERT_EQ(fields.size(), 12u) << lines[6];
    EXPECT_EQ(fields[0], "acc_x");
    // The first and last values must match exactly. The mean is the sum over 31, and the integral
    // is the trapezoid rule with 10 ms steps: (sum − (first + last) / 2) × 0.01.
    EXPECT_EQ(std::stod(fields[2]), first);
    EXPECT_EQ(std::stod(fields[3]), last);
    EXPECT_NEAR(std::stod(fields[8]), static_cast<double>(sum / 31), 1e-15);
    EXPECT_NEAR(std::stod(fields[10]), static_cast<double>((sum - (first + last) / 2) * 0.01), 1e-15);
    EXPECT_EQ(lines[12], "file\t" + run);

    // A single time, a non-number, NaN or infinity is a command-line error: status 2 and nothing
    // on standard output.
    for (const char* bad : {"1", "x,2", "1,nan", "1,inf"}) {
        const TInvocation wrong = Tool({"--measure", bad, run});
        EXPECT_EQ(wrong.Status, 2) << bad;
        EXPECT_EQ(wrong.Out, "") << bad;
    }
}

TEST_F(ToolTest, FitPrintsEachParameterWithItsUncertaintyAndAFailedFitSaysWhy)
{
    // gz is 1500 sin(30 t + 5): a sine of period 2π/30, 10 ms apart.
    const std::string run = WriteRun("run.vkr", {.Points = 101});
    // The range 0.004 to 1 is taken as the samples at 0 and 1, so all 101 samples are fitted.
    const TInvocation sine = Tool({"--fit", "sine", "--channel", "gz", "--range", "0.004,1", run});
    ASSERT_EQ(sine.Status, 0) << sine.Err;
    const auto lines = Lines(sine.Out, "\n");
    // Five header lines, one line for each of the four parameters, then rms and r2: 11 lines in
    // all.
    ASSERT_EQ(lines.size(), 11u) << sine.Out;
    EXPECT_EQ(lines[0], "file " + run);
    EXPECT_EQ(lines[1], "model sine");
    EXPECT_EQ(lines[2], "channel gz");
    EXPECT_EQ(lines[3], "range 0 1");  // the nearest samples' times
    EXPECT_EQ(lines[4], "samples 101");
    // The expected amplitude, the period 2π/30, the phase 5 less 2π, and offset 0.
    const double expected[] = {1500, 2 * 3.14159265358979323846 / 30, 5 - 2 * 3.14159265358979323846, 0};
    const char* names[] = {"A", "T", "phi", "c"};
    const char* units[] = {"dps", "s", "rad", "dps"};
    for (int k = 0; k < 4; ++k) {
        std::stringstream line(lines[static_cast<std::size_t>(5 + k)]);
        std::string word, name, unit;
        double value = 0, uncertainty = -1;
        line >> word >> name >> value >> uncertainty >> unit;
        EXPECT_EQ(word, "param");
        EXPECT_EQ(name, names[k]);
        // The tolerance is 1e-7 of the value, but never below 1e-7 absolute, which matters for c =
        // 0.
        EXPECT_NEAR(value, expected[k], 1e-7 * std::max(1.0, std::fabs(expected[k]))) << name;
        EXPECT_GE(uncertainty, 0);
        EXPECT_EQ(unit, units[k]);
    }
    EXPECT_EQ(lines[9].rfind("rms ", 0), 0u);
    EXPECT_EQ(lines[10].rfind("r2 ", 0), 0u);

    // The magnitude of the accelerations, its mean against a sum of its own.
    const TInvocation magnitude = Tool({"--fit", "mean", "--channel", "a", "--range", "0.2,0.5", run});
    ASSERT_EQ(magnitude.Status, 0) << magnitude.Err;
    long double sum = 0;
    for (int i = 20; i <= 50; ++i)
        sum += std::sqrt(std::pow(std::sin(0.3 * i), 2) + std::pow(2 * std::sin(0.3 * i + 1), 2) + std::pow(3 * std::sin(0.3 * i + 2), 2));
    std::stringstream mean(Lines(magnitude.Out, "\n")[5]);
    std::string word, name;
    double value = 0;
    mean >> word >> name >> value;
    EXPECT_NEAR(value, static_cast<double>(sum / 31), 1e-12);

    // Too few samples: "error" under its file, the next file still fitted, exit status 1.
    const TInvocation failed = Tool({"--fit", "parabola", "--channel", "ax", "--range", "0,0.02", run, run});
    EXPECT_EQ(failed.Status, 1);
    const auto said = Lines(failed.Out, "\n");
    ASSERT_GE(said.size(), 6u);
    // A failed fit still prints its five header lines, then the error line in place of the
    // parameters, and the next file's block follows at once.
    EXPECT_EQ(said[5].rfind("error ", 0), 0u) << failed.Out;
    EXPECT_EQ(said[6], "file " + run);

    // An unknown model, a missing --channel, a channel name that is not accepted, no input file,
    // and --fit mixed with --format are all command-line errors with status 2 and a message.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--fit", "cubic", "--channel", "ax", "--range", "0,1", run},
                                                 {"--fit", "sine", "--range", "0,1", run},
                                                 {"--fit", "sine", "--channel", "vx", "--range", "0,1", run},
                                                 {"--fit", "sine", "--channel", "ax", "--range", "0,1"},
                                                 {"--fit", "sine", "--channel", "ax", "--range", "0,1", "--format", "csv", run}}) {
        const TInvocation refused = Tool(bad);
        EXPECT_EQ(refused.Status, 2) << refused.Err;
        EXPECT_FALSE(refused.Err.empty());
    }
}
