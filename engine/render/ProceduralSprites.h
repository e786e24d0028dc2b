#pragma once

#include <cstdint>

#include "engine/render/ImageData.h"

// Sprites drawn in code at start-up, anti-aliased, with straight alpha. White ones are meant to be
// tinted by the colour they are drawn with; the coin carries its own colours.
namespace engine::ProceduralSprites {

// A white disc whose alpha falls off from `hardness` (0..1 of the radius) to the edge.
ImageData SoftCircle(int size = 64, float hardness = 0.0f);

// A gold coin: rim, embossed ring, a star in the middle and a shine.
ImageData Coin(int size = 128);

// An irregular white paint splat with droplets around it; the same seed gives the same splat.
ImageData SplashBlob(int size = 256, std::uint32_t seed = 1);

// A white rectangle with rounded corners (for buttons and panels); `border` > 0 draws only an
// outline of that width. Radii and widths are in pixels.
ImageData RoundedRect(int width, int height, float radius, float border = 0.0f);

// A white hand with the index finger pointing up, outlined in dark grey (the tutorial pointer).
ImageData Hand(int size = 128);

// A thick white arrow pointing right.
ImageData Arrow(int size = 128);

// A white phone with vibration waves on both sides (the haptics switch).
ImageData Vibration(int size = 128);

// A white loudspeaker with two sound waves (the sound switch) and two beamed eighth notes (the music
// switch).
ImageData Speaker(int size = 128);
ImageData MusicNote(int size = 128);

// A white gear with eight teeth and a hole (the settings button).
ImageData Gear(int size = 128);

// A white button: a rounded rectangle with a darker (grey) lower rim that reads as depth when tinted.
ImageData Button(int width, int height, float radius);

// Upgrade icons, white: a ball with a plus (more moves), a lightning bolt (faster inflation), a
// stack of coins with a plus (income).
ImageData UpgradeMoves(int size = 128);
ImageData UpgradeSpeed(int size = 128);
ImageData UpgradeIncome(int size = 128);

// A green banknote behind a gold coin (the money counter's icon).
ImageData Money(int size = 128);

}  // namespace engine::ProceduralSprites
