/*
 * Keeps one entry per texture address and decides at each bind whether to serve an alias, reuse
 * the uploaded copy or upload again. A weak owner tells a live texture from a later one at the
 * same address, without keeping it alive. Upload and sampler setup act on whatever is bound to the
 * active unit, so bind() fixes the order. The calls need a current GL context.
 */
#include "platform/render/gl/gl_texture_cache.h"

#include <vector>

namespace gg {

// Deletes only the names made here; aliased names belong to the caller of alias().
GlTextureCache::~GlTextureCache() {
    for (auto& [_, e] : entries_)
        if (e.name) glDeleteTextures(1, &e.name);
}

namespace {
// Compares control blocks rather than pointers, so a reused address does not match. A freshly
// inserted entry has an empty owner and fails too, which sends it through the same reset.
bool sameOwner(const std::weak_ptr<const Texture>& w, const std::shared_ptr<const Texture>& s) {
    return !w.owner_before(s) && !s.owner_before(w) && !w.expired();
}
}  // namespace

GLuint GlTextureCache::bind(const std::shared_ptr<const Texture>& texture, int unit) {
    const std::shared_ptr<const Texture>& t = (texture && !texture->empty()) ? texture : white_;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    // Inserts a default entry on first sight; its revision of ~0 then leads to an upload.
    Entry& e = entries_[t.get()];
    if (!sameOwner(e.owner, t)) {
        // A new texture, or a new one at the address of one that is gone.
        if (e.name) glDeleteTextures(1, &e.name);
        e = Entry{};
        e.owner = t;
    }
    // An alias returns before applySampler(), so the target's GL texture keeps its own filter and
    // wrap.
    if (e.aliasName && e.revision == t->revision()) {
        glBindTexture(GL_TEXTURE_2D, e.aliasName);
        return e.aliasName;
    }
    // The pixels changed since alias() was called, so the alias is dropped for good and the new
    // revision is uploaded below.
    e.aliasName = 0;
    if (e.revision != t->revision() || !e.name)
        upload(e, *t);
    else
        glBindTexture(GL_TEXTURE_2D, e.name);
    applySampler(e, *t);
    return e.name;
}

void GlTextureCache::alias(const std::shared_ptr<const Texture>& texture, GLuint glTexture) {
    if (!texture) return;
    Entry& e = entries_[texture.get()];
    if (!sameOwner(e.owner, texture)) {
        if (e.name) glDeleteTextures(1, &e.name);
        e = Entry{};
        e.owner = texture;
    }
    e.aliasName = glTexture;
    // Records the revision the alias stands for. An uploaded copy kept in name may now be older
    // than this revision suggests.
    e.revision = texture->revision();
}

void GlTextureCache::forgetAlias(GLuint glTexture) {
    for (auto& [_, e] : entries_)
        if (e.aliasName == glTexture) {
            e.aliasName = 0;
            // Forces an upload at the next bind, since the recorded revision described the alias
            // and not the owned copy.
            e.revision = ~0ull;
        }
}

void GlTextureCache::upload(Entry& e, const Texture& t) {
    if (!e.name) glGenTextures(1, &e.name);
    glBindTexture(GL_TEXTURE_2D, e.name);
    // RGBA rows are whole multiples of 4 bytes, so this alignment adds no padding at any width: 3
    // pixels take 12 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Storage of the same size is refilled in place; a new entry has size 0 and takes the
    // allocating path.
    if (e.width == t.width() && e.height == t.height())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, t.width(), t.height(), GL_RGBA, GL_UNSIGNED_BYTE,
                        t.data().data());
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     t.data().data());
    e.width = t.width();
    e.height = t.height();
    e.revision = t.revision();
    // The smaller levels were made from the old pixels, so a trilinear texture must generate them
    // again.
    e.mipmapped = false;
    e.samplerSet = false;
    ++uploads_;
}

void GlTextureCache::applySampler(Entry& e, const Texture& t) {
    const bool wantMips = t.filter() == TextureFilter::Trilinear;
    // Runs before the early return, and before the mipmap filter is set, because that filter needs
    // a full chain of levels.
    if (wantMips && !e.mipmapped) {
        glGenerateMipmap(GL_TEXTURE_2D);
        e.mipmapped = true;
    }
    if (e.samplerSet && e.filter == t.filter() && e.wrap == t.wrap()) return;
    GLint minF = GL_LINEAR, magF = GL_LINEAR;
    if (t.filter() == TextureFilter::Point) minF = magF = GL_NEAREST;
    if (wantMips) minF = GL_LINEAR_MIPMAP_LINEAR;
    GLint wrap = GL_REPEAT;
    if (t.wrap() == TextureWrap::Clamp) wrap = GL_CLAMP_TO_EDGE;
    if (t.wrap() == TextureWrap::Mirror) wrap = GL_MIRRORED_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minF);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magF);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    e.filter = t.filter();
    e.wrap = t.wrap();
    e.samplerSet = true;
}

void GlTextureCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.name) glDeleteTextures(1, &it->second.name);
            // erase() hands back the next iterator; the erased one must not be advanced.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace gg
