// Feeds the measurement-file reader mutated and truncated files and checks each outcome: either
// the whole file loaded exactly, or a refusal with nothing changed. Build it with the sanitizers
// (-DVELKORA_SANITIZE=ON -DVELKORA_BENCH=ON) so that a wild read or undefined behaviour stops it.
// Usage: measurement_fuzz [iterations] [seed]
#include "app/Global.h"
#include "app/Run.h"
#include "files/OpenSaveExport.h"
#include "platform/Dialogs.h"
#include "platform/Errors.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

namespace {

// Declines every request: the file dialog reports no choice, a message box answers mrAbort, and
// errors and cursor changes are dropped. Once installed as the dialog host, a reader that asks
// anything gets an answer at once.
class TQuietHost final : public TDialogHost {
public:
    bool ExecuteFileDialog(TFileDialog&) override { return false; }
    TModalResult MessageDlg(const std::string&, const std::string&, TMsgDlgType, TMsgDlgButtons) override { return mrAbort; }
    void ShowError(const std::string&) override {}
    void SetScreenCursor(TCursor) override {}
};

struct TState {
    std::string Bytes;  // settings, serial, point count and every channel value, as raw bytes
};

// Also records each channel's length. A refusal that only resized a channel, or that touched the
// settings or serial, therefore still changes the bytes.
TState Capture(const TRun& run)
{
    TState s;
    s.Bytes.append(reinterpret_cast<const char*>(&run.Settings), sizeof run.Settings);
    s.Bytes.append(reinterpret_cast<const char*>(&run.SerialNumber), 4);
    for (const auto& channel : run.AcqData) {
        const int length = channel.Length();
        s.Bytes.append(reinterpret_cast<const char*>(&length), 4);
        s.Bytes.append(reinterpret_cast<const char*>(channel.Data()), 8 * static_cast<std::size_t>(length));
    }
    return s;
}

// What a complete load of these bytes must leave: every point, but a last one all +0.0.
bool LoadedExactly(const std::string& file, const TRun& run)
{
    // Reads the file the way the header states it: the point count n at offset 4, 32 settings
    // bytes at 8, the serial at 40, and then six channels of n doubles each, channel after
    // channel, from offset 44.
    int32_t n = 0;
    std::memcpy(&n, file.data() + 4, 4);
    // A successful load of a file shorter than its count needs, or with a negative count, is wrong
    // in itself.
    if (n < 0 || static_cast<uint64_t>(file.size()) < MeasurementFileSize(static_cast<uint64_t>(n)))
        return false;
    if (std::memcmp(&run.Settings, file.data() + 8, 32) != 0 || std::memcmp(&run.SerialNumber, file.data() + 40, 4) != 0)
        return false;
    const auto value = [&](std::size_t k, int32_t i) {
        double v;
        std::memcpy(&v, file.data() + 44 + 8 * (k * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)), 8);
        return v;
    };
    // Example: if n is 3 and every channel's value at index 2 is +0.0, then samples is 2. If any
    // one of them is -0.0 or nonzero, all 3 are samples. A count of 0 gives 0 samples.
    bool slot = n > 0;
    for (std::size_t k = 0; k < 6 && slot; ++k)
        slot = value(k, n - 1) == 0 && !std::signbit(value(k, n - 1));
    const int32_t samples = n - (slot ? 1 : 0);
    if (run.Samples() != samples)
        return false;
    // The comparison uses memcmp rather than ==, so NaNs and the sign of zero must also come
    // through unchanged.
    for (std::size_t k = 0; k < 6; ++k)
        for (int32_t i = 0; i < samples; ++i)
            if (std::memcmp(run.AcqData[k].Data() + i, file.data() + 44 + 8 * (k * static_cast<std::size_t>(n) + static_cast<std::size_t>(i)), 8) != 0)
                return false;
    return true;
}

std::string Seed(std::mt19937_64& random)
{
    // Counts run from 0 to 39. Every value is an integer from -1000 to 1000 over 64, so it is
    // exact in a double. The serial stays zero.
    const int32_t n = static_cast<int32_t>(random() % 40);
    std::string bytes(static_cast<std::size_t>(MeasurementFileSize(static_cast<uint64_t>(n))), '\0');
    const int32_t version = 1;
    std::memcpy(bytes.data(), &version, 4);
    std::memcpy(bytes.data() + 4, &n, 4);
    const TAcqSettings settings{0.01, 10.0, 2.0f, 0, {0, 0, 0}, 2000.0f, 0, {0, 0, 0}};
    std::memcpy(bytes.data() + 8, &settings, 32);
    for (std::size_t i = 44; i < bytes.size(); i += 8) {
        const double v = static_cast<double>(static_cast<int64_t>(random() % 2001) - 1000) / 64;
        std::memcpy(bytes.data() + i, &v, 8);
    }
    return bytes;
}

void Mutate(std::string& bytes, std::mt19937_64& random)
{
    // Makes one to four edits. An early truncation can shrink the file below the sizes that later
    // cases check for; those cases then do nothing.
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
        switch (random() % 6) {
        case 0:  // truncate
            bytes.resize(random() % (bytes.size() + 1));
            break;
        case 1:  // flip a byte
            if (!bytes.empty())
                bytes[random() % bytes.size()] = static_cast<char>(random());
            break;
        case 2: {  // a hostile count
            // The large counts claim far more points than any file here holds.
            const int32_t counts[] = {-1, 0, 1, 2, 0x7FFFFFFF, static_cast<int32_t>(0x80000000), 1 << 26};
            if (bytes.size() >= 8)
                std::memcpy(bytes.data() + 4, &counts[random() % 7], 4);
            break;
        }
        case 3: {  // a hostile version
            const int32_t versions[] = {0, -5, 1, 7};
            if (bytes.size() >= 4)
                std::memcpy(bytes.data(), &versions[random() % 4], 4);
            break;
        }
        case 4: {  // special doubles in the settings
            const double values[] = {0.0, -0.01, 1e308, std::numeric_limits<double>::quiet_NaN(),
                                     std::numeric_limits<double>::infinity(), 5e-324};
            if (bytes.size() >= 16)
                std::memcpy(bytes.data() + 8, &values[random() % 6], 8);
            break;
        }
        default:  // extra bytes at the end
            // Appends from 0 to 19 copies of a single byte value.
            bytes.append(random() % 20, static_cast<char>(random()));
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    const long iterations = argc > 1 ? std::atol(argv[1]) : 1'000'000;
    std::mt19937_64 random(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1);
    TQuietHost host;
    SetDialogHost(&host);
    // The run is kept across iterations. Each refusal is therefore checked against whatever the
    // previous load left behind, not only against an empty run.
    TRun run;
    // The process id in the name keeps concurrent runs from sharing a file.
    const std::string path = "/dev/shm/velkora-fuzz-" + std::to_string(::getpid()) + ".vkr";
    long loaded = 0, refused = 0, oldFormat = 0, failures = 0;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < iterations; ++i) {
        std::string bytes = Seed(random);
        Mutate(bytes, random);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the read.
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const TState before = Capture(run);
        bool ok = true;
        try {
            if (ReadWriteMeasurementFile(path, run, false) == TReadOutcome::Loaded) {
                ++loaded;
                ok = LoadedExactly(bytes, run);
            } else {
                ++oldFormat;
                ok = Capture(run).Bytes == before.Bytes;
            }
        } catch (const EInOutError&) {
            ++refused;
            ok = Capture(run).Bytes == before.Bytes;
        }
        // Every failure is counted; only the first five are printed. The exit status is 1 if there
        // was any failure.
        if (!ok && ++failures <= 5)
            std::fprintf(stderr, "iteration %ld: the outcome does not match the file\n", i);
    }
    std::remove(path.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld files in %.1f s: %ld loaded, %ld refused as damaged, %ld old format, %ld wrong outcomes\n",
                iterations, seconds, loaded, refused, oldFormat, failures);
    return failures == 0 ? 0 : 1;
}
