#pragma once
// All music and sound effects by clip name: one looping music source, ten effect sources, fading
// music changes and the two stored volumes. Lives on an object that survives scene loads.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/MonoSingleton.h"

namespace ts {
class AudioClip;
class AudioSource;
}  // namespace ts

namespace ts::game {

class AudioManager : public MonoSingleton<AudioManager> {
 public:
  static constexpr const char* BGM_VOLUME_KEY = "BGM_VOLUME_KEY";
  static constexpr const char* SE_VOLUME_KEY = "SE_VOLUME_KEY";
  static constexpr float BGM_VOLUME_DEFULT = 1.0f;
  static constexpr float SE_VOLUME_DEFULT = 1.0f;
  static constexpr const char* BGM_PATH = "Audio/BGM";
  static constexpr const char* SE_PATH = "Audio/SE";
  static constexpr float BGM_FADE_SPEED_RATE_HIGH = 0.9f;
  static constexpr float BGM_FADE_SPEED_RATE_LOW = 0.3f;
  static constexpr int SE_SOURCE_NUM = 10;
  // The two mute switches, stored beside the volumes as 1 (muted) or 0.
  static constexpr const char* BGM_MUTE_KEY = "BGM_MUTE_KEY";
  static constexpr const char* SE_MUTE_KEY = "SE_MUTE_KEY";
  // Share of the music volume heard while the music is lowered (a paused game).
  static constexpr float BGM_LOWERED_RATE = 0.35f;

  void PlayBGM(const std::string& bgmName, float fadeSpeedRate);
  void FadeOutBGM(float fadeSpeedRate);
  void RestartBGM();
  void StopBGM();
  void PlaySE(const std::string& seName, float delay);
  // Plays the named effect at once, at `volume` (0 to 1) of the effect volume, on the first free
  // effect source. It leaves the name of the scheduled plays alone, so feedback sounds never change
  // what a pending PlaySE plays.
  void PlaySENow(const std::string& seName, float volume);
  // Plays the effect and calls back when the clip has had time to finish; run it as a task of
  // the caller's own component.
  Task PlaySE(std::string a_seName, std::function<void()> a_callback, float a_delay);
  void StopAllSe();
  // Readies the named effect so that its first play costs no decoding: the clips named are
  // prepared one a frame from the next frame on. An unknown name is reported as PlaySE does.
  void PrepareSE(const std::string& seName);
  void ChangeVolume(float BGMVolume, float SEVolume);
  // Mutes or unmutes the music and the effects, and stores both switches.
  void ChangeMute(bool BGMMute, bool SEMute);
  bool IsBGMMute() const { return _bgmMute; }
  bool IsSEMute() const { return _seMute; }
  // Lowers the music to BGM_LOWERED_RATE of its volume, or brings it back; not stored.
  void LowerBGM(bool lowered);
  void DelayPlaySE();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  static void Describe(TypeBuilder<AudioManager>& t);

  // The clip name of the music being played, "" when silent.
  std::string CurrentBGMName() const;

 private:
  // The effect of that name; null, with the manager's log line, when there is none.
  const std::shared_ptr<const AudioClip>* FindSE(const std::string& seName) const;
  float StoredVolume(const char* key, float fallback) const;
  // The music volume to use: the stored one, lowered while the music is lowered.
  float BGMVolumeNow() const;

  float _bgmFadeSpeedRate = 0.9f;
  std::string _nextBGMName;
  std::string _nextSEName;
  bool _isFadeOut = false;
  AudioSource* _bgmSource = nullptr;
  std::vector<AudioSource*> _seSourceList;
  std::vector<std::shared_ptr<const AudioClip>> _sePrepareQueue;  // oldest first
  std::map<std::string, std::shared_ptr<const AudioClip>> _bgmDic;
  std::map<std::string, std::shared_ptr<const AudioClip>> _seDic;
  bool _bgmMute = false;
  bool _seMute = false;
  bool _bgmLowered = false;
};

}  // namespace ts::game
