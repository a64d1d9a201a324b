// SFXManager: the effect player. Effects play as one-shots over each other at the source's volume,
// without changing the source's clip.
#pragma once
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "game/services/sound_manager_base.h"
#include "platform/media/audio_clip.h"

namespace gg {

class SFXManager : public SoundManagerBase<SFXManager> {
public:
    static constexpr const char* kName = "SFXManager";

    std::vector<std::shared_ptr<AudioClip>> clip_list;

    void created() override;

    // Plays effect clip `index` once and logs "AudioManager:PlaySFX<clip name>". An index at or beyond
    // the list's count plays and logs nothing; a negative one throws ServiceError.
    void PlayClip(int index) { PlayClip(index, 1.0f); }
    // The same at a pitch (2: an octave up, and twice as short), from a copy of the clip made once
    // per pitch and kept; the log line is the clip's as at its own pitch.
    void PlayClip(int index, float pitch);
    // PlayClip on the instance; nothing when there is none.
    static void Play(int index);

private:
    std::map<std::pair<int, int>, std::shared_ptr<AudioClip>> pitched_;  // by index and pitch in 1/1000
};

}  // namespace gg
