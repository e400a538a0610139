#pragma once
// The moments the game gives a sound.
namespace Codebase::Audio {

enum class SoundCue {
    HitStabbing,
    HitCutting,
    HitMagic,
    HitBuckshot,
    PlayerHurt,
    Kill,
    ItemPopup,
    StatReward,
    GateOpen,
    Revive,
};

}  // namespace Codebase::Audio
