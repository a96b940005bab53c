#pragma once
// Saving a file whole. The new content is written beside the file and moved into place only
// when every byte is on the disk, so that a failure part-way (a full disk, an I/O error) leaves
// the old file, or no file, as it was and never a half-written one.
//
// Where a new file cannot take the old one's place, the content is written into the file
// itself and the file is cut to it: when the folder refuses new files, when the file has more
// than one name (the other names would keep the old content), when the new file could not keep
// the old one's owner and group, and on a full disk when the new content is not longer than
// the old (an in-place write that runs out of room would damage the file). Written in place,
// the file is still the old content or the new, never a mix: the room for the new length is
// reserved before the first byte is overwritten, and a write that fails all the same puts the
// old content back and says so.
//
// A replacement keeps the owner, group and permissions of the file it replaces, without the
// set-user and set-group bits. Messages name the file as the caller named it. A name that is
// not a regular file (a pipe, a device, a folder) is refused without opening it for long.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Streams.h"

namespace platform {

// Writes the content into the stream it is given, from its start; exactly size bytes.
using ContentWriter = std::function<void(Stream& out)>;

// Saves size bytes that write produces under fileName. held is the caller's own open,
// exclusive stream on that file, or null: then a file that another program holds is refused,
// as is a file the user may not write. On success held is the stream now open (exclusively) on
// the saved file, the old one or its replacement; on failure it is left as it was. Raises
// EFCreateError when the file cannot be written at all and EInOutError when writing fails.
void SaveFile(const std::string& fileName, std::int64_t size, const ContentWriter& write,
              std::unique_ptr<FileStream>& held);

}  // namespace platform
