#include "game/audio/SoundSettings.h"

#include "engine/assets/Registry.h"
#include "engine/platform/AppServices.h"
#include "engine/render/UIImage.h"
#include "engine/render/UISlider.h"
#include "game/audio/AudioManager.h"

namespace ts::game {

void SoundSettings::Describe(TypeBuilder<SoundSettings>& t) {
  t.Field("Panel", &SoundSettings::Panel)
      .Field("MusicSlider", &SoundSettings::MusicSlider)
      .Field("EffectsSlider", &SoundSettings::EffectsSlider)
      .Field("MusicMute", &SoundSettings::MusicMute)
      .Field("EffectsMute", &SoundSettings::EffectsMute)
      .Field("OnSprite", &SoundSettings::OnSprite)
      .Field("OffSprite", &SoundSettings::OffSprite)
      .Operation("Open", &SoundSettings::Open)
      .Operation("Close", &SoundSettings::Close)
      .Operation("ChangeVolumes", &SoundSettings::ChangeVolumes)
      .Operation("ToggleMusicMute", &SoundSettings::ToggleMusicMute)
      .Operation("ToggleEffectsMute", &SoundSettings::ToggleEffectsMute);
}

void SoundSettings::OnStart() {
  ShowSettings();
}

void SoundSettings::Open() {
  ShowSettings();
  if (GameObject* panel = Panel.Get()) panel->SetActive(true);
}

void SoundSettings::Close() {
  if (GameObject* panel = Panel.Get()) panel->SetActive(false);
}

void SoundSettings::ShowSettings() {
  // The stored settings, as the audio manager reads them.
  float music = AudioManager::BGM_VOLUME_DEFULT;
  float effects = AudioManager::SE_VOLUME_DEFULT;
  if (auto* app = GetEngine().Module<AppServices>()) {
    music = app->Settings().GetFloat(AudioManager::BGM_VOLUME_KEY, music);
    effects = app->Settings().GetFloat(AudioManager::SE_VOLUME_KEY, effects);
  }
  if (GameObject* o = MusicSlider.Get())
    if (auto* s = o->GetComponent<UISlider>()) s->SetValue(music);
  if (GameObject* o = EffectsSlider.Get())
    if (auto* s = o->GetComponent<UISlider>()) s->SetValue(effects);
  const AudioManager* audio = AudioManager::instance();
  ShowSwitch(MusicMute, audio->IsBGMMute());
  ShowSwitch(EffectsMute, audio->IsSEMute());
}

float SoundSettings::SliderValue(Ref<GameObject>& slider) const {
  const GameObject* o = slider.Get();
  const UISlider* s = o ? o->GetComponent<UISlider>() : nullptr;
  return s ? s->Value() : 1.0f;
}

void SoundSettings::ChangeVolumes() {
  AudioManager::instance()->ChangeVolume(SliderValue(MusicSlider), SliderValue(EffectsSlider));
}

void SoundSettings::ToggleMusicMute() {
  AudioManager* audio = AudioManager::instance();
  audio->ChangeMute(!audio->IsBGMMute(), audio->IsSEMute());
  ShowSwitch(MusicMute, audio->IsBGMMute());
}

void SoundSettings::ToggleEffectsMute() {
  AudioManager* audio = AudioManager::instance();
  audio->ChangeMute(audio->IsBGMMute(), !audio->IsSEMute());
  ShowSwitch(EffectsMute, audio->IsSEMute());
}

void SoundSettings::ShowSwitch(Ref<GameObject>& button, bool muted) {
  if (GameObject* o = button.Get())
    if (auto* image = o->GetComponent<UIImage>()) image->SetSprite(muted ? OffSprite : OnSprite);
}

}  // namespace ts::game
