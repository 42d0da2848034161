#pragma once
// Owns the player's progress record in memory: reads it from the save store when it is created,
// initialises it on a first run, and writes it on request.
#include "game/core/MonoSingleton.h"
#include "game/persistence/LocalSaveData.h"
#include "game/persistence/TimeSpan.h"

namespace ts::game {

class SaveDataCtrl : public MonoSingleton<SaveDataCtrl> {
 public:
  static constexpr const char* SAVE_KEY = "save";

  // The record in use. A reset replaces it, so callers reach it through instance() each time.
  LocalSaveData localSaveData;

  // Reads the record; it does not register itself, other classes find it through instance().
  void OnCreate() override;

  // Writes the record under "save" and saves the store to its file.
  void Excute_Save();
  // Empties the store's map and nothing more: the record stays, nothing is written.
  void Excute_Delete();
  // Starts the progress over: the map emptied, a fresh first-run record, saved at once.
  void Excute_Reset();
  // The play time since the clear time was last taken; a second call without play returns zero.
  TimeSpan GetStageClearTime();

  static void Describe(TypeBuilder<SaveDataCtrl>& t);

 private:
  void InitSaveData();
  // Whether a record holds a clear: one marked uninitialised is then not simply started over.
  static bool RecordsProgress(const LocalSaveData& r);
};

}  // namespace ts::game
