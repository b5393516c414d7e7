#include "shared/model/picture/jpegscan.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace {

// At an eighth, a row of the largest picture taken holds under 4,000 pixels.
constexpr std::size_t rowSamples = 4 * 8192;

struct ScanErrors {
    jpeg_error_mgr manager;
    std::jmp_buf broken;
    bool dataMissing;
};

// The warnings that mean picture data is missing or garbled; others (an unknown
// JFIF revision, stray bytes between markers) leave the picture whole.
bool missingData(int code) {
    return code == JWRN_HIT_MARKER || code == JWRN_JPEG_EOF || code == JWRN_HUFF_BAD_CODE ||
           code == JWRN_ARITH_BAD_CODE || code == JWRN_MUST_RESYNC;
}

void stop(j_common_ptr info) { std::longjmp(reinterpret_cast<ScanErrors*>(info->err)->broken, 1); }

void note(j_common_ptr info, int level) {
    auto* errors = reinterpret_cast<ScanErrors*>(info->err);
    if (level < 0 && missingData(errors->manager.msg_code))
        errors->dataMissing = true;
}

// No C++ object with a destructor lives in here: a libjpeg error jumps out.
bool scan(jpeg_decompress_struct& info, ScanErrors& errors, const unsigned char* data, unsigned long size,
          JSAMPLE* row) {
    if (setjmp(errors.broken))
        return false;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK)
        return false;
    info.scale_num = 1;
    info.scale_denom = 8;
    jpeg_start_decompress(&info);
    if (std::size_t(info.output_width) * std::size_t(info.output_components) > rowSamples)
        return false;
    JSAMPROW rows[1] = {row};
    while (info.output_scanline < info.output_height && !errors.dataMissing)
        jpeg_read_scanlines(&info, rows, 1);
    if (!errors.dataMissing)
        jpeg_finish_decompress(&info);
    return !errors.dataMissing;
}

}  // namespace

bool jpegScanComplete(const QByteArray& file) {
    jpeg_decompress_struct info{};
    ScanErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = stop;
    errors.manager.emit_message = note;
    static thread_local JSAMPLE row[rowSamples];
    const bool complete = scan(info, errors, reinterpret_cast<const unsigned char*>(file.constData()),
                               static_cast<unsigned long>(file.size()), row);
    jpeg_destroy_decompress(&info);
    return complete;
}
