/*
 * Keeps a gate's scene object in step with its record in the player model, using the object's name
 * as the key. Start makes sure a record exists, Update polls it through ApplyRecord, and Open
 * hides the object and marks the record unlocked.
 */
#include "Codebase/Gates/Gate.h"

#include "Codebase/Analytics/Events/GateOpenEvent.h"
#include "Codebase/Core/World.h"
#include "Codebase/Gates/GateEvents.h"
#include "Codebase/Integrations/Analytics/SdkAnalyticsWrapper.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Scene/GameObject.h"

namespace Codebase::Gates {
namespace {

// A linear search where the first match wins, so gates with the same name share one record. The
// pointer aims into model.Gates and holds only until that container grows.
GateData* FindRecord(Player::PlayerModel& model, const std::string& key) {
    for (auto& g : model.Gates) {
        if (g.Key == key) {
            return &g;
        }
    }
    return nullptr;
}

}  // namespace

bool Gate::IsOpened() const {
    return !GetGameObject().ActiveSelf();
}

void Gate::Start() {
    auto& model = Core::World::Require<Player::PlayerModel>();
    if (model.GatesLoaded) {
        // A gate added to the level after the save was written gets a fresh locked record.
        if (FindRecord(model, GetGameObject().Name()) == nullptr) {
            model.Gates.push_back(GateData{GetGameObject().Name(), false});
        }
        return;
    }
    model.Gates.push_back(GateData{GetGameObject().Name(), false});
}

void Gate::Update() {
    ApplyRecord();
}

void Gate::ApplyRecord() {
    auto& model = Core::World::Require<Player::PlayerModel>();
    const GateData* record = FindRecord(model, GetGameObject().Name());
    if (record != nullptr && record->Unlocked && !IsOpened()) {
        Open();
    }
}

void Gate::Open() {
    GetGameObject().SetActive(false);
    auto& model = Core::World::Require<Player::PlayerModel>();
    GateData* record = FindRecord(model, GetGameObject().Name());
    // The object is already inactive here, so a gate without a record still opens, but unreported.
    if (record == nullptr) {
        return;
    }
    // ApplyRecord arrives with Unlocked already true, so restoring a save does not count as
    // another opening in the analytics.
    if (!record->Unlocked) {
        Core::World::Require<Integrations::Analytics::SdkAnalyticsWrapper>().Send(
            Analytics::Events::GateOpenEvent(record->Key));
        Core::Events::Raise<GateOpened>(*this);
    }
    record->Unlocked = true;
}

}  // namespace Codebase::Gates
