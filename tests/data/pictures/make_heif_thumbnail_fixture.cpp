// Writes a HEIC file whose thumbnail differs from its primary image, so a
// test sees which of the two was decoded: the primary image is red on its
// left half and blue on its right, the thumbnail green; both turned a quarter
// clockwise to show upright (irot). heif-enc makes thumbnails from the image
// itself and cannot turn it, hence this maker.
//     make_heif_thumbnail_fixture OUT.heic
#include <libheif/heif.h>

#include <cstdio>
#include <cstring>

namespace {

heif_image* filled(int width, int height, bool green) {
    heif_image* image = nullptr;
    heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, width, height, 8);
    int stride = 0;
    uint8_t* pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* pixel = pixels + y * stride + x * 3;
            const bool left = x < width / 2;
            pixel[0] = green ? 20 : left ? 220 : 20;
            pixel[1] = green ? 220 : 20;
            pixel[2] = green ? 20 : left ? 20 : 220;
        }
    }
    return image;
}

bool check(heif_error error) {
    if (error.code == heif_error_Ok) return true;
    std::fprintf(stderr, "%s\n", error.message);
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    heif_init(nullptr);
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    if (!check(heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder)))
        return 1;
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_encoding_options* options = heif_encoding_options_alloc();
    options->image_orientation = heif_orientation_rotate_90_cw;
    heif_image_handle* primary = nullptr;
    heif_image* thumbnail = filled(128, 96, true);
    heif_image_handle* thumbnailHandle = nullptr;
    if (!check(heif_context_encode_image(context, filled(128, 96, false), encoder, options,
                                         &primary)) ||
        !check(heif_context_encode_thumbnail(context, thumbnail, primary, encoder, options, 64,
                                             &thumbnailHandle)) ||
        !check(heif_context_write_to_file(context, argv[1])))
        return 1;
    return 0;
}
