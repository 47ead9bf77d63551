/*
 * Applies paint and glass presets by table index and moves the garage camera a little each frame.
 * Choosing a preset colours the material and stores the index, which onBegin reads back when a
 * scene starts. The camera actions only place the goal and raise flags; onFrame does the moving
 * for as long as those flags are set.
 */
#include "garage/velmar_color.h"

#include "flow/vocabulary.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace dv::garage {

namespace {
template <class Table>
bool inTable(const Table& table, int preset) {
  // Guards the restore against a stored index outside the table: with 14 presets, 0 to 13 pass,
  // while -1 or 14 leaves the material's colour as it is.
  return preset >= 0 && preset < static_cast<int>(table.size());
}
}  // namespace

void VelmarColor::onBegin() {
  restorePaint();
  restoreGlass();
}

void VelmarColor::restorePaint() {
  int preset = settings().getInt(flow::keys::ArabaRenk.name);
  if (inTable(kPaintPresets, preset)) Materials::setColor(araba, kPaintPresets[preset].restored);
}

void VelmarColor::restoreGlass() {
  int preset = settings().getInt(flow::keys::ArabaCam.name);
  if (inTable(kGlassPresets, preset)) Materials::setColor(Cam, kGlassPresets[preset].color);
}

void VelmarColor::onFrame() {
  if (hareket) glideCamera();
  if (targetHareket) glideLookAtPoint();
}

void VelmarColor::glideCamera() {
  // The step shrinks with the distance left: from 1 m away the camera is at 0.98 m after one frame
  // and about 0.96 m after two. Nothing here clears the flag on arrival, so a goal moved later is
  // followed at once.
  if (git) camera.setPosition(lerp(camera.position(), git.position(), kGlideFactor));
  // Aiming follows the move so that the direction is worked out from this frame's camera position.
  if (burayaBak) camera.lookAt(burayaBak.position());
}

void VelmarColor::glideLookAtPoint() {
  if (burayaBakDef)
    burayaBak.setPosition(lerp(burayaBak.position(), burayaBakDef.position(), kGlideFactor));
}

void VelmarColor::paint(int preset) {
  click.play();
  Materials::setColor(araba, kPaintPresets[preset].color);
  settings().setInt(flow::keys::ArabaRenk.name, preset);
}

void VelmarColor::tint(int preset) {
  click.play();
  Materials::setColor(Cam, kGlassPresets[preset].color);
  settings().setInt(flow::keys::ArabaCam.name, preset);
}

void VelmarColor::GarageHareket() {
  git.setLocalPosition(kGarageView);
  hareket = true;
}

void VelmarColor::BackDon() {
  git.setLocalPosition(kBackView);
  hareket = true;
  targetHareket = true;
  spoilerAnim.play();
}

void VelmarColor::AnimWindow() { windowAnim.play(); }
void VelmarColor::AnimColors() { colorAnim.play(); }
void VelmarColor::AnimSpoilers() { spoilerAnim.play(); }
void VelmarColor::AnimWheels() { wheelAnim.play(); }

DV_SCRIPT(VelmarColor);

}  // namespace dv::garage
