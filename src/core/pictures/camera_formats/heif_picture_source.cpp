/*
 * Reads HEIF pictures with libheif, which pulls only the bytes it needs through callbacks on the
 * caller's open QFile. openPrimary sets up a context and the primary image handle, and both public
 * readers start from it. loadHeifPicture may decode a smaller embedded thumbnail for screen use,
 * falling back to the primary image. It decodes to 8-bit RGBA whose buffer the QImage takes over,
 * scales to the fitted target and attaches the colour space named in the file. Failures are sorted
 * by failed() into out-of-memory, file errors and not-a-picture.
 */
#include "core/pictures/camera_formats/heif_picture_source.h"

#include <libheif/heif.h>

#include <QColorSpace>
#include <memory>
#include <mutex>
#include <vector>

#include "core/pictures/decode_size.h"
#include "core/pictures/picture_memory_budget.h"
#include "core/pictures/preview_stand_in.h"

namespace pictavo {

namespace {

// call_once makes libheif's global set-up run a single time, even when several threads load
// pictures at once.
void initialiseLibheif() {
    static std::once_flag once;
    std::call_once(once, [] { heif_init(nullptr); });
}

// Each deleter lets a unique_ptr free its libheif object with the library's own release call.
struct ContextDeleter {
    void operator()(heif_context* context) const { heif_context_free(context); }
};
struct HandleDeleter {
    void operator()(heif_image_handle* handle) const { heif_image_handle_release(handle); }
};
struct ImageDeleter {
    void operator()(heif_image* image) const { heif_image_release(image); }
};
struct OptionsDeleter {
    void operator()(heif_decoding_options* options) const { heif_decoding_options_free(options); }
};
using Context = std::unique_ptr<heif_context, ContextDeleter>;
using Handle = std::unique_ptr<heif_image_handle, HandleDeleter>;
using HeifImage = std::unique_ptr<heif_image, ImageDeleter>;

// libheif reads through our open file, only the boxes and items it needs:
// a thumbnail is decoded without reading the primary image's data.
int64_t positionOf(void* file) { return static_cast<QFile*>(file)->pos(); }

// libheif expects 0 for success; a short read counts as failure, so a truncated file fails instead
// of yielding partial data.
int readFrom(void* data, size_t size, void* file) {
    const qint64 wanted = qint64(size);
    return static_cast<QFile*>(file)->read(static_cast<char*>(data), wanted) == wanted ? 0 : 1;
}

int seekTo(int64_t position, void* file) {
    return static_cast<QFile*>(file)->seek(position) ? 0 : 1;
}

// The file is already complete on disk, so any request past its size is reported as beyond the end
// rather than waited for.
heif_reader_grow_status waitForSize(int64_t size, void* file) {
    return size <= static_cast<QFile*>(file)->size() ? heif_reader_grow_status_size_reached
                                                     : heif_reader_grow_status_size_beyond_eof;
}

// Version 1 of libheif's reader table; the callbacks get &file as their user data.
const heif_reader kFileReader = {1, positionOf, readFrom, seekTo, waitForSize};

// context is declared first so it is destroyed last: primary is released before the context it
// belongs to. error starts as Ok.
struct Opened {
    Context context;
    Handle primary;
    heif_error error{heif_error_Ok, heif_suberror_Unspecified, ""};
};

Opened openPrimary(QFile& file) {
    initialiseLibheif();
    Opened opened;
    opened.context.reset(heif_context_alloc());
    if (!opened.context) {
        // Reported as a memory error so that failed() files it under OutOfMemory.
        opened.error = {heif_error_Memory_allocation_error, heif_suberror_Unspecified,
                        failure_text::kOutOfMemory.latin1()};
        return opened;
    }
    // Rewinds so libheif starts at the file's beginning, whatever was read from the file before.
    file.seek(0);
    opened.error =
        heif_context_read_from_reader(opened.context.get(), &kFileReader, &file, nullptr);
    if (opened.error.code != heif_error_Ok) return opened;
    heif_image_handle* primary = nullptr;
    opened.error = heif_context_get_primary_image_handle(opened.context.get(), &primary);
    // The handle is stored even on error and may then be null; callers check error before using
    // primary.
    opened.primary.reset(primary);
    return opened;
}

// The size as shown: libheif gives it with the rotation applied.
QSize shownSize(const heif_image_handle* handle) {
    return QSize(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
}

// The smallest thumbnail that can stand for the primary image shown at
// `target`.
Handle thumbnailFor(const heif_image_handle* primary, QSize natural, QSize target) {
    const int count = heif_image_handle_get_number_of_thumbnails(primary);
    if (count <= 0) return nullptr;
    std::vector<heif_item_id> ids(count);
    heif_image_handle_get_list_of_thumbnail_IDs(primary, ids.data(), count);
    Handle best;
    for (heif_item_id id : ids) {
        heif_image_handle* raw = nullptr;
        if (heif_image_handle_get_thumbnail(primary, id, &raw).code != heif_error_Ok) continue;
        Handle thumbnail(raw);
        const QSize size = shownSize(thumbnail.get());
        // Thumbnails that are rejected are released here when `thumbnail` goes out of scope.
        if (!previewCanStandFor(size, natural, target, "heif")) continue;
        // Of the accepted thumbnails the narrowest is kept: with accepted widths 640 and 320, the
        // 320 one wins.
        if (!best || size.width() < shownSize(best.get()).width()) best = std::move(thumbnail);
    }
    return best;
}

QColorSpace colorSpaceFromNclx(const heif_color_profile_nclx& nclx) {
    QColorSpace::Primaries primaries;
    // Only BT.709 (or unspecified) and DCI-P3 D65 primaries are mapped; any other returns an
    // invalid space, and the picture then gets no colour space.
    switch (nclx.color_primaries) {
        case heif_color_primaries_ITU_R_BT_709_5:
        case heif_color_primaries_unspecified:
            primaries = QColorSpace::Primaries::SRgb;
            break;
        case heif_color_primaries_SMPTE_EG_432_1:
            primaries = QColorSpace::Primaries::DciP3D65;
            break;
        default:
            return {};
    }
    switch (nclx.transfer_characteristics) {
        case heif_transfer_characteristic_IEC_61966_2_1:
        case heif_transfer_characteristic_unspecified:
            // BT.709 and BT.601 cameras: their curves are shown as sRGB's.
        case heif_transfer_characteristic_ITU_R_BT_709_5:
        case heif_transfer_characteristic_ITU_R_BT_601_6:
            return QColorSpace(primaries, QColorSpace::TransferFunction::SRgb);
        case heif_transfer_characteristic_linear:
            return QColorSpace(primaries, QColorSpace::TransferFunction::Linear);
        default:
            return {};
    }
}

// The colour space the picture's colr property names: an ICC profile, or
// coded primaries and transfer curve; invalid when there is none or Qt has no
// equal for it.
QColorSpace colorSpaceOf(const heif_image_handle* handle) {
    switch (heif_image_handle_get_color_profile_type(handle)) {
        case heif_color_profile_type_prof:
        case heif_color_profile_type_rICC: {
            // A profile size of 0 leaves the array empty, which counts as no profile.
            QByteArray icc(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)), '\0');
            if (icc.isEmpty() ||
                heif_image_handle_get_raw_color_profile(handle, icc.data()).code != heif_error_Ok)
                return {};
            return QColorSpace::fromIccProfile(icc);
        }
        case heif_color_profile_type_nclx: {
            heif_color_profile_nclx* nclx = nullptr;
            if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code != heif_error_Ok)
                return {};
            const QColorSpace space = colorSpaceFromNclx(*nclx);
            // Freed only after the QColorSpace has been built from its values.
            heif_nclx_color_profile_free(nclx);
            return space;
        }
        default:
            return {};
    }
}

// A memory error wins, then any error the QFile recorded while libheif read through it, and only
// then libheif's own message as not-a-picture.
PictureResult failed(const QFile& file, heif_error error) {
    if (error.code == heif_error_Memory_allocation_error)
        return failedPicture(file.fileName(), PictureFailure::OutOfMemory,
                             QString::fromUtf8(error.message));
    if (file.error() != QFileDevice::NoError)
        return failedPicture(file.fileName(), PictureFailure::Other, file.errorString());
    return failedPicture(file.fileName(), PictureFailure::NotAPicture,
                         QString::fromUtf8(error.message));
}

// Decodes `handle` with its rotation and mirroring applied, as 8-bit RGB(A)
// however deep it is stored.
std::optional<QImage> decode(const heif_image_handle* handle, heif_error& error) {
    const bool alpha = heif_image_handle_has_alpha_channel(handle);
    std::unique_ptr<heif_decoding_options, OptionsDeleter> options(heif_decoding_options_alloc());
    // Asks libheif to reduce deeper samples to 8 bits, so a 10-bit HEIC gives the same layout as
    // an 8-bit one.
    options->convert_hdr_to_8bit = 1;
    heif_image* raw = nullptr;
    // Four bytes a pixel even without alpha (then opaque): the layout Qt
    // scales as it is, where three bytes a pixel would first be converted.
    error = heif_decode_image(handle, &raw, heif_colorspace_RGB, heif_chroma_interleaved_RGBA,
                              options.get());
    HeifImage decoded(raw);
    if (error.code != heif_error_Ok) return std::nullopt;
    int stride = 0;
    const uint8_t* pixels =
        heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_primary_width(decoded.get());
    const int height = heif_image_get_primary_height(decoded.get());
    // A decode that reports success but has no plane or no size is reported as a decoder error.
    if (!pixels || width <= 0 || height <= 0) {
        error = {heif_error_Decoder_plugin_error, heif_suberror_Unspecified,
                 failure_text::kNoPictureData.latin1()};
        return std::nullopt;
    }
    // The image keeps libheif's buffer, no copy: a 24 MP photo's pixels are
    // 72 MB.
    QImage image(
        pixels, width, height, stride, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888,
        [](void* owned) { heif_image_release(static_cast<heif_image*>(owned)); }, decoded.get());
    // On a null image the cleanup function was not taken over, so `decoded` still owns the buffer
    // and frees it. Only after success does release() hand ownership to the QImage, whose last
    // copy frees it.
    if (image.isNull()) {
        error = {heif_error_Memory_allocation_error, heif_suberror_Unspecified,
                 failure_text::kOutOfMemory.latin1()};
        return std::nullopt;
    }
    decoded.release();
    return image;
}

}  // namespace

std::optional<QSize> readHeifNaturalSize(QFile& file) {
    const Opened opened = openPrimary(file);
    if (opened.error.code != heif_error_Ok) return std::nullopt;
    const QSize size = shownSize(opened.primary.get());
    // A primary image with a zero side is treated as unreadable.
    if (size.isEmpty()) return std::nullopt;
    return size;
}

PictureResult loadHeifPicture(QFile& file, QSize maxDecodeSize, DecodeQuality quality) {
    const Opened opened = openPrimary(file);
    if (opened.error.code != heif_error_Ok) return failed(file, opened.error);
    const heif_image_handle* primary = opened.primary.get();
    const QSize natural = shownSize(primary);
    if (natural.isEmpty())
        return failedPicture(file.fileName(), PictureFailure::NotAPicture,
                             failure_text::kNoPictureSize);
    const QSize target = fittedDecodeSize(natural, maxDecodeSize);

    // A thumbnail that fails to decode, or shows bars, leaves the primary
    // image to serve.
    Handle thumbnail;
    // Thumbnails are considered only for screen quality, and only when the fitted target differs
    // from the natural size; a full-size request always decodes the primary.
    if (quality == DecodeQuality::Screen && target != natural)
        thumbnail = thumbnailFor(primary, natural, target);
    heif_error error{};
    std::optional<QImage> image;
    if (thumbnail) image = decode(thumbnail.get(), error);
    if (image && hasBlackBars(*image)) image.reset();
    // Remembers which handle gave the pixels, so the colour space is read from that same item.
    const heif_image_handle* source = image ? thumbnail.get() : primary;
    if (!image) {
        // The memory budget is checked only before decoding the primary image, since a thumbnail
        // is small.
        if (!fitsPictureMemoryBudget(natural))
            return failedPicture(file.fileName(), PictureFailure::OutOfMemory,
                                 failure_text::kPictureTooLarge);
        image = decode(primary, error);
    }
    if (!image) return failed(file, error);
    // A chosen thumbnail rarely matches the target exactly; a 320x240 thumbnail serving a 300x225
    // target is scaled down here.
    if (image->size() != target)
        *image = image->scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QColorSpace space = colorSpaceOf(source);
    // A thumbnail without its own colr property takes the primary image's colour space.
    if (!space.isValid() && source != primary) space = colorSpaceOf(primary);
    if (space.isValid()) image->setColorSpace(space);

    PictureResult result;
    // The picture records the natural size, not the decoded one.
    result.picture = Picture{std::move(*image), natural, file.fileName(), {}};
    return result;
}

}  // namespace pictavo
