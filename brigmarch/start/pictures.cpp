// The program's own pictures, all from gfx. A picture that cannot be read
// leaves handle 0, which draws nothing (the platform names the file on
// stderr), so a missing picture never stops the game.
#include <string>
#include <string_view>

#include "battle.h"
#include "platform.h"
#include "wargame.h"

namespace {

int LoadGfx(std::string_view name) {
  return LoadImageFile(std::string(".\\gfx\\") + std::string(name), -1);
}

}  // namespace

// The flag is set before any picture is read, so each of these loaders reads its files once per
// run, however often it is called; a picture that failed keeps handle 0 and is never read again.
void LoadStartPictures(Battle& battle) {
  ProgramPictures& p = battle.pictures;
  if (p.startPicturesLoaded) return;
  p.startPicturesLoaded = true;
  p.title1Image = LoadGfx("title1.png");
  p.title2Image = LoadGfx("title2.png");
  p.vpImage = LoadGfx("vp.png");
  p.eyeyImage = LoadGfx("eyey.png");
  p.eyey2Image = LoadGfx("eyey2.png");
  p.dotImage[kDotMoved] = LoadGfx("indy.png");
  p.dotImage[kDotFired] = LoadGfx("indy2.png");
  p.dotImage[kDotMovedFired] = LoadGfx("indy3.png");
  p.dotImage[kDotReady] = LoadGfx("indy0.png");
}

void LoadMenuMarkerPicture(Battle& battle) {
  ProgramPictures& p = battle.pictures;
  if (p.spLoaded) return;
  p.spLoaded = true;
  p.spImage = LoadGfx("sp.png");
}

// The main program calls this on every pass after a module loads; only the first pass reads the
// files.
void LoadBattlePictures(Battle& battle) {
  ProgramPictures& p = battle.pictures;
  if (p.battlePicturesLoaded) return;
  p.battlePicturesLoaded = true;

  p.xbonesImage = LoadGfx("xbones.png");
  p.attackImage = LoadGfx("attack.png");
  p.swordsImage = LoadGfx("swords.png");
  // Codes 201..205 go to slots 0..4: tem203.png, for example, becomes temMarkerImage[2].
  for (int code = 201; code <= 205; ++code) {
    p.temMarkerImage[code - 201] = LoadGfx("tem" + std::to_string(code) + ".png");
  }
  // Only tem[1]..tem[11] are filled here, from tem1.png..tem11.png; tem[0] is not set by this
  // loader.
  for (int k = 1; k <= 11; ++k) {
    p.paletteImage.tem[k] = LoadGfx("tem" + std::to_string(k) + ".png");
  }
  p.paletteImage.tem82 = LoadGfx("tem82.png");
  p.paletteImage.temAll = LoadGfx("tem.png");
  p.aiImage = LoadGfx("ai.png");

  static constexpr std::string_view kFaces[6] = {"one", "two", "three", "four", "five", "six"};
  // Green faces go to kGreenDieFace + 0..5 in face order, so face 3 reads "three.png" into
  // kGreenDieFace + 2; the red faces below add the prefix "red", as in "redthree.png".
  for (int face = 0; face < 6; ++face) {
    p.dieImage[kGreenDieFace + face] = LoadGfx(std::string(kFaces[face]) + ".png");
  }
  for (int face = 0; face < 6; ++face) {
    p.dieImage[kRedDieFace + face] = LoadGfx("red" + std::string(kFaces[face]) + ".png");
  }
  p.dieImage[kGreenBlank] = LoadGfx("blank.png");
  p.dieImage[kRedBlank] = LoadGfx("redblank.png");

  p.popupImages.tick = LoadGfx("tick.png");
  p.popupImages.cross = LoadGfx("cross.png");
  p.popupImages.back = LoadGfx("back.png");
  p.buttonImages.saved = LoadGfx("saved.png");
  p.buttonImages.loaded = LoadGfx("loaded.png");
  p.buttonImages.saved2 = LoadGfx("saved2.png");
  p.buttonImages.loaded2 = LoadGfx("loaded2.png");
  p.lidImage[0] = LoadGfx("lid.png");
  p.lidImage[1] = LoadGfx("lid2.png");
  p.buttonImages.arrow = LoadGfx("arrow.png");
  p.buttonImages.endturn = LoadGfx("endturn.png");
  p.buttonImages.endturn2 = LoadGfx("endturn2.png");
  p.editorImages.buttons = LoadGfx("buttons.png");
  p.popupImages.backn = LoadGfx("backn.png");
  p.editorImages.numbox = LoadGfx("numbox.png");
  // Each digit's picture sits at its own index: numb7.png becomes numb[7].
  for (int digit = 0; digit <= 9; ++digit) {
    p.editorImages.numb[digit] = LoadGfx("numb" + std::to_string(digit) + ".png");
  }
  p.editorImages.okgo = LoadGfx("okgo.png");
  p.editorImages.okno = LoadGfx("okno.png");
  p.editorImages.exitoff = LoadGfx("exitoff.png");
}
