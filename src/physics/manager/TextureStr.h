#pragma once
// TextureStr: the names of the shell's atlases and of its bitmap font. The
// table also names resources of electricity, magnetism and optics apparatus;
// only the names the program reads are kept here.

namespace physics {

struct TextureStr {
  // Pictures of the shell, popups, tool bars and controls.
  static constexpr const char* TEXTURE_ATLAS1 = "textureAtlas1";
  // Language-dependent pictures (a Chinese and an English page).
  static constexpr const char* COMMON_ATLAS = "commonAtlas";
  // The bitmap font registered at start-up.
  static constexpr const char* SYSTEM_FONT = "SYSTEM_FONT";
  // The wire atlas, and the class-type id by which the bench recognises a wire.
  static constexpr const char* ELEC_WIRE = "ELEC_WIRE";
  static constexpr const char* ELEC_WIRE_LINESTYLE = "ELEC_WIRE_LINESTYLE";
  static constexpr const char* NOTE_FONT = "NOTE_FONT";
  static constexpr const char* BASE_ELECTRICITY = "BASE_ELECTRICITY";
};

}  // namespace physics
