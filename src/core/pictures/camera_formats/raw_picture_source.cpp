#include "core/pictures/camera_formats/raw_picture_source.h"

#include <libraw/libraw.h>

#include <QColorSpace>
#include <memory>

#include "core/pictures/decode_size.h"
#include "core/pictures/exif_orientation.h"
#include "core/pictures/jpeg/jpeg_stream.h"
#include "core/pictures/picture_memory_budget.h"
#include "core/pictures/preview_stand_in.h"
#include "system/native_name.h"

namespace pictavo {

namespace {

// LibRaw holds four 16-bit samples a pixel while it develops the picture,
// beside the sensor data and the finished picture.
constexpr qint64 kDevelopBytesPerPixel = 8 + 2 + 4;

// The most sensor samples one byte of a file can hold. LibRaw reserves room
// for the sensor data by the header's size before it reads a byte of it, so
// a header that claims more than the file can hold is refused first. The
// thriftiest coding a camera file uses (the lossy JPEG of some DNG files)
// takes at least two bits for a block of 64 samples; the sensor's noise alone
// keeps every real file far above that.
constexpr qint64 kMostSamplesPerByte = 256;

void clearProcessedImage(void* image) {
    LibRaw::dcraw_clear_mem(static_cast<libraw_processed_image_t*>(image));
}
struct ProcessedImageDeleter {
    void operator()(libraw_processed_image_t* image) const { clearProcessedImage(image); }
};
using ProcessedImage = std::unique_ptr<libraw_processed_image_t, ProcessedImageDeleter>;

// The developed picture as an image that owns LibRaw's buffer: it is freed
// with the last copy of the image, however it was shared (a scale to the same
// size, as for printing and the natural size, hands out the same pixels).
// Empty when no image can be had.
std::optional<QImage> ownedImage(ProcessedImage developed, QImage::Format format) {
    libraw_processed_image_t* owned = developed.get();
    QImage image(owned->data, owned->width, owned->height, owned->width * owned->colors, format,
                 clearProcessedImage, owned);
    if (image.isNull()) return std::nullopt;
    developed.release();
    return image;
}

// LibRaw's own flip code (transpose, then mirror rows, then mirror columns)
// as an EXIF orientation.
int orientationOfFlip(int flip) {
    static constexpr int kOrientations[8] = {1, 2, 4, 3, 5, 8, 6, 7};
    return flip >= 0 && flip < 8 ? kOrientations[flip] : 1;
}

// A LibRaw reader on the file, its header read; empty when LibRaw cannot
// read the file, with its code in `code`.
std::unique_ptr<LibRaw> openRaw(const QFile& file, int& code) {
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPTIONS_NONE);
    raw->imgdata.params.max_raw_memory_mb = unsigned(kPictureMemoryBudgetBytes / (1024 * 1024));
#ifdef _WIN32
    code = raw->open_file(reinterpret_cast<const wchar_t*>(file.fileName().utf16()));
#else
    code = raw->open_file(nameToBytes(file.fileName()).constData());
#endif
    if (code != LIBRAW_SUCCESS) return nullptr;
    return raw;
}

struct RawLayout {
    QSize stored;  // the developed picture as the sensor lies, before the turn
    int orientation = 1;
    QSize upright() const {
        return orientationSwapsSides(orientation) ? stored.transposed() : stored;
    }
};

// The size of the developed picture at full size (after pixel-aspect and
// sensor-layout corrections). LibRaw reports it only through a call after
// which the reader can still give the preview but no longer develop the
// sensor data: develop() opens a reader of its own.
std::optional<RawLayout> layoutOf(LibRaw& raw) {
    RawLayout layout;
    layout.orientation = orientationOfFlip(raw.imgdata.sizes.flip);
    if (raw.adjust_sizes_info_only() != LIBRAW_SUCCESS) return std::nullopt;
    // The sizes it reports are already turned.
    const QSize reported(raw.imgdata.sizes.iwidth, raw.imgdata.sizes.iheight);
    if (reported.isEmpty()) return std::nullopt;
    layout.stored = orientationSwapsSides(layout.orientation) ? reported.transposed() : reported;
    return layout;
}

PictureResult pictureFrom(QImage stored, const RawLayout& layout, const QFile& file) {
    PictureResult result;
    result.picture = Picture{
        applyExifOrientation(stored, layout.orientation), layout.upright(), file.fileName(), {}};
    return result;
}

// The camera's JPEG preview at `storedTarget`, when it can stand for the
// sensor image. LibRaw offers the largest preview the file holds.
std::optional<QImage> decodePreview(LibRaw& raw, const RawLayout& layout, QSize storedTarget,
                                    JpegInMemoryDecoder decodeJpeg) {
    if (raw.unpack_thumb() != LIBRAW_SUCCESS) return std::nullopt;
    const libraw_thumbnail_t& thumbnail = raw.imgdata.thumbnail;
    if (thumbnail.tformat != LIBRAW_THUMBNAIL_JPEG || !thumbnail.thumb || thumbnail.tlength == 0)
        return std::nullopt;
    const QByteArray bytes(thumbnail.thumb, qsizetype(thumbnail.tlength));
    const std::optional<jpeg::Stream> stream =
        jpeg::readStream(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
    if (!stream) return std::nullopt;
    if (!previewCanStandFor(QSize(stream->width, stream->height), layout.stored, storedTarget,
                            "jpeg"))
        return std::nullopt;
    std::optional<QImage> image = decodeJpeg(*stream, bytes, storedTarget);
    if (!image || hasBlackBars(*image)) return std::nullopt;
    return image;
}

PictureResult failure(const QFile& file, int code) {
    const QString text = QString::fromUtf8(libraw_strerror(code));
    if (code == LIBRAW_UNSUFFICIENT_MEMORY || code == LIBRAW_MEMPOOL_OVERFLOW ||
        code == LIBRAW_TOO_BIG)
        return failedPicture(file.fileName(), PictureFailure::OutOfMemory, text);
    return failedPicture(file.fileName(), PictureFailure::NotAPicture, text);
}

// Develops the sensor data: at half size (a quarter of the work) when
// `halfSize`, else whole. LibRaw applies the camera's turn itself.
PictureResult develop(const QFile& file, const RawLayout& layout, bool halfSize, QSize target) {
    int code = LIBRAW_SUCCESS;
    std::unique_ptr<LibRaw> raw = openRaw(file, code);
    if (!raw) return failure(file, code);
    const QSize sensor(raw->imgdata.sizes.raw_width, raw->imgdata.sizes.raw_height);
    const qint64 pixels = qint64(sensor.width()) * sensor.height();
    if (pixels > kMostSamplesPerByte * file.size())
        return failedPicture(file.fileName(), PictureFailure::NotAPicture,
                             failure_text::kDataCutShort);
    if (pixels <= 0 || pixels * kDevelopBytesPerPixel > kPictureMemoryBudgetBytes)
        return failedPicture(file.fileName(), PictureFailure::OutOfMemory,
                             failure_text::kPictureTooLarge);

    libraw_output_params_t& params = raw->imgdata.params;
    params.half_size = halfSize ? 1 : 0;
    params.use_camera_wb = 1;
    params.output_bps = 8;
    if ((code = raw->unpack()) != LIBRAW_SUCCESS || (code = raw->dcraw_process()) != LIBRAW_SUCCESS)
        return failure(file, code);
    ProcessedImage developed(raw->dcraw_make_mem_image(&code));
    if (!developed) return failure(file, code);
    if (developed->type != LIBRAW_IMAGE_BITMAP || developed->bits != 8 ||
        (developed->colors != 3 && developed->colors != 1))
        return failure(file, LIBRAW_UNSPECIFIED_ERROR);
    const QImage::Format format =
        developed->colors == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8;
    std::optional<QImage> image = ownedImage(std::move(developed), format);
    if (image && image->size() != target)
        *image = image->scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!image || image->isNull())
        return failedPicture(file.fileName(), PictureFailure::OutOfMemory,
                             failure_text::kOutOfMemory);
    // LibRaw develops into sRGB.
    if (format == QImage::Format_RGB888) image->setColorSpace(QColorSpace::SRgb);
    PictureResult result;
    result.picture = Picture{std::move(*image), layout.upright(), file.fileName(), {}};
    return result;
}

}  // namespace

std::optional<QSize> readRawNaturalSize(QFile& file) {
    int code = LIBRAW_SUCCESS;
    std::unique_ptr<LibRaw> raw = openRaw(file, code);
    if (!raw) return std::nullopt;
    const std::optional<RawLayout> layout = layoutOf(*raw);
    if (!layout) return std::nullopt;
    return layout->upright();
}

PictureResult loadRawPicture(QFile& file, QSize maxDecodeSize, DecodeQuality quality,
                             JpegInMemoryDecoder decodeJpeg) {
    int code = LIBRAW_SUCCESS;
    std::unique_ptr<LibRaw> raw = openRaw(file, code);
    if (!raw) return failure(file, code);
    const std::optional<RawLayout> layout = layoutOf(*raw);
    if (!layout) return failure(file, LIBRAW_FILE_UNSUPPORTED);
    const QSize natural = layout->upright();
    const QSize target = fittedDecodeSize(natural, maxDecodeSize);
    const QSize storedTarget =
        orientationSwapsSides(layout->orientation) ? target.transposed() : target;

    const bool screen = quality == DecodeQuality::Screen;
    if (screen && target != natural) {
        if (std::optional<QImage> preview = decodePreview(*raw, *layout, storedTarget, decodeJpeg))
            return pictureFrom(std::move(*preview), *layout, file);
    }
    raw.reset();
    const bool halfSize =
        screen && target.width() * 2 <= natural.width() && target.height() * 2 <= natural.height();
    return develop(file, *layout, halfSize, target);
}

}  // namespace pictavo
