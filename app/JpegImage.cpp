#include "JpegImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace rel::app {
namespace {

// libjpeg reports failures by calling error_exit, which must not return.
// Unwinding a C++ exception through the C library is not safe, so the error
// manager jumps back to guarded(), which returns false; the caller throws.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf back;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void failJump(j_common_ptr info)
{
    auto* err = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, err->message);
    std::longjmp(err->back, 1);
}

[[noreturn]] void failWith(ErrorManager& err, const char* text)
{
    std::snprintf(err.message, sizeof err.message, "%s", text);
    std::longjmp(err.back, 1);
}

// Level -1 is a warning about corrupt data; trace messages (level >= 0) are
// ignored as libjpeg does by default.
void warningIsFailure(j_common_ptr info, int level)
{
    if (level < 0)
        failJump(info);
}

void initErrors(ErrorManager& err)
{
    jpeg_std_error(&err.pub);
    err.pub.error_exit = failJump;
    err.pub.emit_message = warningIsFailure;
    err.message[0] = '\0';
}

// Runs step(job) so that a libjpeg failure inside it comes back here as
// false. The step keeps all its state in the job (outside this frame and
// the step's own), so the jump abandons no live C++ object.
template <class Job>
bool guarded(ErrorManager& err, void (*step)(Job&), Job& job)
{
    if (setjmp(err.back))
        return false;
    step(job);
    return true;
}

struct DecodeJob {
    const QByteArray& bytes;
    ErrorManager err;
    jpeg_decompress_struct info;
    QImage image;
};

void decodeStep(DecodeJob& job)
{
    jpeg_decompress_struct& info = job.info;
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(job.bytes.constData()),
                 static_cast<unsigned long>(job.bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK)
        failWith(job.err, "Unsupported JPEG color space (CMYK)");
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    job.image = QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                       QImage::Format_RGB888);
    if (job.image.isNull())
        failWith(job.err, "Picture too large");
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = job.image.scanLine(static_cast<int>(info.output_scanline));
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
}

struct EncodeJob {
    const QImage& rgb;
    int quality;
    ErrorManager err;
    jpeg_compress_struct info;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
};

void encodeStep(EncodeJob& job)
{
    jpeg_compress_struct& info = job.info;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &job.buffer, &job.size);
    info.image_width = static_cast<JDIMENSION>(job.rgb.width());
    info.image_height = static_cast<JDIMENSION>(job.rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, job.quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's API takes non-const rows but only reads them.
        JSAMPROW row = const_cast<uchar*>(job.rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
}

} // namespace

QImage decodeJpeg(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        throw JpegError("Empty input file");
    DecodeJob job{bytes, {}, {}, {}};
    initErrors(job.err);
    job.info.err = &job.err.pub;
    const bool ok = guarded(job.err, decodeStep, job);
    jpeg_destroy_decompress(&job.info);
    if (!ok)
        throw JpegError(job.err.message);
    return job.image;
}

QByteArray encodeJpeg(const QImage& image, int quality)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    EncodeJob job{rgb, quality, {}, {}};
    initErrors(job.err);
    job.info.err = &job.err.pub;
    const bool ok = guarded(job.err, encodeStep, job);
    jpeg_destroy_compress(&job.info);
    QByteArray out;
    if (ok)
        out = QByteArray(reinterpret_cast<const char*>(job.buffer), static_cast<qsizetype>(job.size));
    std::free(job.buffer);
    if (!ok)
        throw JpegError(job.err.message);
    return out;
}

} // namespace rel::app
