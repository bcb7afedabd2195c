#pragma once
// SoundStr: the shell's sound effects. Each value is the name the effect is
// stored under in the resource manager and the file sounds/<name>.mp3 of
// the application folder.

#include <array>

namespace physics {

class IRManager;

struct SoundStr {
  static constexpr const char* BUMMING = "bumming";
  static constexpr const char* BURN_OUT = "burnOut";
  static constexpr const char* LAMP_BURN_OUT = "lampBurnOut";
  static constexpr const char* TACK_PHOTO = "takePhoto";
  static constexpr const char* AN_ZHUAN_DIAN_CHI = "an_zhuan_dian_chi";
  static constexpr const char* DAO_XIAN_LIAN_JIE = "dao_xian_lian_jie";
  static constexpr const char* DELETE_SOUND = "delete_sound";
  static constexpr const char* KAI_GUAI_DA_KAI = "kai_guai_da_kai";
  static constexpr const char* KAI_GUAN_HE_XIA = "kai_guan_he_xia";
  static constexpr const char* TUO_CHU_DONG_XI = "tuo_chu_dong_xi";
  static constexpr const char* XIU_FU = "xiu_fu";

  // Every effect, in the order start-up stores them.
  static constexpr std::array<const char*, 11> kAll = {
      BUMMING,           BURN_OUT,          LAMP_BURN_OUT, TACK_PHOTO,
      AN_ZHUAN_DIAN_CHI, DAO_XIAN_LIAN_JIE, DELETE_SOUND,  KAI_GUAI_DA_KAI,
      KAI_GUAN_HE_XIA,   TUO_CHU_DONG_XI,   XIU_FU};

  // Loads every effect from the application folder and stores it in
  // `manager` under its name (a missing file is logged and stored empty,
  // so it plays nothing).
  static void storeAll(IRManager& manager);
};

}  // namespace physics
