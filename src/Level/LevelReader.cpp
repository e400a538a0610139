/*
 * Reads the level document section by section into one LevelData and hands it back only when the
 * problem list is empty. One LevelChecks goes to each section's reader, so that some can leave
 * there what other sections are judged by, such as gate names and enemy kinds; Finish then judges
 * the assembled level. A failed section does not stop the run, so one pass can report problems
 * from several sections.
 */
#include "Level/LevelReader.h"

#include "Level/Reading/ArmorsReader.h"
#include "Level/Reading/CameraReader.h"
#include "Level/Reading/EnemiesReader.h"
#include "Level/Reading/FirecampReader.h"
#include "Level/Reading/GatesReader.h"
#include "Level/Reading/GroundReader.h"
#include "Level/Reading/IconStylesReader.h"
#include "Level/Reading/ItemsReader.h"
#include "Level/Reading/LevelChecks.h"
#include "Level/Reading/PlayerReader.h"
#include "Level/Reading/RarityColorsReader.h"
#include "Level/Reading/RewardedReader.h"
#include "Level/Reading/SpawnersReader.h"

namespace Level {

using namespace Reading;

std::shared_ptr<LevelData> LevelReader::Read(const JsonCursor::Json& json,
                                             Engine::Storage::JsonProblems& problems,
                                             const ItemsReader::ViewBuilder& itemView) {
    const JsonCursor root(&json, "", problems);
    if (!root.Object({"player", "rarityColors", "items", "armors", "enemies", "spawners", "gates", "firecamp",
                      "camera", "iconStyles", "rewarded", "ground"})) {
        // A root that fails this test ends the read at once, unlike a failed section below.
        return nullptr;
    }
    auto data = std::make_shared<LevelData>();
    // These three exist before any section is read because the code below writes through the
    // pointers without creating them.
    data->Items = std::make_shared<Codebase::Player::Inventory::ItemsProvider>();
    data->IconStyles = std::make_shared<Codebase::Player::IconStyleConfig>();
    data->Rewarded = std::make_shared<Codebase::Player::RewardedConfig>();
    LevelChecks checks;

    // Sections that others refer to come first. A section that could not be read keeps its
    // defaults: the level is not returned then anyway.
    if (auto ground = GroundReader::Read(root["ground"], checks)) {
        data->Ground = std::move(*ground);
    }
    if (auto colors = RarityColorsReader::Read(root["rarityColors"], checks)) {
        data->Items->RarityColors = std::move(*colors);
    }
    // The colours go in as an argument, so rarityColors has to be read before items; if that
    // section failed, the default colours are passed.
    if (auto items =
            ItemsReader::Read(root["items"], checks, itemView, data->Items->RarityColors, data->ItemLooks)) {
        data->Items->Items = std::move(*items);
    }
    if (auto armors = ArmorsReader::Read(root["armors"], checks)) {
        data->Armors = std::move(*armors);
    }
    if (auto enemies = EnemiesReader::Read(root["enemies"], checks)) {
        data->Enemies = std::move(*enemies);
    }
    if (auto gates = GatesReader::Read(root["gates"], checks)) {
        data->Gates = std::move(*gates);
    }
    if (auto player = PlayerReader::Read(root["player"], checks)) {
        data->Player = std::move(*player);
    }
    if (auto spawners = SpawnersReader::Read(root["spawners"], checks)) {
        data->Spawners = std::move(*spawners);
    }
    if (auto firecamp = FirecampReader::Read(root["firecamp"], checks)) {
        data->Firecamp = *firecamp;
    }
    if (auto camera = CameraReader::Read(root["camera"], checks)) {
        data->Camera = *camera;
    }
    if (auto icons = IconStylesReader::Read(root["iconStyles"], checks)) {
        // Each icon list is taken on its own: one that is absent from the result keeps its default
        // and does not disturb the others.
        auto& styles = *data->IconStyles;
        styles.Styles = icons->Stats.value_or(styles.Styles);
        styles.ResistStyles = icons->Resists.value_or(styles.ResistStyles);
        styles.WeaponTypeStyles = icons->WeaponTypes.value_or(styles.WeaponTypeStyles);
        styles.WeaponTypeMinimizedStyles = icons->WeaponTypesSmall.value_or(styles.WeaponTypeMinimizedStyles);
        styles.ItemRarityStyles = icons->Rarities.value_or(styles.ItemRarityStyles);
    }
    if (auto rewarded = RewardedReader::Read(root["rewarded"], checks)) {
        *data->Rewarded = std::move(*rewarded);
    }

    // Has to come last: it takes the filled level, and what it reports still counts in the test
    // below.
    checks.Finish(*data, problems);
    return problems.Empty() ? data : nullptr;
}

}  // namespace Level
