// The browser host's BMP reader: stb_image, which reads the depths the
// game's pictures come in (8-bit with a palette, 24-bit) and refuses
// pictures larger than it can hold.
#define STBI_ONLY_BMP
#define STBI_NO_STDIO
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdio>

#include "host/BmpReader.h"
#include "platform/Display.h"
#include "platform/Files.h"

namespace platform::bmpreader {

Result Read(const std::string& path, int* width, int* height, std::vector<uint8_t>* rgb) {
    std::vector<uint8_t> bytes;
    if (!ReadRegularFile(path, LargestBitmapFileBytes, &bytes, nullptr)) return ErrNotFound;
    int channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), width,
                                            height, &channels, 3);
    if (pixels == nullptr) {
        std::fprintf(stderr, "%s: not a readable BMP file (%s)\n", path.c_str(),
                     stbi_failure_reason());
        return ErrBadFormat;
    }
    rgb->assign(pixels, pixels + static_cast<size_t>(*width) * *height * 3);
    stbi_image_free(pixels);
    return Ok;
}

}  // namespace platform::bmpreader
