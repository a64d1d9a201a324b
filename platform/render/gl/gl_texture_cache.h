// The GL copies of textures: a texture uploads on first use and again whenever its revision changes;
// its filter and wrap are applied at each bind. A render target's colour texture is served by the
// target's own resolved GL texture, until its pixels are changed and applied on this side.
// Entries whose texture is gone are freed by collect().
#pragma once
#include <epoxy/gl.h>

#include <memory>
#include <unordered_map>

#include "platform/media/texture.h"

namespace gg {

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Binds the texture on `unit` and returns its GL name. A null or empty texture binds plain white.
    GLuint bind(const std::shared_ptr<const Texture>& texture, int unit = 0);
    // Serves `texture` from `glTexture` (owned by the caller) while its revision stays as it is now.
    void alias(const std::shared_ptr<const Texture>& texture, GLuint glTexture);
    // Frees the GL textures of textures that no longer exist, and drops aliases to `glTexture`.
    void collect();
    void forgetAlias(GLuint glTexture);
    size_t size() const { return entries_.size(); }
    int uploads() const { return uploads_; }  // counts every upload, for tests

private:
    struct Entry {
        std::weak_ptr<const Texture> owner;
        GLuint name = 0;       // owned unless aliased
        GLuint aliasName = 0;  // a render target's texture, not owned
        std::uint64_t revision = ~0ull;
        int width = 0, height = 0;
        bool mipmapped = false;
        TextureFilter filter = TextureFilter::Bilinear;
        TextureWrap wrap = TextureWrap::Repeat;
        bool samplerSet = false;
    };
    void upload(Entry& e, const Texture& t);
    void applySampler(Entry& e, const Texture& t);

    std::shared_ptr<const Texture> white_ = Texture::white();
    std::unordered_map<const Texture*, Entry> entries_;
    int uploads_ = 0;
};

}  // namespace gg
