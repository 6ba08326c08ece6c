/*
 * Pairs each achievement's stored number with the text name content uses for it. The names array
 * is in value order, so the enum runs from 0 without gaps, and AchieveManager takes the array's
 * length as the number of values to reserve room for.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
template <class E>
struct EnumNames;
}

namespace corvel {

// The fixed set of achievements; the value is what the save file stores.
enum class AchieveType : int32_t {
  // Saves hold these numbers, so renumbering or reusing one would turn a player's finished
  // achievement into another.
  ACH_SURVIVE20 = 0,
  ACH_PACIFIST = 1,
  ACH_RECKLESS = 2,
  ACH_NIMBLE = 3,
  ACH_ON_THE_EDGE = 4,
  ACH_CATCH_THEM_ALL = 5,
  ACH_DARKNESS1 = 6,
  ACH_DARKNESS5 = 7,
  ACH_DARKNESS10 = 8,
  ACH_DARKNESS15 = 9,
  ACH_REVOLVER = 10,
  ACH_SHOTGUN = 11,
  ACH_CROSSBOW = 12,
  ACH_FLAME_CANNON = 13,
  ACH_SMGS = 14,
  ACH_BATGUN = 15,
  ACH_GRENADE_LAUNCHER = 16,
  ACH_VELKA = 17,
  ACH_KESTRA = 18,
  ACH_ORIEL = 19,
  ACH_JUNIPER = 20,
  ACH_ROOK = 21,
  ACH_BRENNA = 22,
  ACH_MIREL = 23,
};

}  // namespace corvel

// Content names achievements by these.
template <>
struct engine::EnumNames<corvel::AchieveType> {
  // The place in the array is the value: "ACH_REVOLVER" sits at index 10. A new enumerator needs
  // its name at the matching place.
  static constexpr std::string_view names[] = {
      "ACH_SURVIVE20",        "ACH_PACIFIST",       "ACH_RECKLESS",  "ACH_NIMBLE",
      "ACH_ON_THE_EDGE",      "ACH_CATCH_THEM_ALL", "ACH_DARKNESS1", "ACH_DARKNESS5",
      "ACH_DARKNESS10",       "ACH_DARKNESS15",     "ACH_REVOLVER",  "ACH_SHOTGUN",
      "ACH_CROSSBOW",         "ACH_FLAME_CANNON",   "ACH_SMGS",      "ACH_BATGUN",
      "ACH_GRENADE_LAUNCHER", "ACH_VELKA",          "ACH_KESTRA",    "ACH_ORIEL",
      "ACH_JUNIPER",          "ACH_ROOK",           "ACH_BRENNA",    "ACH_MIREL",
  };
};
