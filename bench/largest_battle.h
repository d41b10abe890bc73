// The wargame's benchmarks measure on the largest of the scenarios
// (modulec9, the most units), loaded into a battle as the game loads it.
#pragma once

#include <time.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "battle.h"
#include "platform.h"
#include "start/module_loading.h"
#include "start/wargame.h"

constexpr int kLargestModule = 29;

// The build puts the programs and their content in bin/, beside bench/.
inline std::filesystem::path GameFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return self.parent_path().parent_path() / "bin";
}

// The battle ready for its first frame, or null when the content is not
// built or the module does not load.
inline std::unique_ptr<Battle> LoadLargestBattle() {
  std::error_code error;
  std::filesystem::current_path(GameFolder(), error);
  if (error) return nullptr;
  SelectHeadlessBackend();
  OpenGraphics(800, 600, 32, 60, 0);
  auto battle = std::make_unique<Battle>();
  Battle& b = *battle;
  CreateBattleGrids(b);
  LoadStartPictures(b);
  LoadBattlePictures(b);
  b.screens.selectedModule = kLargestModule;
  if (!ModuleLoader(b) || b.modulePictures.baseboardImage == 0) return nullptr;
  ResetBattleState(b);
  b.command.commandRadiusCopy = b.command.commandRadius;
  return battle;
}

inline double CpuMilliseconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
