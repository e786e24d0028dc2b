#pragma once
// The look of dangerous pieces, generated in code: warning colours and marks on the ground that
// read as "keep out" at a glance, whatever the course around them.
//   meshes/spike_field   a dark red 1 x 1 plate (its top at y = 0.1) with a 3 x 3 grid of spikes, red at the
//                        foot and steel-white at the tip, standing up to y = 0.75
//   meshes/warning_ring  a flat ring lying at y = 0 (outer radius 0.5, inner 0.42) of alternating
//                        yellow and black segments, a "caution" circle on the ground
//   meshes/sweep_disc    a flat disc lying at y = 0 (radius 0.5) of red wedges in two shades inside a
//                        yellow and black edge: the ground a spinning bar sweeps
//   meshes/sweep_band    the same as an annulus from radius 0.22 to 0.5, edged on both sides: the path
//                        of a ball circling a post
//   meshes/spike_ball    a red ball (radius 0.42) with twelve red-to-white spikes out to 0.8, centred
//   meshes/warning_beam  a 1 x 1 x 1 box along x in twelve yellow and black bands (rails, turnstile arms)
//   meshes/danger_beam   the same in seven red and white bands (a spinning bar)
//   sprites/warning_stripes  diagonal yellow and black stripes with a black rim (a pad under spikes)
//   materials/hazard (bright warning red), materials/spike (white: the colours of the meshes above
//   are baked), materials/caution (the warning yellow), materials/warning_pad (the stripes),
//   materials/warning_ring (white), materials/helper (the friendly green of gates and pushers, kept
//   apart from the red of danger).
namespace engine {

class AssetDatabase;

void RegisterHazardArt(AssetDatabase& db);

}  // namespace engine
