#include "imagelib/Progress.h"

namespace imagelib {

namespace {
// Often enough for a responsive window, rarely enough to cost nothing next to the decode.
constexpr std::size_t kBytesPerCall = 64 * 1024;
constexpr std::size_t kRowsPerCall = 256;
}  // namespace

bool Progress::Advance(std::size_t rows, std::size_t rowBytes) {
    if (FStopped) return false;
    if (FCallback == nullptr) return true;
    FRows += rows;
    FBytes += rows * rowBytes;
    if (FRows < kRowsPerCall && FBytes < kBytesPerCall) return true;
    FRows = 0;
    FBytes = 0;
    FStopped = FCallback() == 0;
    return !FStopped;
}

}  // namespace imagelib
