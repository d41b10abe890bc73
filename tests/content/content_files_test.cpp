// The built wargame folders: every picture with its size, every scenario
// loadable by the game's own reader, units where every routine reaches them,
// terrain codes in their ranges.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle.h"
#include "description.h"
#include "editor/battle_file.h"

namespace {

const std::string kBin = GAME_BIN_DIR;

struct Picture {
  bool ok = false;
  int width = 0, height = 0;
  bool alpha = false;
  std::vector<uint8_t> rgba;
};

Picture ReadPicture(const std::string& path) {
  Picture p;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  p.alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  image.format = PNG_FORMAT_RGBA;
  p.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr)) return p;
  p.ok = true, p.width = static_cast<int>(image.width), p.height = static_cast<int>(image.height);
  return p;
}

bool HasPureBlack(const Picture& p) {
  for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
    if (p.rgba[i] == 0 && p.rgba[i + 1] == 0 && p.rgba[i + 2] == 0) return true;
  return false;
}

void ExpectPicture(const std::string& path, int w, int h) {
  const Picture p = ReadPicture(path);
  ASSERT_TRUE(p.ok) << path << " is missing or not a PNG";
  EXPECT_EQ(p.width, w) << path;
  EXPECT_EQ(p.height, h) << path;
  // Without alpha, pure black would turn transparent in the game.
  if (!p.alpha) {
    EXPECT_FALSE(HasPureBlack(p)) << path << " holds pure black";
  }
}

std::vector<std::string> ModuleFolders() {
  std::vector<std::string> folders;
  for (const char* set : {"module", "moduleb", "modulec"})
    for (int i = 1; i <= 9; ++i) folders.push_back(kBin + "/modules/" + set + std::to_string(i) + "/userstuff");
  return folders;
}

TEST(ContentFiles, ProgramPicturesHaveTheSizesTheGameDrawsAndTests) {
  struct Size {
    const char* name;
    int w, h;
  };
  std::vector<Size> sizes = {
      {"title1", 800, 600}, {"title2", 800, 600}, {"vp", 800, 566}, {"nfo", 800, 600}, {"eyey", 15, 15},
      {"eyey2", 15, 15}, {"indy0", 7, 7}, {"indy", 7, 7}, {"indy2", 7, 7}, {"indy3", 7, 7}, {"sp", 5, 15},
      {"xbones", 25, 25}, {"attack", 25, 25}, {"swords", 25, 25}, {"ai", 140, 22}, {"tick", 25, 25},
      {"cross", 25, 25}, {"back", 29, 56}, {"backn", 311, 35}, {"saved", 40, 25}, {"saved2", 40, 25},
      {"loaded", 40, 25}, {"loaded2", 40, 25}, {"endturn", 60, 25}, {"endturn2", 60, 25}, {"arrow", 25, 25},
      {"lid", 25, 1}, {"lid2", 1, 25}, {"buttons", 90, 27}, {"exitoff", 60, 25}, {"numbox", 160, 140},
      {"okgo", 97, 50}, {"okno", 97, 50}, {"tem", 235, 26}, {"tem82", 1, 1}, {"tem8", 1, 1}, {"tem9", 1, 1},
      {"tem6", 16, 16}, {"tem7", 16, 16}, {"tem10", 16, 16}, {"tem11", 16, 16}, {"blank", 25, 25},
      {"redblank", 25, 25}};
  for (const char* face : {"one", "two", "three", "four", "five", "six"}) {
    sizes.push_back({face, 25, 25});
    sizes.push_back({nullptr, 25, 25});
  }
  std::vector<std::string> names;
  for (const Size& s : sizes) names.push_back(s.name ? s.name : "");
  const char* faces[] = {"one", "two", "three", "four", "five", "six"};
  for (int i = 0; i < 6; ++i) names[names.size() - 12 + 2 * i + 1] = std::string("red") + faces[i];
  for (int i = 1; i <= 5; ++i) names.push_back("tem" + std::to_string(i)), sizes.push_back({nullptr, 41, 41});
  for (int i = 201; i <= 205; ++i) names.push_back("tem" + std::to_string(i)), sizes.push_back({nullptr, 11, 11});
  for (int d = 0; d <= 9; ++d) names.push_back("numb" + std::to_string(d)), sizes.push_back({nullptr, 44, 58});
  for (size_t i = 0; i < names.size(); ++i) ExpectPicture(kBin + "/gfx/" + names[i] + ".png", sizes[i].w, sizes[i].h);
}

TEST(ContentFiles, MenuFileNamesTenEntries) {
  std::ifstream in(kBin + "/modules/menu.txt");
  ASSERT_TRUE(in) << "menu.txt missing";
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 10u);
  for (const std::string& line : lines) {
    EXPECT_EQ(line[0], ' ') << "the menu's marker covers the first cell: " << line;
    EXPECT_LE(line.size(), 25u) << "a label fills at most the 200 pixels of its column: " << line;
    EXPECT_GT(line.size(), 3u);
  }
}

TEST(ContentFiles, EveryScenarioFolderHoldsItsPictures) {
  std::vector<std::string> folders = ModuleFolders();
  folders.push_back(kBin + "/userstuff");
  for (const std::string& folder : folders) {
    ExpectPicture(folder + "/baseboard.png", 800, 566);
    ExpectPicture(folder + "/info.png", 760, 192);
    for (int slot = 0; slot < kChitTypes; ++slot)
      ExpectPicture(folder + "/chit" + std::to_string(ChitOfSlot(slot)) + ".png", 25, 25);
  }
  EXPECT_FALSE(std::filesystem::exists(kBin + "/userstuff/savedata.dat")) << "the top-level userstuff has no scenario";
}

// One fixture reads each scenario once and checks it whole.
TEST(ContentFiles, EveryScenarioLoadsAndPlays) {
  for (const std::string& folder : ModuleFolders()) {
    SCOPED_TRACE(folder);
    const std::string path = folder + "/savedata.dat";
    ASSERT_EQ(std::filesystem::file_size(path), static_cast<uintmax_t>(kBattleFileSize));
    EXPECT_EQ(CheckBattleStateFile(path), "");
    auto battle = std::make_unique<Battle>();
    std::string problem;
    ASSERT_TRUE(ReadBattleStateFile(*battle, path, &problem)) << problem;
    const BoardGrids& g = battle->grids;
    int hq = 0, player = 0, computer = 0, posts = 0;
    for (int x = 0; x < 800; ++x)
      for (int y = 0; y < 600; ++y) {
        const int code = g.terrainGrid(x, y);
        const bool inRange = code == 0 || (code >= 201 && code <= 205) || (code >= 300 && code <= 398) || code >= 400;
        ASSERT_TRUE(inRange) << "terrain code " << code << " at " << x << "," << y;
        if (y >= kBattlefieldRows) {
          ASSERT_EQ(code, 0) << "the dashboard rows carry no terrain";
        }
        posts += code == 205;
        const int chit = g.chitGrid(x, y);
        if (chit == 0) continue;
        ASSERT_TRUE(ChitSlot(chit) >= 0) << "chit " << chit;
        // Drawn, picked, cycled both ways, moved and fired at.
        EXPECT_TRUE(x >= content::kAnchorMinX && x <= content::kAnchorMaxX && y >= content::kAnchorMinY &&
                    y <= content::kAnchorMaxY)
            << "unit " << chit << " anchored at " << x << "," << y;
        EXPECT_LT(g.terrainGrid(x + 13, y + 13), 300) << "unit " << chit << " at " << x << "," << y << " stands in a wall or blocker";
        EXPECT_GT(g.strengthGrid(x, y), 0);
        EXPECT_GT(g.rangeGrid(x, y), 0);
        hq += chit == 1;
        (chit <= 15 ? player : computer) += 1;
      }
    EXPECT_GE(hq, 1) << "no CombatHQ";
    EXPECT_GE(player, 4);
    EXPECT_GE(computer, 4);
    EXPECT_GE(posts, 1) << "the computer has no post";
    for (const std::u16string& name : battle->chitName) EXPECT_EQ(name.size(), static_cast<size_t>(kChitNameLength));
    EXPECT_GT(battle->command.commandRadius, 0);
    // Nobody wins by waiting: at the start the score is not already decided.
    CountTotalsAndScore(*battle);
    EXPECT_GT(battle->turns.reportTotals[kScore], -100);
    EXPECT_LT(battle->turns.reportTotals[kScore], 100);
  }
}

}  // namespace
