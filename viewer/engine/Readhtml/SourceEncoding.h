#pragma once
// How a document's bytes are written, decided once, before its first character is read: a UTF-8
// byte-order mark; else the character set that a META tag among the first 1024 bytes names;
// else UTF-8 when the bytes are UTF-8 and hold a character of several bytes; else Windows-1252.
// Each answers the decoder into Windows-1252, or none when the bytes are read as they are:
// Windows-1252, and ISO-8859-1 and US-ASCII, which browsers read as Windows-1252 too.
#include <memory>
#include <string_view>

#include "platform/core/CharsetDecoder.h"
#include "platform/core/Streams.h"
#include "platform/core/StringList.h"

std::unique_ptr<platform::CharsetDecoder> DecoderForBytes(std::string_view bytes);
// Reads the stream from its start, piece by piece and only as far as it must, and puts it back
// at its start.
std::unique_ptr<platform::CharsetDecoder> DecoderForStream(platform::Stream& stream);
// The lines as the reader joins them, each ended by a carriage return.
std::unique_ptr<platform::CharsetDecoder> DecoderForLines(const platform::StringList& lines);
