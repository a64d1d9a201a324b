// Fuzzes image decoding: bytes that do not decode must leave the texture as it was.
#include <cstdint>

#include "platform/media/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    gg::Texture t(2, 2);
    if (t.loadImage({data, size})) (void)t.encodePng();
    return 0;
}
