#pragma once
// The look of dangerous pieces, generated in code: warning colours and marks on the ground that
// read as "keep out" at a glance, whatever the course around them.
//   meshes/spike_field   a dark red 1 x 1 plate (its top at y = 0.1) with a 3 x 3 grid of spikes, red at the
//                        foot and steel-white at the tip, standing up to y = 0.75
//   meshes/warning_ring  a flat ring lying at y = 0 (outer radius 0.5, inner 0.42) of alternating
//                        yellow and black segments, for the sweep of a rotating piece
//   sprites/warning_stripes  diagonal yellow and black stripes with a black rim (a pad under spikes)
//   materials/hazard (bright warning red), materials/spike (white: the spike colours are baked),
//   materials/warning_pad (the stripes), materials/warning_ring (white), materials/helper (the
//   friendly green of gates and pushers, kept apart from the red of danger).
namespace engine {

class AssetDatabase;

void RegisterHazardArt(AssetDatabase& db);

}  // namespace engine
