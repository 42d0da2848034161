/*
 * Connects the panel's controls to the settings behind them: volumes and mutes go through
 * AudioManager, while the aim and vibration switches are flipped directly by their keys.
 * ShowSettings paints all the rows, at start and again on each Open before the panel is activated.
 * After that a toggle changes its setting first and repaints its own row from the value read back,
 * so the picture follows the setting and not the press. Scene objects and their components are
 * looked up at each use and skipped when absent, but the audio manager must already exist.
 */
#include "game/audio/SoundSettings.h"

#include "engine/assets/Registry.h"
#include "engine/platform/AppServices.h"
#include "engine/render/UIImage.h"
#include "engine/render/UISlider.h"
#include "game/audio/AudioManager.h"
#include "game/core/AppUtil.h"
#include "game/core/Buzz.h"
#include "game/core/StoredSwitch.h"

namespace ts::game {

void SoundSettings::Describe(TypeBuilder<SoundSettings>& t) {
  t.Field("Panel", &SoundSettings::Panel)
      .Field("MusicSlider", &SoundSettings::MusicSlider)
      .Field("EffectsSlider", &SoundSettings::EffectsSlider)
      .Field("MusicMute", &SoundSettings::MusicMute)
      .Field("EffectsMute", &SoundSettings::EffectsMute)
      .Field("OnSprite", &SoundSettings::OnSprite)
      .Field("OffSprite", &SoundSettings::OffSprite)
      .Field("FillSprite", &SoundSettings::FillSprite)
      .Field("MutedFillSprite", &SoundSettings::MutedFillSprite)
      .Field("AimSwitch", &SoundSettings::AimSwitch)
      .Field("VibrationSwitch", &SoundSettings::VibrationSwitch)
      .Field("SwitchOnSprite", &SoundSettings::SwitchOnSprite)
      .Field("SwitchOffSprite", &SoundSettings::SwitchOffSprite)
      .Operation("Open", &SoundSettings::Open)
      .Operation("Close", &SoundSettings::Close)
      .Operation("ChangeVolumes", &SoundSettings::ChangeVolumes)
      .Operation("ToggleMusicMute", &SoundSettings::ToggleMusicMute)
      .Operation("ToggleEffectsMute", &SoundSettings::ToggleEffectsMute)
      .Operation("ToggleAimAboveFinger", &SoundSettings::ToggleAimAboveFinger)
      .Operation("ToggleVibration", &SoundSettings::ToggleVibration);
}

void SoundSettings::OnStart() {
  ShowSettings();
}

// Every press answers with the menu's sounds: forward for opening and switching, back for
// closing (the sliders are heard through the music and effects they change).
void SoundSettings::Open() {
  ShowSettings();
  if (GameObject* panel = Panel.Get()) panel->SetActive(true);
  AudioManager::instance()->PlaySENow("SELECT_TAP_BUTTOM_SE", 1.0f);
}

void SoundSettings::Close() {
  if (GameObject* panel = Panel.Get()) panel->SetActive(false);
  AudioManager::instance()->PlaySENow("BACK_BUTTOM_SE", 1.0f);
}

// Volumes are read from the stored settings because AudioManager has no public getter for them;
// the mutes do have getters and are asked of the manager itself.
void SoundSettings::ShowSettings() {
  // The stored settings, as the audio manager reads them.
  float music = AudioManager::BGM_VOLUME_DEFULT;
  float effects = AudioManager::SE_VOLUME_DEFULT;
  // Without the app services module both sliders show the defaults of 1.0, which are also passed
  // as the fallback for each key.
  if (auto* app = GetEngine().Module<AppServices>()) {
    music = app->Settings().GetFloat(AudioManager::BGM_VOLUME_KEY, music);
    effects = app->Settings().GetFloat(AudioManager::SE_VOLUME_KEY, effects);
  }
  if (GameObject* o = MusicSlider.Get())
    if (auto* s = o->GetComponent<UISlider>()) s->SetValue(music);
  if (GameObject* o = EffectsSlider.Get())
    if (auto* s = o->GetComponent<UISlider>()) s->SetValue(effects);
  const AudioManager* audio = AudioManager::instance();
  ShowSwitch(MusicMute, audio->IsBGMMute(), MusicSlider);
  ShowSwitch(EffectsMute, audio->IsSEMute(), EffectsSlider);
  ShowStoredSwitch(AimSwitch, AppUtil::AIM_ABOVE_FINGER_KEY);
  ShowStoredSwitch(VibrationSwitch, VIBRATION_KEY);
}

// A missing object or UISlider counts as 1.0. With the music slider at 0.4 and no effects slider,
// ChangeVolumes sends 0.4 and 1.0.
float SoundSettings::SliderValue(Ref<GameObject>& slider) const {
  const GameObject* o = slider.Get();
  const UISlider* s = o ? o->GetComponent<UISlider>() : nullptr;
  return s ? s->Value() : 1.0f;
}

// ChangeVolume takes the two volumes together, so both sliders are read whichever one moved.
void SoundSettings::ChangeVolumes() {
  AudioManager::instance()->ChangeVolume(SliderValue(MusicSlider), SliderValue(EffectsSlider));
}

void SoundSettings::ToggleMusicMute() {
  AudioManager* audio = AudioManager::instance();
  // ChangeMute sets both switches, so the effects' present state is handed back unchanged while
  // the music's is inverted.
  audio->ChangeMute(!audio->IsBGMMute(), audio->IsSEMute());
  ShowSwitch(MusicMute, audio->IsBGMMute(), MusicSlider);
  audio->PlaySENow("SELECT_TAP_BUTTOM_SE", 1.0f);
}

void SoundSettings::ToggleEffectsMute() {
  AudioManager* audio = AudioManager::instance();
  audio->ChangeMute(audio->IsBGMMute(), !audio->IsSEMute());
  ShowSwitch(EffectsMute, audio->IsSEMute(), EffectsSlider);
  // Asked for after the change, so this press sounds under the new effects mute and not the old
  // one.
  audio->PlaySENow("SELECT_TAP_BUTTOM_SE", 1.0f);
}

void SoundSettings::ToggleAimAboveFinger() {
  FlipSwitch(AimSwitch, AppUtil::AIM_ABOVE_FINGER_KEY);
}

// The flip has to come before the buzz: in the other order the buzz would answer to the old state,
// felt when switching off and missing when switching on.
void SoundSettings::ToggleVibration() {
  FlipSwitch(VibrationSwitch, VIBRATION_KEY);
  Buzz(GetEngine(), 40, 0.6f);  // felt only when it is now on
}

void SoundSettings::FlipSwitch(Ref<GameObject>& button, const char* key) {
  FlipStoredSwitch(key);
  ShowStoredSwitch(button, key);
  AudioManager::instance()->PlaySENow("SELECT_TAP_BUTTOM_SE", 1.0f);
}

// Takes the key and not a state, so opening the panel and flipping a switch both draw what is
// stored at that moment.
void SoundSettings::ShowStoredSwitch(Ref<GameObject>& button, const char* key) {
  if (GameObject* o = button.Get())
    if (auto* image = o->GetComponent<UIImage>())
      image->SetSprite(StoredSwitchOn(key) ? SwitchOnSprite : SwitchOffSprite);
}

// A muted row reads as off at a glance: its slider's fill goes grey, whatever its value.
void SoundSettings::ShowSwitch(Ref<GameObject>& button, bool muted, Ref<GameObject>& slider) {
  if (GameObject* o = button.Get())
    if (auto* image = o->GetComponent<UIImage>()) image->SetSprite(muted ? OffSprite : OnSprite);
  // The fill is found by its child name "Fill". If that child is renamed, the mute button still
  // changes its picture but the slider's fill keeps its sprite.
  if (GameObject* o = slider.Get())
    if (GameObject* fill = o->FindChild("Fill"))
      if (auto* image = fill->GetComponent<UIImage>())
        image->SetSprite(muted ? MutedFillSprite : FillSprite);
}

}  // namespace ts::game
