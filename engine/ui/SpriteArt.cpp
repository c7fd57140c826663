/*
 * Holds one process-wide table of sprite pictures keyed by interned name id, and beside it the
 * names that sprites have been made with. Each hash container is paired with a vector, since
 * hashing loses the order in which names arrived.
 */
#include "engine/ui/SpriteArt.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/ui/Sprite.h"

namespace engine::ui {

namespace {

struct Book {
    std::unordered_map<std::uint32_t, SpriteArt> arts;
    std::vector<Tag> order;
    std::unordered_set<std::uint32_t> inUse;
    std::vector<Tag> inUseOrder;
};

Book& book() {
    // Built on first use, so a Sprite constructed during static initialisation can already
    // register.
    static Book b;
    return b;
}

}  // namespace

void SpriteBook::define(std::string_view name, SpriteArt art) {
    Book& b = book();
    const Tag t(name);
    // Redefining a name replaces its picture but keeps its original place in the order.
    if (b.arts.find(t.id()) == b.arts.end()) b.order.push_back(t);
    b.arts[t.id()] = std::move(art);
}

const SpriteArt* SpriteBook::find(const Tag& name) {
    if (name.empty()) return nullptr;
    const Book& b = book();
    auto it = b.arts.find(name.id());
    return it == b.arts.end() ? nullptr : &it->second;
}

std::vector<std::string> SpriteBook::names() {
    std::vector<std::string> out;
    for (const Tag& t : book().order) out.push_back(t.str());
    return out;
}

std::vector<std::string> SpriteBook::namesInUse() {
    std::vector<std::string> out;
    for (const Tag& t : book().inUseOrder) out.push_back(t.str());
    return out;
}

void SpriteBook::noteInUse(const Tag& name) {
    if (name.empty()) return;
    Book& b = book();
    // insert() reports whether the id was new, so repeated sprites of one name are listed once.
    if (b.inUse.insert(name.id()).second) b.inUseOrder.push_back(name);
}

Sprite::Sprite(std::string_view name) : name_(name) { SpriteBook::noteInUse(name_); }

}  // namespace engine::ui
