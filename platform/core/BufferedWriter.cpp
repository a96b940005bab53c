/*
 * Copies small writes into a fixed buffer, passing them to the stream when the next write would
 * overflow it.
 */
#include "platform/core/BufferedWriter.h"

#include <cstring>

namespace platform {

BufferedWriter::BufferedWriter(Stream& out, std::size_t capacity) : FOut(out), FBuffer(capacity) {}

void BufferedWriter::Write(const void* data, std::size_t count) {
    if (FUsed + count > FBuffer.size()) Flush();
    // Writes as large as the buffer go straight out after the flushed bytes, so order holds.
    if (count >= FBuffer.size()) {
        FOut.Write(data, count);
        return;
    }
    std::memcpy(FBuffer.data() + FUsed, data, count);
    FUsed += count;
}

void BufferedWriter::Flush() {
    if (FUsed == 0) return;
    FOut.Write(FBuffer.data(), FUsed);
    FUsed = 0;
}

}  // namespace platform
