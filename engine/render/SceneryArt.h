#pragma once
// Low-poly scenery for the world around a course, generated in code and registered as meshes
// ("meshes/<name>") with their colours baked into the vertices, so one white material serves them
// all and every copy of a mesh is one instanced draw:
//   tree_round (a brown trunk under a faceted green crown), tree_pine (three stacked cones),
//   pine_snow (a pine with white tips), palm (a leaning trunk with drooping leaves), cactus (a
//   column with two arms), rock (a faceted grey boulder), bush (three green lumps), flag (a pole
//   with a red pennant). Each stands on its origin, about 1 to 5 m tall.
// Also materials/scenery (plain white; the pieces are tinted per theme).
namespace engine {

class AssetDatabase;
struct MeshData;

void RegisterSceneryArt(AssetDatabase& db);

// The same surface with one normal per triangle: the hard-edged, faceted low-poly look.
MeshData Faceted(const MeshData& mesh);

}  // namespace engine
