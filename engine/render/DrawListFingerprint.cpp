/*
 * Reduces a draw list to 64 bits by feeding camera, light, sky and then each list through one
 * running hash. The order of the fields is part of the result, and each list is preceded by its
 * length. A field added to the draw structs that changes the picture has to be hashed here too, or
 * two different pictures would share a fingerprint.
 */
#include "engine/render/DrawListFingerprint.h"

#include <string_view>
#include <type_traits>

namespace engine {

namespace {

// FNV-1a over the fields one by one (the structs' padding holds no picture).
class Hash {
public:
    // Hashes the raw bytes, so 0.0 and -0.0 count as different. Pass single fields, not whole
    // structs, whose padding bytes may differ between equal values.
    template <class T>
    Hash& operator<<(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (size_t i = 0; i < sizeof(T); ++i) Byte(bytes[i]);
        return *this;
    }
    // Being no template, this overload wins for a string_view, whose pointer would otherwise be
    // hashed instead of its characters. The length goes first so that "ab" then "c" differs from
    // "a" then "bc".
    Hash& operator<<(std::string_view text) {
        *this << text.size();
        for (const char c : text) Byte(static_cast<unsigned char>(c));
        return *this;
    }
    std::uint64_t value() const { return h_; }

private:
    void Byte(unsigned char b) {
        h_ ^= b;
        h_ *= 1099511628211ull;
    }
    std::uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t Fingerprint(const DrawList& list) {
    Hash h;
    const CameraDesc& c = list.camera;
    h << c.position << c.rotation << c.fovY << c.nearPlane << c.farPlane;
    h << list.light.direction << list.light.color << list.light.ambient;
    const SkyDesc& s = list.sky;
    h << s.top << s.bottom << s.fogStart << s.fogEnd << s.ground << s.groundHeight << s.groundColor << s.banks
      << s.banksColor;
    h << list.meshes.size();
    for (const MeshInstance& m : list.meshes) {
        h << m.mesh.value << m.world << m.color << m.wobble << m.texture.value << m.fillLevel << m.fillColor
          << m.fillBottom << m.fillTop << m.transparent;
        // Only the wobble in use is hashed: a changed phase on a mesh with WobbleKind::None leaves
        // the fingerprint alone.
        if (m.wobble == WobbleKind::Noise) h << m.noise.frequency << m.noise.strength << m.noise.phase;
        if (m.wobble == WobbleKind::Ripple)
            h << m.ripple.amplitude << m.ripple.amplitude2 << m.ripple.speed << m.ripple.radius
              << m.ripple.phase << m.ripple.axis;
    }
    h << list.shadows.size();
    for (const BlobShadow& b : list.shadows) h << b.position << b.radius << b.opacity;
    h << list.images.size();
    for (const WorldImage& i : list.images) h << i.world << i.sprite.value << i.color;
    h << list.particles.size();
    for (const Particle& p : list.particles)
        h << p.position << p.size << p.color << p.sprite.value << p.rotation;
    h << list.labels.size();
    for (const TextLabel3D& l : list.labels)
        h << l.position << l.faceCamera << l.rotation << std::string_view(l.text) << l.size << l.color
          << l.outlineColor << l.outline << l.bold << l.align;
    h << list.ui.size();
    for (const UiElement& e : list.ui) {
        // The letter marks which kind of element follows, keeping the bytes of a rect apart from
        // those of a text.
        if (const auto* r = std::get_if<UiRect>(&e))
            h << 'r' << r->position << r->size << r->sprite.value << r->color << r->fill << r->fillMode
              << r->rotation << r->slice << r->sliceScale;
        else if (const auto* t = std::get_if<UiText>(&e))
            h << 't' << t->position << t->size << std::string_view(t->text) << t->pixelSize << t->color
              << t->outlineColor << t->outline << t->bold << t->align << t->valign << t->shadowColor
              << t->shadowOffset;
    }
    return h.value();
}

}  // namespace engine
