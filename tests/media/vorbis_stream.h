// Builds tiny but valid Ogg Vorbis streams for the decoder tests, since no encoder is linked: short
// blocks only, one floor with its two end posts, and residue values of +1 or -1 in the lowest 64
// bins. A silent channel marks its floor unused in every packet, so it decodes to exact zeros.
#pragma once
#include <cstdint>
#include <vector>

namespace gg::testing {

struct VorbisStreamShape {
    int channels = 1;
    int rate = 22050;
    int packets = 10;  // audio packets; each after the first yields 128 frames
    // The end granule position. As an encoder writes it, it falls inside the last packet's frames:
    // above (packets - 2) * 128 and at most (packets - 1) * 128.
    std::int64_t frames = 0;
    unsigned silentChannels = 0;  // bit c set: channel c is silent
};

std::vector<unsigned char> makeVorbisStream(const VorbisStreamShape& shape);

}  // namespace gg::testing
