#pragma once
// The title's sound settings panel: a slider and a mute switch for the music and for the
// effects. Opening the panel shows the stored settings; a slider move changes both volumes at
// once through the audio manager's ChangeVolume (so it is heard at once and stored), a switch
// flips its mute through ChangeMute. The volumes and the mute switches survive a restart in the
// stored settings the audio manager reads at its creation. A muted row's slider fill turns grey
// (MutedFillSprite).
// The panel also holds two on/off switches stored beside the volumes (game/core/StoredSwitch.h):
// the aim above the finger (AppUtil::AimsAboveFinger) and the device's vibration
// (game/core/Buzz.h); switching vibration on buzzes once, so the player feels what it does.
#include "engine/assets/AssetStore.h"
#include "engine/assets/Describe.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace ts::game {

class SoundSettings : public Component {
 public:
  Ref<GameObject> Panel;          // authored: shown while open
  Ref<GameObject> MusicSlider;    // authored: carries a UISlider
  Ref<GameObject> EffectsSlider;  // authored: carries a UISlider
  Ref<GameObject> MusicMute;      // authored: its UIImage shows OnSprite or OffSprite
  Ref<GameObject> EffectsMute;
  Asset<Sprite> OnSprite;           // a switch that is heard
  Asset<Sprite> OffSprite;          // a muted one
  Asset<Sprite> FillSprite;         // a slider's fill, heard
  Asset<Sprite> MutedFillSprite;    // and muted
  Ref<GameObject> AimSwitch;        // authored: its UIImage shows SwitchOnSprite or SwitchOffSprite
  Ref<GameObject> VibrationSwitch;  // authored: the same
  Asset<Sprite> SwitchOnSprite;
  Asset<Sprite> SwitchOffSprite;

  void Open();
  void Close();
  // Bound to the sliders: both volumes go to the audio manager.
  void ChangeVolumes();
  void ToggleMusicMute();
  void ToggleEffectsMute();
  void ToggleAimAboveFinger();
  void ToggleVibration();

  void OnStart() override;
  static void Describe(TypeBuilder<SoundSettings>& t);

 private:
  void ShowSettings();
  void ShowSwitch(Ref<GameObject>& button, bool muted, Ref<GameObject>& slider);
  void FlipSwitch(Ref<GameObject>& button, const char* key);
  void ShowStoredSwitch(Ref<GameObject>& button, const char* key);
  float SliderValue(Ref<GameObject>& slider) const;
};

}  // namespace ts::game
