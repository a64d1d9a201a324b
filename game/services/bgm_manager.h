// BGMManager: the music player. At its creation it sets its source to loop and to play when shown,
// and starts music clip 0; PlayBgm replaces the music with another clip of its list.
#pragma once
#include <memory>
#include <vector>

#include "game/framework/game_namespace.h"
#include "game/services/sound_manager_base.h"
#include "platform/media/audio_clip.h"

namespace gallop {

class BGMManager : public SoundManagerBase<BGMManager> {
public:
    static constexpr const char* kName = "BGMManager";

    std::vector<std::shared_ptr<AudioClip>> bgm_clip_list;

    void created() override;

    // Plays music clip `index` from its start and logs "AudioManager:PlayBgm<clip name>". An index at
    // or beyond the list's count plays and logs nothing; a negative one throws ServiceError.
    void PlayBgm(int index);
    // PlayBgm on the instance; nothing when there is none.
    static void PlayBgmClip(int index);
};

}  // namespace gallop
