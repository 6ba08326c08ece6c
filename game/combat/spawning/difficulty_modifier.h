#pragma once

#include <string_view>

#include "engine/data/data_asset.h"
#include "engine/time/routine.h"
#include "game/localisation/localized_string.h"

namespace engine {
class Archive;
}

namespace corvel {
class BossSpawner;
class HordeSpawner;
namespace Core {
class GameController;
}

// One difficulty level's change. A level applies its own modifier and every lower level's, in
// ascending order, before the battle's first frame. The base changes nothing and only carries a
// description.
class DifficultyModifier : public engine::DataAsset {
  ENGINE_REFLECTED(DifficultyModifier, engine::DataAsset)
 public:
  LocalizedString descriptionStringID;

  void Fields(engine::Archive& a) override;
  // The description in the current language.
  std::string_view description() const { return descriptionStringID.value(); }

  // Called in this order for each level.
  virtual void ModifyHordeSpawner(HordeSpawner& hordeSpawner);
  virtual void ModifyBossSpawner(BossSpawner& bossSpawner);
  virtual void ModifyGame(Core::GameController& gameController);
};

// Additions are plain sums on multipliers that start at 1: 0.25 raises 1 to 1.25.
class SmallEnemyHPModifier : public DifficultyModifier {
  ENGINE_REFLECTED(SmallEnemyHPModifier, DifficultyModifier)
 public:
  float additionalHPPercent = 0;
  void Fields(engine::Archive& a) override;
  void ModifyHordeSpawner(HordeSpawner& hordeSpawner) override;
};

class SmallEnemySpawnModifier : public DifficultyModifier {
  ENGINE_REFLECTED(SmallEnemySpawnModifier, DifficultyModifier)
 public:
  float additionalSpawnRatePercent = 0;
  void Fields(engine::Archive& a) override;
  void ModifyHordeSpawner(HordeSpawner& hordeSpawner) override;
};

class SmallEnemySpeedModifier : public DifficultyModifier {
  ENGINE_REFLECTED(SmallEnemySpeedModifier, DifficultyModifier)
 public:
  float additionalSpeedPercent = 0;
  void Fields(engine::Archive& a) override;
  void ModifyHordeSpawner(HordeSpawner& hordeSpawner) override;
};

class EliteHPModifier : public DifficultyModifier {
  ENGINE_REFLECTED(EliteHPModifier, DifficultyModifier)
 public:
  float additionalHPPercent = 0;
  void Fields(engine::Archive& a) override;
  void ModifyHordeSpawner(HordeSpawner& hordeSpawner) override;
};

class EliteDamageModifier : public DifficultyModifier {
  ENGINE_REFLECTED(EliteDamageModifier, DifficultyModifier)
 public:
  int additionalDamage = 0;
  void Fields(engine::Archive& a) override;
  void ModifyHordeSpawner(HordeSpawner& hordeSpawner) override;
};

class EliteSpeedModifier : public DifficultyModifier {
  ENGINE_REFLECTED(EliteSpeedModifier, DifficultyModifier)
 public:
  float additionalSpeedPercent = 0;
  void Fields(engine::Archive& a) override;
  void ModifyHordeSpawner(HordeSpawner& hordeSpawner) override;
};

// Ordinary monsters placed once only timeRemainingToActivate seconds of the map's time limit are
// left hit harder.
class EnemyDamageModifierAfterTime : public DifficultyModifier {
  ENGINE_REFLECTED(EnemyDamageModifierAfterTime, DifficultyModifier)
 public:
  int additionalDamage = 0;
  float timeRemainingToActivate = 0;
  void Fields(engine::Archive& a) override;
  void ModifyHordeSpawner(HordeSpawner& hordeSpawner) override;

 private:
  engine::Routine RaiseDamage(HordeSpawner& hordeSpawner) const;
};

class BossHPModifier : public DifficultyModifier {
  ENGINE_REFLECTED(BossHPModifier, DifficultyModifier)
 public:
  float additionalHPPercent = 0;
  void Fields(engine::Archive& a) override;
  void ModifyBossSpawner(BossSpawner& bossSpawner) override;
};

class BossDamageModifier : public DifficultyModifier {
  ENGINE_REFLECTED(BossDamageModifier, DifficultyModifier)
 public:
  int additionalDamage = 0;
  void Fields(engine::Archive& a) override;
  void ModifyBossSpawner(BossSpawner& bossSpawner) override;
};

// Boss specials come faster.
class BossCDRModifier : public DifficultyModifier {
  ENGINE_REFLECTED(BossCDRModifier, DifficultyModifier)
 public:
  float cooldownReduction = 0;
  void Fields(engine::Archive& a) override;
  void ModifyBossSpawner(BossSpawner& bossSpawner) override;
};

// Fewer powerups offered at each level-up.
class ReducePowerupChoicesModifier : public DifficultyModifier {
  ENGINE_REFLECTED(ReducePowerupChoicesModifier, DifficultyModifier)
 public:
  int amountToReduce = 0;
  void Fields(engine::Archive& a) override;
  void ModifyGame(Core::GameController& gameController) override;
};

// Scales every experience gain by 1 - xpReduction.
class ReduceXPModifier : public DifficultyModifier {
  ENGINE_REFLECTED(ReduceXPModifier, DifficultyModifier)
 public:
  float xpReduction = 0;
  void Fields(engine::Archive& a) override;
  void ModifyGame(Core::GameController& gameController) override;
};

}  // namespace corvel
