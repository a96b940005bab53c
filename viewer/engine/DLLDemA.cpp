/*
 * Loads the image library once per run with dlopen and binds its entry points into one static
 * Library. Each decode request then becomes a library call. DecodeFile and DecodeStream get the
 * library from Loaded(), which tries the load only at the first request and shows one message box
 * when it fails. TakePicture copies the library's bitmap into a platform::Bitmap, frees the
 * original with the library's own ilda_free, and builds an alpha mask for PNGs. ProgressCallback
 * is passed to every call so that events keep being handled during long decodes.
 */
#include "DLLDemA.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <memory>

#include "imagelib/ILDA32T.h"
#include "platform/core/Application.h"
#include "platform/dialogs/Dialogs.h"

namespace {

struct Library {
    // Attempted separates "not yet tried" from "tried and failed", so a failed load is never tried
    // again.
    bool Attempted = false;
    void* Handle = nullptr;
    IldaFileDecoder Rbmp = nullptr;
    IldaFileDecoder Rjpg = nullptr;
    IldaFileDecoder Rpng = nullptr;
    IldaGifFileDecoder Rgif = nullptr;
    IldaStreamDecoder Rbmpstream = nullptr;
    IldaStreamDecoder Rpngstream = nullptr;
    IldaJpegStreamDecoder Rjpgstream = nullptr;
    IldaGifStreamDecoder Rgifstream = nullptr;
    IldaFree Release = nullptr;

    // The static object is destroyed at program exit, which closes the library then.
    ~Library() {
        if (Handle) ::dlclose(Handle);
    }
};

// The library of the run: tried once, kept until the program ends.
Library& TheLibrary() {
    static Library library;
    return library;
}

std::string OwnFolder() {
    char path[PATH_MAX];
    // readlink does not add a terminating zero, so the string is built from the returned length.
    // sizeof path - 1 leaves room for one byte. Example: "/opt/p/bin/pagerend" gives "/opt/p/bin".
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    // When the path cannot be read, the current folder is used instead.
    if (length <= 0) return ".";
    const std::string exe(path, static_cast<std::size_t>(length));
    return exe.substr(0, exe.rfind('/'));
}

void* Open() {
    const std::string own = OwnFolder() + "/" + ILDA_FILE_NAME;
    // RTLD_NOW resolves every symbol at load time, so a library with missing dependencies fails
    // here. RTLD_LOCAL keeps its symbols from libraries loaded later.
    if (void* handle = ::dlopen(own.c_str(), RTLD_NOW | RTLD_LOCAL)) return handle;
    // A bare file name makes dlopen search the system's library path.
    return ::dlopen(ILDA_FILE_NAME, RTLD_NOW | RTLD_LOCAL);
}

template <class Entry>
bool LookUp(void* handle, const char* name, Entry& entry) {
    entry = reinterpret_cast<Entry>(::dlsym(handle, name));
    return entry != nullptr;
}

// A library without all its entry points counts as not found.
bool Bind(Library& library) {
    void* h = library.Handle;
    // The && chain stops at the first missing name, and Loaded then closes the library.
    return LookUp(h, "rgif", library.Rgif) && LookUp(h, "rbmp", library.Rbmp) &&
           LookUp(h, "rjpg", library.Rjpg) && LookUp(h, "rpng", library.Rpng) &&
           LookUp(h, "rjpgstream", library.Rjpgstream) &&
           LookUp(h, "rgifstream", library.Rgifstream) &&
           LookUp(h, "rbmpstream", library.Rbmpstream) &&
           LookUp(h, "rpngstream", library.Rpngstream) && LookUp(h, "ilda_free", library.Release);
}

// The library, loaded at the first request of the run; none when it is not there.
const Library* Loaded() {
    Library& library = TheLibrary();
    if (!library.Attempted) {
        // Set before the load, so the message box appears at most once per run.
        library.Attempted = true;
        library.Handle = Open();
        if (library.Handle && !Bind(library)) {
            ::dlclose(library.Handle);
            // Clearing the handle makes DecoderLoaded answer false for a library that could not be
            // bound.
            library.Handle = nullptr;
        }
        if (!library.Handle)
            platform::Dialogs::Current().MessageBox(
                "Image Library, ILDA32T.DLL, not found", platform::ProgramTitle(),
                platform::MsgIcon::Error, platform::MsgButtons::Ok);
    }
    return library.Handle ? &library : nullptr;
}

// Alpha is the top byte; a pixel below this value has alpha under 0x80, which is less than half.
constexpr std::uint32_t kHalfAlpha = 0x80000000u;

// The returned picture is ours to free whatever the result says. Transparency is the masks'
// business: a transparent pixel keeps its colour.
bool TakePicture(const Library& library, std::int16_t result, IldaBitmap* returned, bool keepAlpha,
                 DecodedPicture& decoded) {
    // The deleter is the library's own free function, so the picture is released on every return
    // path, including a failed result.
    const std::unique_ptr<IldaBitmap, IldaFree> picture(returned, library.Release);
    // A result below 1 counts as failure, as does a picture with no pixels or one that
    // AcceptablePictureSize rejects.
    if (result < 1 || !picture || !picture->Pixels ||
        !platform::AcceptablePictureSize(picture->Width, picture->Height))
        return false;
    platform::Bitmap image(picture->Width, picture->Height);
    platform::Bitmap alphaMask;
    for (int y = 0; y < picture->Height; ++y) {
        // The offset is computed in ptrdiff_t, so y * Width does not overflow int.
        const std::uint32_t* from =
            picture->Pixels + static_cast<std::ptrdiff_t>(y) * picture->Width;
        std::uint32_t* to = image.ScanLine(y);
        for (int x = 0; x < picture->Width; ++x) {
            // Every pixel of Image is made fully opaque; transparency is carried only by the mask.
            to[x] = from[x] | 0xFF000000u;
            if (!keepAlpha || from[x] >= kHalfAlpha) continue;
            // The mask is made at the first transparent pixel, so it stays empty for pictures with
            // no such pixel; a white pixel in it marks a transparent one.
            if (alphaMask.Empty())
                alphaMask = platform::Bitmap::Monochrome(picture->Width, picture->Height);
            alphaMask.SetPixel(x, y, platform::kClWhite);
        }
    }
    decoded.Image = std::move(image);
    decoded.AlphaMask = std::move(alphaMask);
    return true;
}

}  // namespace

bool DecoderLoaded() { return TheLibrary().Handle != nullptr; }

bool DecodeFile(FileDecoder decoder, const std::string& fileName, const DecodeSettings& settings,
                DecodedPicture& decoded) {
    const Library* library = Loaded();
    if (!library) return false;
    const std::string& name = fileName;
    IldaBitmap* picture = nullptr;
    // The library takes the palette's address, so a local copy stands in for the const setting.
    void* palette = const_cast<void*>(settings.Palette);
    const std::uint8_t depth = settings.Depth, option = settings.Option;
    // When no case matches, result stays 0 and picture stays null, so TakePicture reports failure.
    std::int16_t result = 0;
    switch (decoder) {
        case FileDecoder::Gif:
            result = library->Rgif(name.c_str(), depth, option, &picture, &palette,
                                   ProgressCallback, 0, "lzw");
            break;
        case FileDecoder::Bmp:
            result =
                library->Rbmp(name.c_str(), depth, option, &picture, &palette, ProgressCallback, 0);
            break;
        case FileDecoder::Png:
            result =
                library->Rpng(name.c_str(), depth, option, &picture, &palette, ProgressCallback, 0);
            break;
        case FileDecoder::Jpeg:
            result =
                library->Rjpg(name.c_str(), depth, option, &picture, &palette, ProgressCallback, 0);
            break;
    }
    // Alpha is kept only for PNG; the other formats get no mask here.
    return TakePicture(*library, result, picture, decoder == FileDecoder::Png, decoded);
}

bool DecodeStream(StreamDecoder decoder, const std::uint8_t* data, std::int32_t size,
                  const DecodeSettings& settings, DecodedPicture& decoded) {
    const Library* library = Loaded();
    if (!library) return false;
    IldaBitmap* picture = nullptr;
    void* palette = const_cast<void*>(settings.Palette);
    const std::uint8_t depth = settings.Depth, option = settings.Option;
    std::int16_t result = 0;
    switch (decoder) {
        case StreamDecoder::Gif:
            result = library->Rgifstream(data, size, depth, option, &picture, &palette,
                                         ProgressCallback, 0, "lzw");
            break;
        case StreamDecoder::Bmp:
            result = library->Rbmpstream(data, size, depth, option, &picture, &palette,
                                         ProgressCallback, 0);
            break;
        case StreamDecoder::Png:
            result = library->Rpngstream(data, size, depth, option, &picture, &palette,
                                         ProgressCallback, 0);
            break;
        case StreamDecoder::Jpeg:
            result = library->Rjpgstream(data, size, depth, 1, option, &picture, &palette,
                                         ProgressCallback, 0);
            break;
    }
    return TakePicture(*library, result, picture, decoder == StreamDecoder::Png, decoded);
}

std::int32_t ProgressCallback() {
    // Returning 0 asks the library to stop once the program is ending.
    if (platform::Terminating()) return 0;
    platform::ProcessMessages();
    return 1;
}
