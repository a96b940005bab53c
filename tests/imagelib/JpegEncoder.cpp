// jpeglib.h needs FILE and size_t declared first.
// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <cstdlib>
#include <vector>

#include "TestPictures.h"

namespace imagelib_test {

namespace {

// ManyScans is grey because its scan scripts name component 0 alone.
J_COLOR_SPACE InputSpace(JpegKind kind) {
    switch (kind) {
        case JpegKind::Grey:
        case JpegKind::ManyScans:
            return JCS_GRAYSCALE;
        case JpegKind::Cmyk:
            return JCS_CMYK;
        default:
            return JCS_RGB;
    }
}

// CMYK as Photoshop stores it (255 = no ink): no black ink, so C, M, Y carry R, G, B.
Bytes RowOf(const Image& image, int y, JpegKind kind) {
    // Grey kinds keep only the red byte, which is the grey level when r, g and b are equal.
    Bytes row;
    for (int x = 0; x < image.Width; ++x) {
        const std::uint32_t p = image.At(x, y);
        row.push_back(static_cast<std::uint8_t>(p >> 16));
        if (InputSpace(kind) == JCS_GRAYSCALE) continue;
        row.push_back(static_cast<std::uint8_t>(p >> 8));
        row.push_back(static_cast<std::uint8_t>(p));
        if (kind == JpegKind::Cmyk) row.push_back(255);
    }
    return row;
}

// The DC scan, then each AC coefficient alone at half precision, then each refined.
std::vector<jpeg_scan_info> ManyScans() {
    // The fields are component count, component, first and last coefficient, and previous and
    // current bit position. This makes 1 + 63 + 63 = 127 scans: the first AC pass drops one low
    // bit (Al 1), and the second restores it (Ah 1, Al 0).
    std::vector<jpeg_scan_info> scans{{1, {0}, 0, 0, 0, 0}};
    for (int refine = 0; refine < 2; ++refine) {
        for (int k = 1; k < 64; ++k) scans.push_back({1, {0}, k, k, refine, 1 - refine});
    }
    return scans;
}

std::vector<jpeg_scan_info> ScanPerComponent() {
    // Three sequential scans, one per component, each with all 64 coefficients at full precision.
    return {{1, {0}, 0, 63, 0, 0}, {1, {1}, 0, 63, 0, 0}, {1, {2}, 0, 63, 0, 0}};
}

}  // namespace

// Compresses into a malloc'd buffer set up by jpeg_mem_dest, which is copied into Bytes before
// being freed. The colour space must be set before jpeg_set_defaults, which reads it. Errors go to
// libjpeg's standard handler, which ends the program.
Bytes EncodeJpeg(const Image& image, JpegKind kind, int quality) {
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(image.Width);
    cinfo.image_height = static_cast<JDIMENSION>(image.Height);
    cinfo.in_color_space = InputSpace(kind);
    cinfo.input_components = InputSpace(kind) == JCS_GRAYSCALE ? 1 : kind == JpegKind::Cmyk ? 4 : 3;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (kind == JpegKind::Progressive) jpeg_simple_progression(&cinfo);
    // Declared outside the if, so the script that scan_info points to stays alive until
    // compression ends.
    const std::vector<jpeg_scan_info> scans =
        kind == JpegKind::ManyScans ? ManyScans() : ScanPerComponent();
    if (kind == JpegKind::ManyScans || kind == JpegKind::ScanPerComponent) {
        cinfo.scan_info = scans.data();
        cinfo.num_scans = static_cast<int>(scans.size());
    }
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < image.Height; ++y) {
        Bytes row = RowOf(image, y, kind);
        JSAMPROW pointer = row.data();
        // Writes one row per call.
        jpeg_write_scanlines(&cinfo, &pointer, 1);
    }
    jpeg_finish_compress(&cinfo);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return out;
}

}  // namespace imagelib_test
