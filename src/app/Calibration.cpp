/*
 * Loads a dongle's calibration coefficients from a file in the program folder named by its serial
 * number. LoadCalibration first resets CalibCoefs to six zeros. It returns quietly when no regular
 * file is there. Otherwise it reads a little-endian 32-bit count, checks it against the file size,
 * then reads that many 32-bit floats, and replaces the coefficients only after every value has
 * been read.
 */
#include "app/Calibration.h"

#include "app/Global.h"
#include "platform/Errors.h"
#include "platform/Translate.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>

std::string CalibrationFileName(int32_t serial)
{
    // For serial 1234 this gives AppPath followed by "1234.ETA"; a negative serial keeps its minus
    // sign.
    return AppPath + std::to_string(serial) + ".ETA";
}

namespace {

int32_t ReadLE32(const unsigned char* p)
{
    // The bytes are combined low byte first, so 01 00 00 00 gives 1 on any host; the cast back to
    // signed turns a set top bit into a negative count.
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

} // namespace

void LoadCalibration(int32_t serial)
{
    const std::string name = CalibrationFileName(serial);
    // The defaults stand whatever happens below: nothing reads the values, and a bad file must not
    // leave a half-read array behind.
    CalibCoefs.assign(6, 0.0f);
    std::error_code error;
    // The error_code form keeps status from throwing; a path that cannot be examined reads as not
    // existing and is treated like no file.
    const auto status = std::filesystem::status(name, error);
    if (!std::filesystem::exists(status) || std::filesystem::is_directory(status))
        return;

    std::ifstream file(name, std::ios::binary);
    // The size is compared with the count below; an error getting it is reported the same way as
    // an unreadable file.
    const auto size = std::filesystem::file_size(name, error);
    if (!file || error)
        throw EInOutError(Arg(Tr("Calibration", "Cannot read the calibration file %1."), {name}));
    unsigned char header[4];
    if (!file.read(reinterpret_cast<char*>(header), sizeof header))
        throw EInOutError(Arg(Tr("Calibration", "The calibration file %1 is too short to hold its count."), {name}));
    const int32_t count = ReadLE32(header);
    if (count < 0)
        throw ERangeError(
            Arg(Tr("Calibration", "The calibration file %1 has a negative count (%2)."), {name, std::to_string(count)}));
    // Check against the size before allocating: a damaged count must not reserve gigabytes.
    const uint64_t needed = 4 + 4 * uint64_t{static_cast<uint32_t>(count)};
    // needed is computed in 64 bits so a count near 2^31 cannot overflow; count 6 needs 4 + 24 =
    // 28 bytes.
    if (size < needed)
        throw EInOutError(Arg(Tr("Calibration", "The calibration file %1 is shorter than its count says (%2 values need %3 "
                                                "bytes, it has %4)."),
                              {name, std::to_string(count), std::to_string(needed), std::to_string(size)}));

    std::vector<unsigned char> bytes(4 * static_cast<size_t>(count));
    if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw EInOutError(Arg(Tr("Calibration", "Cannot read the calibration file %1."), {name}));
    std::vector<float> values(static_cast<size_t>(count));
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = std::bit_cast<float>(static_cast<uint32_t>(ReadLE32(&bytes[4 * i])));
    // Assigned only after every value is read, so any throw above leaves the zeros in place.
    CalibCoefs = std::move(values);
}
