/*
 * Keeps a clip's samples in a Body that several clips can share, filled either at construction or
 * by a reader on first use. Name, frequency, channels and frame count live in the clip itself, so
 * they are known before any sample is read. Access to the samples goes through loadSamples, which
 * runs the reader once and then publishes the result through an atomic flag. A clip made at
 * another frequency points to the same Body, so one load serves both.
 */
#include "platform/media/audio_clip.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>

#include "platform/core/asset_source.h"
#include "platform/core/log.h"
#include "platform/media/media_error.h"

namespace gg {

// The once_flag and the atomic make this neither copyable nor movable, so clips hold it through a
// shared_ptr. Built from samples it starts as loaded, and its empty reader is never called.
struct AudioClip::Body {
    explicit Body(Samples s) : samples(std::move(s)), loaded(true) {}
    explicit Body(SampleReader r) : read(std::move(r)) {}
    std::once_flag once;
    SampleReader read;  // until the deferred samples are read
    Samples samples;
    std::atomic<bool> loaded{false};
};

AudioClip::AudioClip(std::string name, int frequency, int channels, std::size_t frames,
                     std::shared_ptr<Body> body)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels),
      frames_(frames),
      body_(std::move(body)) {
    // A negative channel count would convert to a huge factor, so it is raised to 1 for the
    // product; check then refuses the real value.
    check(frames_ * static_cast<std::size_t>(std::max(channels_, 1)));
}

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : name_(std::move(name)), frequency_(frequency), channels_(channels) {
    // Must come before the division below, which would divide by zero for 0 channels.
    check(samples.size());
    frames_ = samples.size() / static_cast<std::size_t>(channels_);
    body_ = std::make_shared<Body>(Samples{std::move(samples), {}});
}

AudioClip AudioClip::fromPcm16(std::string name, int frequency, int channels,
                               std::vector<std::int16_t> samples) {
    // The channel count is not checked yet. A bad one gives 0 frames here and is refused by the
    // constructor.
    const std::size_t frames = channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    // Tested here because the constructor sees only the frame count: 7 samples in 2 channels would
    // round down to 3 frames and pass.
    if (channels > 0 && samples.size() % static_cast<std::size_t>(channels) != 0) {
        throw MediaError(name + ": " + std::to_string(samples.size()) + " samples are not whole frames of " +
                         std::to_string(channels) + " channels");
    }
    return AudioClip(std::move(name), frequency, channels, frames,
                     std::make_shared<Body>(Samples{{}, std::move(samples)}));
}

AudioClip AudioClip::deferred(std::string name, int frequency, int channels, std::size_t frames,
                              SampleReader read) {
    return AudioClip(std::move(name), frequency, channels, frames, std::make_shared<Body>(std::move(read)));
}

void AudioClip::check(std::size_t sampleCount) const {
    if (frequency_ <= 0)
        throw MediaError(name_ + ": frequency " + std::to_string(frequency_) + " Hz is not above 0");
    // Must precede the remainder below, which needs a channel count other than 0. A clip of 0
    // samples passes.
    if (channels_ < 1 || channels_ > kMaxChannels) {
        throw MediaError(name_ + ": " + std::to_string(channels_) + " channels, expected 1.." +
                         std::to_string(kMaxChannels));
    }
    if (sampleCount % static_cast<std::size_t>(channels_) != 0) {
        throw MediaError(name_ + ": " + std::to_string(sampleCount) + " samples are not whole frames of " +
                         std::to_string(channels_) + " channels");
    }
}

void AudioClip::loadSamples() const {
    Body& b = *body_;
    // Pairs with the release store at the end of the load: a thread that sees true also sees the
    // finished samples.
    if (b.loaded.load(std::memory_order_acquire)) return;
    std::call_once(b.once, [&] {
        const std::size_t expected = frames_ * static_cast<std::size_t>(channels_);
        try {
            Samples s = b.read();
            if (s.size() != expected) {
                // Caught by the handler just below, so a wrong count ends in silence like a failed
                // read. The clip's name is left out because the warning adds it.
                throw MediaError(std::to_string(s.size()) + " samples where its header promised " +
                                 std::to_string(expected));
            }
            b.samples = std::move(s);
        } catch (const std::exception& e) {
            // The header was read and checked when the clip loaded: the file changed or went since.
            Log::warning("Audio clip '" + name_ + "': its samples cannot be read (" + e.what() +
                         "); it plays as silence");
            // Keeps the promised length, so indexes within the frame count stay valid: 100 stereo
            // frames become 200 zeros.
            b.samples = Samples{{}, std::vector<std::int16_t>(expected, 0)};
        }
        b.read = nullptr;  // lets go of the file
        // Stored last, since other threads read the samples without a lock once this is true.
        b.loaded.store(true, std::memory_order_release);
    });
}

bool AudioClip::samplesLoaded() const {
    return body_->loaded.load(std::memory_order_acquire);
}

AudioClip::SampleView AudioClip::view() const {
    loadSamples();
    const Samples& s = body_->samples;
    // A null pcm16 is what makes SampleView::at read the floats. The view owns nothing: its
    // pointers hold only while some clip keeps the Body alive.
    return {s.floats.data(), s.pcm16.empty() ? nullptr : s.pcm16.data()};
}

std::vector<float> AudioClip::floatSamples() const {
    const SampleView v = view();
    std::vector<float> out(frames_ * static_cast<std::size_t>(channels_));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = v.at(i);
    return out;
}

AudioClip AudioClip::withFrequency(int frequency) const {
    // A deferred clip stays deferred here. The frame count is unchanged, so 44100 frames last 1
    // second at 44100 Hz and 2 seconds at 22050 Hz.
    return AudioClip(name_, frequency, channels_, frames_, body_);
}

AudioClip AudioClip::fromBytes(std::string name, std::span<const unsigned char> bytes) {
    auto starts = [&](std::string_view magic) {
        // The size is compared first, so input shorter than the signature is never read past its
        // end.
        return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    if (starts("RIFF")) return fromWav(std::move(name), bytes);
    if (starts("OggS")) return fromOgg(std::move(name), bytes);
    throw MediaError(name + ": neither a WAV file nor an Ogg stream (unknown signature)");
}

}  // namespace gg
