// The built wargame folders: every picture with its size, every scenario
// loadable by the game's own reader, units where every routine reaches them,
// terrain codes in their ranges.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "battle.h"
#include "description.h"
#include "terrain.h"
#include "savedbattles/battle_file.h"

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

// Where a picture answers clicks, it must cover the click zone: every pixel
// of the zone is drawn (opaque), and on the dials each zone shows its own
// colour (red to subtract, green to add) rather than the face behind it.
TEST(ContentFiles, EditorPicturesCoverTheirClickZones) {
  struct Zone {
    const char* picture;
    int x0, y0, x1, y1;  // inclusive, in picture pixels
    const char* what;
  };
  std::vector<Zone> zones;
  // Palette strip at (330, 570): tool i answers 306 + 26i < x < 330 + 26i, 571 < y < 596.
  for (int i = 1; i <= 9; ++i) zones.push_back({"tem", 307 + 26 * i - 330, 2, 329 + 26 * i - 330, 25, "a terrain tool"});
  // Page buttons at (233, 570): 235 + 30p < x < 260 + 30p, 571 < y < 596.
  for (int p = 0; p < 3; ++p) zones.push_back({"buttons", 3 + 30 * p, 2, 26 + 30 * p, 25, "a page button"});
  // Battle buttons and the editor's exit, all at y 570: 570 < y < 595.
  zones.push_back({"saved", 1, 1, 39, 24, "Save"});
  zones.push_back({"loaded", 1, 1, 39, 24, "Load"});
  zones.push_back({"endturn", 1, 1, 59, 24, "End Turn"});
  zones.push_back({"arrow", 1, 1, 24, 24, "Back"});
  zones.push_back({"exitoff", 1, 1, 59, 24, "the editor's exit"});
  // OK at (500, 500) and Cancel at (370, 500): 97 x 50 zones less the border.
  zones.push_back({"okgo", 1, 1, 96, 49, "OK"});
  zones.push_back({"okno", 1, 1, 96, 49, "Cancel"});
  // The attack box: cross over the attacker, tick over the target.
  zones.push_back({"cross", 1, 1, 24, 24, "the cross"});
  zones.push_back({"tick", 1, 1, 24, 24, "the tick"});
  for (const Zone& z : zones) {
    const Picture p = ReadPicture(kBin + "/gfx/" + z.picture + ".png");
    ASSERT_TRUE(p.ok) << z.picture;
    ASSERT_LT(z.x1, p.width) << z.what;
    ASSERT_LT(z.y1, p.height) << z.what;
    for (int y = z.y0; y <= z.y1; ++y)
      for (int x = z.x0; x <= z.x1; ++x) {
        if (z.picture == std::string("tick") || z.picture == std::string("cross")) continue;  // round marks
        const uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
        ASSERT_EQ(px[3], 255) << z.what << " (" << z.picture << ".png) leaves " << x << "," << y << " of its zone bare";
        ASSERT_FALSE(!p.alpha && px[0] == 0 && px[1] == 0 && px[2] == 0) << z.picture << " " << x << "," << y;
      }
  }
  // The dial face: each digit column has a subtract zone X + 7 + 49j < x < X + 55 + 49j,
  // Y + 7 < y < Y + 41 and an add zone Y + 104 < y < Y + 134.
  const Picture face = ReadPicture(kBin + "/gfx/numbox.png");
  ASSERT_TRUE(face.ok);
  auto at = [&](int x, int y) { return &face.rgba[(static_cast<size_t>(y) * face.width + x) * 4]; };
  const uint8_t* bare = at(5, 70);  // the face itself, outside every zone
  for (int j = 0; j < 3; ++j)
    for (int y = 8; y <= 133; ++y) {
      if (y > 40 && y < 105) continue;
      for (int x = 8 + 49 * j; x <= 54 + 49 * j; ++x) {
        const uint8_t* px = at(x, y);
        const int d = std::abs(px[0] - bare[0]) + std::abs(px[1] - bare[1]) + std::abs(px[2] - bare[2]);
        ASSERT_GT(d, 24) << (y <= 40 ? "subtract" : "add") << " zone of column " << j << " bare at " << x << "," << y;
      }
    }
  // Subtract plates red, add plates green, judged in the middle of each plate's left margin.
  for (int j = 0; j < 3; ++j) {
    const uint8_t* minus = at(8 + 49 * j + 4, 30);
    const uint8_t* plus = at(8 + 49 * j + 4, 125);
    EXPECT_TRUE(minus[0] > minus[1] && minus[0] > minus[2]) << "column " << j;
    EXPECT_TRUE(plus[1] > plus[0] && plus[1] > plus[2]) << "column " << j;
  }
  // The digits stand between the zones, inside the face.
  const Picture digit = ReadPicture(kBin + "/gfx/numb0.png");
  ASSERT_TRUE(digit.ok);
  EXPECT_LT(44 + digit.height - 1, 105) << "a digit reaches into the add zone";
  EXPECT_LE(10 + 98 + digit.width, face.width) << "the ones digit runs off the face";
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

// Every battle is its own: its own title and briefing (no line of one
// briefing reused in another) and its own battlefield. Fields are compared
// by what stands where (rivers, hedges, woods and houses, in blocks of
// 16 x 16 pixels), so a copy with a new ground texture still counts as the
// same field.
TEST(ContentFiles, EveryScenarioIsItsOwn) {
  struct Entry {
    std::string name;
    content::Scenario scenario;
    std::vector<uint8_t> blocks;  // per block: 0 open, 1 wall or barrier, 2 sight blocker
  };
  constexpr int kBlock = 16, kBlocksX = 800 / kBlock, kBlocksY = kBattlefieldRows / kBlock;
  std::vector<Entry> all;
  for (const char* set : {"module", "moduleb", "modulec"})
    for (int i = 1; i <= 9; ++i) {
      const std::string name = set + std::to_string(i);
      std::string error;
      auto s = content::LoadScenarioFile(std::string(TEST_SOURCE_DIR) + "/../content/scenarios/" + name + ".txt", error);
      ASSERT_TRUE(s) << error;
      // The terrain grid is the sixth of the file's nine grids.
      std::ifstream in(kBin + "/modules/" + name + "/userstuff/savedata.dat", std::ios::binary);
      std::vector<int32_t> terrain(800 * 600);
      in.seekg(5LL * 800 * 600 * 4);
      in.read(reinterpret_cast<char*>(terrain.data()), static_cast<std::streamsize>(terrain.size() * 4));
      ASSERT_TRUE(in) << name;
      std::vector<uint8_t> blocks(kBlocksX * kBlocksY);
      for (int bx = 0; bx < kBlocksX; ++bx)
        for (int by = 0; by < kBlocksY; ++by) {
          int walls = 0, blockers = 0;
          for (int x = bx * kBlock; x < (bx + 1) * kBlock; ++x)
            for (int y = by * kBlock; y < (by + 1) * kBlock; ++y) {
              const int32_t code = terrain[static_cast<size_t>(x) * 600 + y];
              walls += code >= 300 && code <= 398;
              blockers += code >= 400;
            }
          blocks[bx * kBlocksY + by] = blockers >= 32 ? 2 : walls >= 16 ? 1 : 0;
        }
      all.push_back({name, std::move(*s), std::move(blocks)});
    }
  int fewest = 1 << 30;
  for (size_t a = 0; a < all.size(); ++a) {
    EXPECT_FALSE(all[a].scenario.brief.empty()) << all[a].name << " has no briefing";
    for (size_t b = a + 1; b < all.size(); ++b) {
      EXPECT_NE(all[a].scenario.title, all[b].scenario.title) << all[a].name << " and " << all[b].name;
      for (const std::string& line : all[a].scenario.brief)
        for (const std::string& other : all[b].scenario.brief)
          EXPECT_NE(line, other) << all[a].name << " and " << all[b].name << " share a briefing line";
      int differing = 0;
      for (size_t k = 0; k < all[a].blocks.size(); ++k) differing += all[a].blocks[k] != all[b].blocks[k];
      fewest = std::min(fewest, differing);
      EXPECT_GE(differing, 40) << all[a].name << " and " << all[b].name << " share a battlefield (" << differing
                               << " of " << all[a].blocks.size() << " blocks differ)";
    }
  }
  std::printf("the two most alike battlefields differ in %d blocks\n", fewest);
}

}  // namespace
