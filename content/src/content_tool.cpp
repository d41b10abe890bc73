// Builds the wargame's folders beside the program:
//   content_tool SCENARIO_DIR BIN_DIR [STAMP]
// SCENARIO_DIR holds module1.txt .. module9.txt, moduleb1.txt .. moduleb9.txt,
// modulec1.txt .. modulec9.txt and userstuff.txt. Writes BIN_DIR/gfx,
// BIN_DIR/modules (menu.txt and the 27 scenario folders) and BIN_DIR/userstuff.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "build.h"
#include "pictures.h"

namespace fs = std::filesystem;
using namespace content;

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "content_tool: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Fail("usage: content_tool SCENARIO_DIR BIN_DIR [STAMP]");
  const auto start = std::chrono::steady_clock::now();
  const std::string sources = argv[1], bin = argv[2];
  std::error_code ec;
  for (const char* dir : {"gfx", "modules", "userstuff"}) fs::create_directories(bin + "/" + dir, ec);
  if (ec) return Fail("cannot create folders in " + bin + ": " + ec.message());

  std::string error = WriteProgramPictures(bin + "/gfx");
  if (!error.empty()) return Fail(error);

  // Every description is read and checked before anything of the modules is
  // written, so a mistake leaves the last good set in place.
  static const char* kSets[] = {"module", "moduleb", "modulec"};
  Scenario scenarios[3][9];
  for (int set = 0; set < 3; ++set)
    for (int i = 0; i < 9; ++i) {
      const std::string name = std::string(kSets[set]) + std::to_string(i + 1);
      auto s = LoadScenarioFile(sources + "/" + name + ".txt", error);
      if (!s) return Fail(error);
      if (!s->hasUnits) return Fail(name + ".txt: a module needs a battle ('nobattle' is only for userstuff)");
      scenarios[set][i] = std::move(*s);
    }
  auto own = LoadScenarioFile(sources + "/userstuff.txt", error);
  if (!own) return Fail(error);
  if (own->hasUnits) return Fail("userstuff.txt: the top-level userstuff has no battle of its own; add 'nobattle'");

  for (int set = 0; set < 3; ++set)
    for (int i = 0; i < 9; ++i) {
      const std::string folder = bin + "/modules/" + kSets[set] + std::to_string(i + 1) + "/userstuff";
      fs::create_directories(folder, ec);
      if (ec) return Fail("cannot create " + folder);
      error = WriteScenarioFolder(scenarios[set][i], folder);
      if (!error.empty()) return Fail(error);
    }
  error = WriteScenarioFolder(*own, bin + "/userstuff");
  if (!error.empty()) return Fail(error);
  fs::remove(bin + "/userstuff/savedata.dat", ec);

  // Menu: column 1 from the file, columns 2 and 3 drawn into its background.
  // Every label starts with a blank cell, where the menu puts its marker.
  std::string menu;
  for (int i = 0; i < 9; ++i) menu += " " + std::to_string(i + 1) + " " + scenarios[0][i].title + "\n";
  menu += " 0 " + own->title + "\n";
  std::ofstream(bin + "/modules/menu.txt", std::ios::binary) << menu;
  std::string labelsB[9], labelsC[9];
  for (int i = 0; i < 9; ++i) labelsB[i] = " " + scenarios[1][i].title, labelsC[i] = " " + scenarios[2][i].title;
  error = WritePng(DrawMenuBackground(labelsB, labelsC), bin + "/gfx/nfo.png", true);
  if (!error.empty()) return Fail(error);

  if (argc > 3) std::ofstream(argv[3]) << "done\n";
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("content_tool: wrote gfx, 27 modules and userstuff in %.1f s\n", seconds);
  return 0;
}
