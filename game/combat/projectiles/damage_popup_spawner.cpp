/*
 * Turns a damage callback into a popup: it takes an object from the pool under popupOpTag at this
 * object's position, then has its DamagePopup start a new life and show the amount.
 */
#include "game/combat/projectiles/damage_popup_spawner.h"

#include "engine/data/archive.h"
#include "engine/data/scene_event.h"
#include "engine/data/type_registry.h"
#include "engine/object/game_object.h"
#include "game/combat/projectiles/damage_popup.h"
#include "game/core/object_pooler.h"

namespace corvel {

void DamagePopupSpawner::Fields(engine::Archive& a) {
  Super::Fields(a);
  a.Field("popupOpTag", popupOpTag);
}

void DamagePopupSpawner::OnDamageTaken(int amount) {
  ObjectPooler* pooler = ObjectPooler::SharedInstance;
  if (!pooler) return;
  engine::Transform* taken = pooler->GetPooledObject(popupOpTag, transform().position());
  if (!taken) return;
  if (auto* popup = taken->gameObject()->GetComponent<DamagePopup>()) {
    // Init must come after the object is taken, since it jitters around the position the popup
    // holds at that moment.
    popup->Init();
    popup->SetAmount(amount);
  }
}

}  // namespace corvel

ENGINE_REGISTER_COMPONENT(corvel::DamagePopupSpawner)
ENGINE_REGISTER_METHOD(corvel::DamagePopupSpawner, OnDamageTaken)
