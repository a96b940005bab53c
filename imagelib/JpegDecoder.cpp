// JPEG through libjpeg-turbo. Grey and colour pictures come out of the library as B, G, R, A
// bytes straight into the picture's rows (0xAARRGGBB on little-endian machines); CMYK ones
// are converted row by row.
// jpeglib.h needs FILE and size_t declared first.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <bit>
#include <bitset>
#include <csetjmp>

#include "imagelib/Decoders.h"

static_assert(std::endian::native == std::endian::little, "BGRA bytes must read as 0xAARRGGBB");

namespace imagelib {

namespace {

// A progressive file may say that it is huge and then repeat near-empty scans over the whole
// picture; these bound the coefficient memory and the work such a file can ask for.
constexpr long kMaxMemory = 512L * 1024 * 1024;
constexpr int kMaxScans = 100;

// Everything libjpeg reaches through its callbacks; cinfo.client_data points here.
struct Session {
    jpeg_decompress_struct Cinfo{};
    jpeg_error_mgr Errors{};
    jpeg_source_mgr Source{};
    jpeg_progress_mgr Monitor{};
    std::jmp_buf Jump{};
    Progress* Reporter = nullptr;
    JDIMENSION RowsSeen = 0;
    bool EndsInMarker = false;  // a last byte 0xFF: cut inside a marker, not just lacking one
    bool EndSupplied = false;   // the data ran out and libjpeg was handed an end marker
    std::bitset<MAX_COMPONENTS> ComponentsScanned;

    Session() = default;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;
    // Safe also when jpeg_create_decompress never ran: the memory manager is then null.
    ~Session() { jpeg_destroy_decompress(&Cinfo); }
};

Session& SessionOf(j_common_ptr cinfo) { return *static_cast<Session*>(cinfo->client_data); }

[[noreturn]] void Fail(j_common_ptr cinfo) { std::longjmp(SessionOf(cinfo).Jump, 1); }

// Warnings that mean the coded data is damaged. libjpeg would go on with grey blocks; we refuse,
// which also keeps a few bytes claiming a huge picture from costing the decode of all of it.
bool Damaged(int code) {
    switch (code) {
        case JWRN_ARITH_BAD_CODE:
        case JWRN_BOGUS_PROGRESSION:
        case JWRN_HIT_MARKER:
        case JWRN_HUFF_BAD_CODE:
        case JWRN_JPEG_EOF:
        case JWRN_MUST_RESYNC:
            return true;
        default:
            return false;
    }
}

// Nothing is printed; harmless warnings (an unknown JFIF revision, stray bytes between
// markers) are let pass.
void OnMessage(j_common_ptr cinfo, int level) {
    if (level < 0 && Damaged(cinfo->err->msg_code)) Fail(cinfo);
}
void IgnoreOutput(j_common_ptr) {}

// The data is all in memory: nothing to open or close.
void NothingToDo(j_decompress_ptr) {}

// All the data is there from the start. Pages serve JPEGs that lack only their end marker, so
// once the data runs out libjpeg gets one, silently: a cut inside coded data still shows as
// JWRN_HIT_MARKER when the decoder needs bits beyond it, and a cut between scans shows in what
// the scans covered (scansComplete).
boolean Refill(j_decompress_ptr cinfo) {
    static constexpr JOCTET kEnd[] = {0xFF, JPEG_EOI};
    Session& session = SessionOf(reinterpret_cast<j_common_ptr>(cinfo));
    if (session.EndsInMarker) Fail(reinterpret_cast<j_common_ptr>(cinfo));
    session.EndSupplied = true;
    cinfo->src->next_input_byte = kEnd;
    cinfo->src->bytes_in_buffer = sizeof kEnd;
    return TRUE;
}

void Skip(j_decompress_ptr cinfo, long count) {
    jpeg_source_mgr& source = *cinfo->src;
    if (count <= 0) return;
    const std::size_t step = std::min(static_cast<std::size_t>(count), source.bytes_in_buffer);
    source.next_input_byte += step;
    source.bytes_in_buffer -= step;
}

// Called by libjpeg for every read of rows and, for files of several scans, for every band of
// input while it collects them.
void Monitor(j_common_ptr common) {
    Session& session = SessionOf(common);
    const jpeg_decompress_struct& cinfo = session.Cinfo;
    const JDIMENSION rows = std::max<JDIMENSION>(cinfo.output_scanline - session.RowsSeen, 1);
    session.RowsSeen = cinfo.output_scanline;
    // Called at least once in every scan while the scans are collected.
    for (int i = 0; i < cinfo.comps_in_scan; ++i) {
        session.ComponentsScanned.set(
            static_cast<std::size_t>(cinfo.cur_comp_info[i]->component_index));
    }
    if (cinfo.input_scan_number > kMaxScans ||
        !session.Reporter->Advance(rows, static_cast<std::size_t>(cinfo.image_width) * 4)) {
        Fail(common);
    }
}

void Connect(Session& session, Bytes data, Progress& progress) {
    session.Cinfo.err = jpeg_std_error(&session.Errors);
    session.Errors.error_exit = Fail;
    session.Errors.emit_message = OnMessage;
    session.Errors.output_message = IgnoreOutput;
    session.Cinfo.client_data = &session;
    session.Source.next_input_byte = data.data();
    session.Source.bytes_in_buffer = data.size();
    session.EndsInMarker = !data.empty() && data.back() == 0xFF;
    session.Source.init_source = NothingToDo;
    session.Source.fill_input_buffer = Refill;
    session.Source.skip_input_data = Skip;
    session.Source.resync_to_restart = jpeg_resync_to_restart;
    session.Source.term_source = NothingToDo;
    session.Monitor.progress_monitor = Monitor;
    session.Reporter = &progress;
}

// Once a file of several scans that lacked its end marker is read in: a progressive one must have
// brought every coefficient of every component to full precision, a sequential one must have had
// a scan for every component. Anything less is a file cut between its scans, whose picture would
// be a blurred or discoloured guess. A file that ends with its marker is what its encoder made.
bool ScansComplete(Session& session) {
    jpeg_decompress_struct& cinfo = session.Cinfo;
    if (!jpeg_has_multiple_scans(&cinfo)) return true;
    if (!cinfo.progressive_mode) {
        return session.ComponentsScanned.count() == static_cast<std::size_t>(cinfo.num_components);
    }
    for (int c = 0; c < cinfo.num_components; ++c) {
        if (!std::all_of(cinfo.coef_bits[c], cinfo.coef_bits[c] + DCTSIZE2,
                         [](int bits) { return bits == 0; })) {
            return false;
        }
    }
    return true;
}

bool IsCmyk(const jpeg_decompress_struct& cinfo) {
    return cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
}

// Files with an Adobe marker store CMYK inverted (255 = no ink), as Photoshop writes them.
void CmykToArgb(const JSAMPLE* cmyk, std::uint32_t* out, JDIMENSION width, bool inverted) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4) {
        const auto level = [&](int i) {
            return static_cast<unsigned>(inverted ? cmyk[i] : 255 - cmyk[i]);
        };
        const unsigned k = level(3);
        out[x] = 0xFF000000u | (level(0) * k / 255) << 16 | (level(1) * k / 255) << 8 |
                 level(2) * k / 255;
    }
}

void ReadBgraRows(jpeg_decompress_struct& cinfo, IldaBitmap& picture) {
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = reinterpret_cast<JSAMPROW>(PictureRow(picture, cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
}

void ReadCmykRows(jpeg_decompress_struct& cinfo, IldaBitmap& picture) {
    // From libjpeg's own pool, so that an error exit frees it with everything else.
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cinfo.output_width * 4, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION y = cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, row, 1);
        CmykToArgb(row[0], PictureRow(picture, y), cinfo.output_width, cinfo.saw_Adobe_marker);
    }
}

// libjpeg leaves this frame by longjmp on any error, so it holds nothing with a destructor:
// the picture belongs to the caller.
bool DecodeInto(Session& session, Picture& picture) {
    jpeg_decompress_struct& cinfo = session.Cinfo;
    if (setjmp(session.Jump)) return false;
    jpeg_create_decompress(&cinfo);
    cinfo.mem->max_memory_to_use = kMaxMemory;
    cinfo.src = &session.Source;
    cinfo.progress = &session.Monitor;
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK) return false;
    if (!FitsBounds(cinfo.image_width, cinfo.image_height)) return false;
    const bool cmyk = IsCmyk(cinfo);
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(&cinfo);  // reads in every scan of a file of several
    if (session.EndSupplied && !ScansComplete(session)) return false;
    picture = MakePicture(cinfo.output_width, cinfo.output_height);
    if (!picture) return false;
    if (cmyk) {
        ReadCmykRows(cinfo, *picture);
    } else {
        ReadBgraRows(cinfo, *picture);
    }
    jpeg_finish_decompress(&cinfo);  // up to the end marker, which may be the one supplied
    return true;
}

}  // namespace

Picture DecodeJpeg(Bytes data, Progress& progress) {
    Session session;
    Connect(session, data, progress);
    Picture picture;
    if (!DecodeInto(session, picture)) return nullptr;
    return picture;
}

}  // namespace imagelib
