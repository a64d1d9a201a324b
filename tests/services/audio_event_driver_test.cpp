// Progress and completion events of a sound source, and the chaining operations of AudioExtend.
#include <gtest/gtest.h>

#include "game/services/audio_extend.h"
#include "tests/services/audio_fixture.h"

using namespace gallop;

namespace gg::testing {
namespace {

class AudioEventTest : public AudioTest {
protected:
    AudioSource* source = nullptr;
    std::shared_ptr<AudioClip> tone;
    void SetUp() override {
        AudioTest::SetUp();
        writeScene("Sound");
        run("Sound");
        source = &world().createObject("Speaker").addComponent<AudioSource>();
        source->playWhenEnabled = false;
        tone = std::static_pointer_cast<AudioClip>(world().loadAsset(typeid(AudioClip), "Audio/Tone4s"));
        ASSERT_TRUE(tone);
    }
};

TEST_F(AudioEventTest, ProgressIsThePositionOverTheLength) {
    std::vector<float> progress;
    AudioExtend::OnUpdate(AudioExtend::PlayClip(*source, tone), [&](float p) { progress.push_back(p); });
    frames(24, 0.25);
    // Reported while playing: from 0, growing, 0.5 at 2 of the 4 seconds, and never past 1.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_NE(std::find(progress.begin(), progress.end(), 0.5f), progress.end());
    EXPECT_LT(progress.back(), 1.0f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioEventTest, CompletionFiresInEveryFrameAtTheEnd) {
    int completions = 0;
    AudioExtend::OnComplete(AudioExtend::PlayClip(*source, tone), [&] { ++completions; });
    frames(17, 0.25);  // 4 seconds of playing have not ended yet
    EXPECT_EQ(completions, 0);
    frames(1, 0.25);
    EXPECT_EQ(completions, 1);
    frames(3, 0.25);
    EXPECT_EQ(completions, 4);
    // Played again, it runs from the start and completes again only at its end.
    AudioExtend::PlayClip(*source, tone);
    frames(5, 0.25);
    EXPECT_EQ(completions, 4);
}

TEST_F(AudioEventTest, ALoopingClipNeverCompletes) {
    int completions = 0;
    source->loop = true;
    AudioExtend::OnComplete(AudioExtend::PlayClip(*source, tone), [&] { ++completions; });
    frames(40, 0.25);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioEventTest, OneDriverPerObjectAndHandlersAreReplaced) {
    AudioEventDriver& driver = AudioExtend::GetAudioEventDriver(*source);
    EXPECT_EQ(&AudioExtend::GetAudioEventDriver(*source), &driver);
    int a = 0, b = 0;
    AudioSource& chained = AudioExtend::Volume_Change(AudioExtend::OnComplete(*source, [&] { ++a; }), 0.25f);
    EXPECT_EQ(&chained, source);
    EXPECT_EQ(source->volume, 0.25f);
    AudioExtend::OnComplete(*source, [&] { ++b; });
    AudioExtend::PlayClip(*source, tone);
    frames(20, 0.25);
    EXPECT_EQ(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_EQ(driver.audiosource.get(), source);
    // The watched source gone: no more calls and no error.
    world().destroyNow(*source);
    const int before = b;
    frames(3, 0.25);
    EXPECT_EQ(b, before);
    EXPECT_TRUE(log.texts(LogLevel::Error).empty());
}

}  // namespace
}  // namespace gg::testing
