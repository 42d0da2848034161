/*
 * Plays music on one looping source and sound effects on a pool of others, all on one object that
 * outlives scene loads. OnCreate builds the sources and fills the clip tables by name; the play
 * calls look names up there. A music change is spread over frames: PlayBGM records the next name
 * and sets the fade flag, then OnFrame lowers the volume, stops the old music and calls PlayBGM
 * again. Volumes and mutes are written to the stored settings, which OnCreate and BGMVolumeNow
 * read back.
 */
#include "game/audio/AudioManager.h"

#include <cmath>

#include "engine/assets/Registry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipLoading.h"
#include "engine/platform/AppServices.h"

namespace ts::game {

void AudioManager::Describe(TypeBuilder<AudioManager>& t) {
  t.State("_bgmFadeSpeedRate", &AudioManager::_bgmFadeSpeedRate)
      .State("_nextBGMName", &AudioManager::_nextBGMName)
      .State("_nextSEName", &AudioManager::_nextSEName)
      .State("_isFadeOut", &AudioManager::_isFadeOut)
      .StateFn("bgm", [](const AudioManager& m) { return m.CurrentBGMName(); })
      .State("_bgmMute", &AudioManager::_bgmMute)
      .State("_seMute", &AudioManager::_seMute)
      .State("_bgmLowered", &AudioManager::_bgmLowered)
      .Operation("RestartBGM", &AudioManager::RestartBGM)
      .Operation("StopBGM", &AudioManager::StopBGM)
      .Operation("StopAllSe", &AudioManager::StopAllSe)
      .Operation("DelayPlaySE", &AudioManager::DelayPlaySE);
}

float AudioManager::StoredVolume(const char* key, float fallback) const {
  auto* app = GetEngine().Module<AppServices>();
  return app ? app->Settings().GetFloat(key, fallback) : fallback;
}

void AudioManager::OnCreate() {
  // Its own creation step: a later manager brought by a scene load removes itself.
  if (instance() != this) {
    GetEngine().Destroy(*this);
    return;
  }
  GetEngine().MarkPersistent(Object());
  // The music and the button sounds go on while the game is paused.
  Object().SetKeepsTimeWhilePaused(true);
  Object().AddComponent<AudioListener>();
  // Settings hold floats, so a mute is stored as 1 or 0 and any nonzero value reads as muted.
  _bgmMute = StoredVolume(BGM_MUTE_KEY, 0.0f) != 0.0f;
  _seMute = StoredVolume(SE_MUTE_KEY, 0.0f) != 0.0f;
  // One source more than the effects need: the loop below takes the first it finds for the music
  // and leaves the rest as the effect pool.
  for (int i = 0; i < SE_SOURCE_NUM + 1; ++i) Object().AddComponent<AudioSource>();
  for (AudioSource* source : Object().GetComponents<AudioSource>()) {
    source->SetPlayOnAwake(false);
    if (!_bgmSource) {
      _bgmSource = source;
      source->SetLoop(true);
      source->SetVolume(StoredVolume(BGM_VOLUME_KEY, BGM_VOLUME_DEFULT));
      source->SetMute(_bgmMute);
    } else {
      source->SetVolume(StoredVolume(SE_VOLUME_KEY, SE_VOLUME_DEFULT));
      source->SetMute(_seMute);
      _seSourceList.push_back(source);
    }
  }
  // With no AssetStore both tables stay empty and a request to play a name ends in the log. Of two
  // clips with one name, the later replaces the earlier.
  if (auto* assets = GetEngine().Module<AssetStore>()) {
    for (auto& clip : LoadAllClips(*assets, BGM_PATH)) _bgmDic[clip->Name()] = clip;
    for (auto& clip : LoadAllClips(*assets, SE_PATH)) _seDic[clip->Name()] = clip;
  }
}

void AudioManager::OnStart() {
  PlayBGM("title", BGM_FADE_SPEED_RATE_HIGH);
}

std::string AudioManager::CurrentBGMName() const {
  if (!_bgmSource || !_bgmSource->IsPlaying() || !_bgmSource->Clip()) return {};
  return _bgmSource->Clip()->Name();
}

// Silence lets the music start at once; different music is faded out first; asking for the music
// already playing restarts nothing. An unknown name is logged and leaves the current music alone.
void AudioManager::PlayBGM(const std::string& bgmName, float fadeSpeedRate) {
  auto it = _bgmDic.find(bgmName);
  if (it == _bgmDic.end()) {
    Log::Info(bgmName + "という名前のBGMがありません");
    return;
  }
  if (!_bgmSource) return;
  if (!_bgmSource->IsPlaying()) {
    _nextBGMName.clear();
    _bgmSource->SetClip(it->second);
    _bgmSource->Play();
  } else if (CurrentBGMName() != bgmName) {
    _nextBGMName = bgmName;
    _bgmFadeSpeedRate = fadeSpeedRate;
    _isFadeOut = true;
  }
}

void AudioManager::FadeOutBGM(float fadeSpeedRate) {
  _bgmFadeSpeedRate = fadeSpeedRate;
  _isFadeOut = true;
}

void AudioManager::RestartBGM() {
  if (_bgmSource && !_bgmSource->IsPlaying()) _bgmSource->Play();
}

void AudioManager::StopBGM() {
  if (_bgmSource) _bgmSource->Stop();
}

// The pointer leads into _seDic, so it holds only while that entry stays; null means the name is
// unknown and has been logged.
const std::shared_ptr<const AudioClip>* AudioManager::FindSE(const std::string& seName) const {
  auto it = _seDic.find(seName);
  if (it != _seDic.end()) return &it->second;
  Log::Info(seName + "という名前のSEがありません");
  return nullptr;
}

void AudioManager::PlaySE(const std::string& seName, float delay) {
  if (!FindSE(seName)) return;
  // One field serves all delayed plays: asking for A after 0.5 s and B after 1 s, both before the
  // first runs, plays B twice.
  _nextSEName = seName;
  Invoke("DelayPlaySE", delay);
}

void AudioManager::DelayPlaySE() {
  // The name is read now: plays scheduled before this one runs all take the latest name.
  auto it = _seDic.find(_nextSEName);
  if (it == _seDic.end()) return;
  for (AudioSource* source : _seSourceList) {
    if (source->IsPlaying()) continue;
    source->PlayOneShot(it->second);
    return;
  }
  // Every effect source is busy: the effect is dropped.
}

void AudioManager::PlaySENow(const std::string& seName, float volume) {
  const auto* clip = FindSE(seName);
  if (!clip) return;
  for (AudioSource* source : _seSourceList) {
    if (source->IsPlaying()) continue;
    // Keeps the volume within 0 to 1: 1.5 becomes 1 and -0.2 becomes 0. fmax also turns a NaN into
    // 0.
    source->PlayOneShot(*clip, std::fmin(1.0f, std::fmax(0.0f, volume)));
    return;
  }
}

// The name and the callback are taken by value because the coroutine outlives the call. An unknown
// name ends it without the callback.
Task AudioManager::PlaySE(std::string a_seName, std::function<void()> a_callback, float a_delay) {
  PlaySE(a_seName, a_delay);
  co_await NextFrame{};
  auto it = _seDic.find(a_seName);
  if (it == _seDic.end()) co_return;
  co_await WaitSeconds{static_cast<float>(it->second->Length())};
  if (a_callback) a_callback();
}

void AudioManager::PrepareSE(const std::string& seName) {
  if (const auto* clip = FindSE(seName)) _sePrepareQueue.push_back(*clip);
}

void AudioManager::StopAllSe() {
  for (AudioSource* source : _seSourceList) source->Stop();
}

void AudioManager::ChangeVolume(float BGMVolume, float SEVolume) {
  if (_bgmSource) _bgmSource->SetVolume(BGMVolume);
  for (AudioSource* source : _seSourceList) source->SetVolume(SEVolume);
  if (auto* app = GetEngine().Module<AppServices>()) {
    app->Settings().SetFloat(BGM_VOLUME_KEY, BGMVolume);
    app->Settings().SetFloat(SE_VOLUME_KEY, SEVolume);
  }
}

void AudioManager::ChangeMute(bool BGMMute, bool SEMute) {
  _bgmMute = BGMMute;
  _seMute = SEMute;
  if (_bgmSource) _bgmSource->SetMute(BGMMute);
  for (AudioSource* source : _seSourceList) source->SetMute(SEMute);
  if (auto* app = GetEngine().Module<AppServices>()) {
    app->Settings().SetFloat(BGM_MUTE_KEY, BGMMute ? 1.0f : 0.0f);
    app->Settings().SetFloat(SE_MUTE_KEY, SEMute ? 1.0f : 0.0f);
  }
}

// Starts from the stored volume, not the source's, which a fade may have brought down. With a rate
// of 0.5, a stored 0.8 gives 0.4 while lowered.
float AudioManager::BGMVolumeNow() const {
  const float stored = StoredVolume(BGM_VOLUME_KEY, BGM_VOLUME_DEFULT);
  return _bgmLowered ? stored * BGM_LOWERED_RATE : stored;
}

void AudioManager::LowerBGM(bool lowered) {
  if (lowered == _bgmLowered) return;
  _bgmLowered = lowered;
  // A running fade goes on from the new volume.
  if (_bgmSource && !_isFadeOut) _bgmSource->SetVolume(BGMVolumeNow());
}

void AudioManager::OnFrame() {
  // One clip a frame: the backend decodes off the frame, and the starts are spread all the same.
  if (!_sePrepareQueue.empty()) {
    if (auto* audio = GetEngine().Module<AudioSystem>())
      audio->Backend().Prepare(_sePrepareQueue.front());
    _sePrepareQueue.erase(_sePrepareQueue.begin());
  }
  if (!_isFadeOut || !_bgmSource) return;
  // The rate is volume per second: from 0.6 at a rate of 0.3 the fade takes about 2 seconds.
  _bgmSource->SetVolume(_bgmSource->Volume() - GetEngine().DeltaTime() * _bgmFadeSpeedRate);
  if (_bgmSource->Volume() <= 0.0f) {
    // Stopping comes first: otherwise the old music would sound again at the restored volume, and
    // PlayBGM would not take its branch for a silent source.
    _bgmSource->Stop();
    _bgmSource->SetVolume(BGMVolumeNow());
    _isFadeOut = false;
    if (!_nextBGMName.empty()) PlayBGM(_nextBGMName, BGM_FADE_SPEED_RATE_HIGH);
  }
}

}  // namespace ts::game
