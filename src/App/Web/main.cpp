// The page's entry: the same launcher as the desktop's, stepped one frame per browser frame
// callback. The page hands its options over as arguments (index.html reads them from the
// address's query); the browser storage has been loaded before main runs.
#include <emscripten.h>

#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "App/Launcher.h"
#include "App/Options.h"
#include "Codebase/Core/SaveSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/UI/Inventory/InventoryItemView.h"
#include "Codebase/UI/Inventory/InventoryScreen.h"
#include "Codebase/UI/Inventory/InventoryView.h"
#include "Codebase/UI/Inventory/ItemSlotView.h"
#include "Codebase/UI/Inventory/StatView.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Storage/JsonWriter.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/RectTransform.h"

// Tells the page the run is over (it shows a way to start again), with the exit code.
EM_JS(void, TendrilGameEnded, (int code), {
    if (Module['onGameEnded']) {
        Module['onGameEnded'](code);
    }
});

// A hidden page may be frozen or closed without another frame, so it saves as it goes: what a
// lost focus and a quit save on the desktop, then everything into IndexedDB (best effort: the
// browser may end the page before that transaction completes; a reload then finds the last one
// that did). Module.keepProgress(done) is the same save for the page's console and its test;
// `done(ok)` follows the copy.
EM_JS(void, TendrilKeepProgressWhenHidden, (), {
    Module['keepProgress'] = function(done) {
        Module['_TendrilKeepProgress']();
        if (Module['tendrilStorage']) {
            Module['tendrilStorage'].whenDurable(done || function(){});
        } else if (done) {
            done(false);
        }
    };
    document.addEventListener(
        'visibilitychange', function() {
            if (document.visibilityState == 'hidden') {
                Module['keepProgress']();
            }
        });
    window.addEventListener(
        'pagehide', function() { Module['keepProgress'](); });
});

namespace {

// The page's one run; it lives as long as the page.
std::unique_ptr<App::Launcher> run;
bool running = false;

void Ended(int code) {
    running = false;
    emscripten_cancel_main_loop();
    TendrilGameEnded(code);
}

void Frame() {
    try {
        if (run->Frame()) {
            return;
        }
        Ended(run->Finish());
    } catch (const std::exception& e) {
        std::cerr << "tendril: " << e.what() << '\n';
        Ended(1);
    }
}

// The player's saved texts of one key as the game would save them now; null before the unit.
void SavedText(Engine::Storage::JsonWriter& out, std::string_view key) {
    const auto* model = Codebase::Core::World::Find<Codebase::Player::PlayerModel>();
    if (model == nullptr || !model->Unit) {
        out.Null();
        return;
    }
    for (const auto& entry : Codebase::Core::SaveSystem::SaveTexts(*model)) {
        if (entry.Key == key) {
            out.String(entry.Text);
            return;
        }
    }
    out.Null();
}

// The item a card or an equipment slot shows, if any.
const Codebase::Player::Inventory::ItemModel* CardItem(const Engine::Scene::GameObject& object) {
    if (const auto* card = object.GetComponent<Codebase::UI::Inventory::InventoryItemView>()) {
        return card->Model().get();
    }
    if (const auto* slot = object.GetComponent<Codebase::UI::Inventory::ItemSlotView>();
        slot && slot->Model()) {
        return slot->Model()->ItemModel.get();
    }
    return nullptr;
}

// Whether a press at `point` reaches `object`: the topmost element there is it or lies under it.
bool Reaches(const Engine::Scene::Scene& scene, const Engine::Scene::GameObject& object,
             Engine::Scene::Vector2 point) {
    const Engine::Scene::GameObject* hit = Engine::UI::EventSystem::Raycast(scene, point).object;
    return hit != nullptr && hit->GetTransform().IsChildOf(object.GetTransform());
}

// Every active button, with its rectangle in screen pixels from the top-left and whether a press
// on its middle reaches it (or something else lies on top).
void Buttons(Engine::Storage::JsonWriter& out, const Engine::Scene::Scene& scene) {
    out.BeginArray();
    for (const auto& object : scene.Objects()) {
        const auto* button = object->GetComponent<Engine::UI::Button>();
        const auto* rect = object->GetComponent<Engine::UI::RectTransform>();
        if (object->IsDestroyed() || !object->ActiveInHierarchy() || button == nullptr || rect == nullptr ||
            !button->interactable) {
            continue;
        }
        Engine::Scene::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const float left = std::min(corners[0].x, corners[2].x);
        const float right = std::max(corners[0].x, corners[2].x);
        const float top =
            static_cast<float>(Engine::Render::Screen::height) - std::max(corners[0].y, corners[2].y);
        const float bottom =
            static_cast<float>(Engine::Render::Screen::height) - std::min(corners[0].y, corners[2].y);
        out.BeginObject().Key("name").String(object->Name());
        if (const auto* item = CardItem(*object)) {
            out.Key("item").String(item->Key());
        }
        if (object->GetComponent<Codebase::UI::Inventory::StatView>() != nullptr) {
            out.Key("stat").Bool(true);
        }
        const Engine::Scene::Vector2 middle{(corners[0].x + corners[2].x) / 2,
                                            (corners[0].y + corners[2].y) / 2};
        out.Key("reachable").Bool(Reaches(scene, *object, middle));
        out.Key("rect")
            .BeginArray()
            .Float(left)
            .Float(top)
            .Float(right - left)
            .Float(bottom - top)
            .EndArray();
        out.EndObject();
    }
    out.EndArray();
}

}  // namespace

extern "C" {

// The page's own save as it is hidden or closed (TendrilKeepProgressWhenHidden).
EMSCRIPTEN_KEEPALIVE void TendrilKeepProgress() {
    if (running) {
        run->KeepProgress("hiding the page");
    }
}

// What the browser test reads back (index.html's tendril.probe()): the frames so far, the
// player's position, items and equipment as the game would save them, the inventory screen's state and the
// buttons that take presses, in screen pixels.
EMSCRIPTEN_KEEPALIVE const char* TendrilProbe() {
    static Engine::Storage::JsonWriter out;
    out.Clear();
    out.BeginObject().Key("frames").Int(Engine::Scene::Time::frameCount);
    out.Key("screen")
        .BeginArray()
        .Int(Engine::Render::Screen::width)
        .Int(Engine::Render::Screen::height)
        .EndArray();
    Engine::Scene::Scene* scene = running ? run->GetScene() : nullptr;
    if (scene != nullptr) {
        out.Key("position");
        SavedText(out, Codebase::Core::SaveSystem::PositionKey);
        out.Key("items");
        SavedText(out, Codebase::Core::SaveSystem::ItemsKey);
        out.Key("slots");
        SavedText(out, Codebase::Core::SaveSystem::SlotsKey);
        const auto* inventory = scene->FindObjectOfType<Codebase::UI::Inventory::InventoryScreen>();
        out.Key("inventoryOpen").Bool(inventory != nullptr && inventory->IsOpen());
        const auto* view = scene->FindObjectOfType<Codebase::UI::Inventory::InventoryView>();
        out.Key("selected");
        if (view != nullptr && view->SelectedItem()) {
            out.String(view->SelectedItem()->Key());
        } else {
            out.Null();
        }
        out.Key("buttons");
        Buttons(out, *scene);
    }
    out.EndObject();
    return out.Text().c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    App::Options options;
    try {
        options = App::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::cerr << "tendril: " << e.what() << '\n';
        return 2;
    }
    try {
        run = std::make_unique<App::Launcher>(options);
        if (const int failed = run->Start()) {
            return failed;
        }
    } catch (const std::exception& e) {
        std::cerr << "tendril: " << e.what() << '\n';
        return 1;
    }
    running = true;
    TendrilKeepProgressWhenHidden();
    // Frames at the display's refresh (requestAnimationFrame); main returns and the page runs on.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
