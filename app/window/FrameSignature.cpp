/*
 * Folds the state of the loaded scenes into one 64-bit number, so that two moments can be compared
 * without drawing. frameSignature walks the scenes in drawing order, addObject goes down each
 * tree, and addComponent adds the values of the component kinds it knows; all share one Hasher,
 * and order counts. A property not added here can change without changing the number, so a newly
 * drawn one must be added too.
 */
#include "app/window/FrameSignature.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/ParticleEffect.h"
#include "platform/Runtime.h"
#include "platform/ScrollView.h"
#include "platform/Text.h"

#include <bit>
#include <string_view>

namespace Cardora::App {
namespace {

// Mixes words into 64 bits; a change of any word changes the result with near certainty.
class Hasher {
public:
    // The old state is mixed into each step, so the same words in another order almost surely give
    // another result.
    void add(std::uint64_t word) {
        _state ^= word + 0x9e3779b97f4a7c15ull + (_state << 6) + (_state >> 2);
        _state *= 0xff51afd7ed558ccdull;
        _state ^= _state >> 33;
    }
    // Hashes the bits, not the value: 0.0 and -0.0 compare equal but add different words.
    void add(float value) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    void add(bool value) { add(static_cast<std::uint64_t>(value ? 1 : 2)); }
    void add(int value) { add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(value))); }
    // A const char* would land here and have its address hashed, not its characters; pass text as
    // a string_view.
    void add(const void* pointer) {
        add(static_cast<std::uint64_t>(std::bit_cast<std::uintptr_t>(pointer)));
    }
    void add(Engine::Vector2 v) {
        add(v.x);
        add(v.y);
    }
    void add(Engine::Vector3 v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(Engine::Color c) {
        add(c.r);
        add(c.g);
        add(c.b);
        add(c.a);
    }
    // The length goes first, so that "ab" then "c" doesn't add the same words as "a" then "bc".
    // Characters are packed eight to a word: eleven of them add the length, one full word and one
    // word holding the last three.
    void add(std::string_view text) {
        add(static_cast<std::uint64_t>(text.size()));
        std::uint64_t word = 0;
        int filled = 0;
        for (const char ch : text) {
            word = (word << 8) | static_cast<unsigned char>(ch);
            if (++filled == 8) {
                add(word);
                word = 0;
                filled = 0;
            }
        }
        if (filled > 0)
            add(word);
    }
    std::uint64_t value() const { return _state; }

private:
    std::uint64_t _state = 0xcbf29ce484222325ull;
};

// Tags keep a value of one kind from standing in for another.
enum class Tag : std::uint64_t {
    Object = 1,
    Children,
    CanvasGroup,
    Button,
    ScrollView,
    Canvas,
    Image,
    Text,
    Particles
};

// Adds a tag and then the values for that kind. The first matching cast wins, so a type derived
// from one listed here must be tested before its base. A kind not listed adds nothing.
void addComponent(Hasher& h, const Engine::Component& component) {
    if (auto* group = dynamic_cast<const Engine::CanvasGroup*>(&component)) {
        h.add(static_cast<std::uint64_t>(Tag::CanvasGroup));
        h.add(group->alpha());
    } else if (auto* button = dynamic_cast<const Engine::Button*>(&component)) {
        h.add(static_cast<std::uint64_t>(Tag::Button));
        h.add(button->interactable());
        h.add(button->isPressed());
    } else if (dynamic_cast<const Engine::ScrollView*>(&component)) {
        // Only its presence counts here; an object moved by scrolling shows through its own
        // transform.
        h.add(static_cast<std::uint64_t>(Tag::ScrollView));
    } else if (auto* canvas = dynamic_cast<const Engine::Canvas*>(&component)) {
        h.add(static_cast<std::uint64_t>(Tag::Canvas));
        h.add(canvas->sortingOrder());
    } else if (auto* image = dynamic_cast<const Engine::Image*>(&component)) {
        h.add(static_cast<std::uint64_t>(Tag::Image));
        h.add(image->color());
        // Sprites are shared and never change once loaded: the pointer stands for the picture.
        h.add(static_cast<const void*>(image->activeSprite().get()));
        h.add(image->preserveAspect());
        h.add(static_cast<int>(image->type()));
    } else if (auto* text = dynamic_cast<const Engine::Text*>(&component)) {
        h.add(static_cast<std::uint64_t>(Tag::Text));
        h.add(std::string_view(text->text()));
        h.add(std::string_view(text->font()));
        h.add(text->fontSize());
        h.add(text->bold());
        h.add(static_cast<int>(text->alignment()));
        h.add(text->bestFitMinSize());
        h.add(text->color());
    } else if (auto* effect = dynamic_cast<const Engine::ParticleEffect*>(&component)) {
        h.add(static_cast<std::uint64_t>(Tag::Particles));
        h.add(effect->startColor);
        h.add(std::string_view(effect->sprite));
        h.add(static_cast<std::uint64_t>(effect->particles().size()));
        for (const Engine::Particle& particle : effect->particles()) {
            h.add(particle.position);
            h.add(particle.age);
            h.add(particle.lifetime);
            h.add(particle.size);
            h.add(particle.rotation);
        }
    }
}

// The world rectangle of an object follows from its own parameters and its parent's, so the
// parameters along the tree stand for every transform without computing one.
void addObject(Hasher& h, const Engine::GameObject& object) {
    // A hidden object adds nothing, nor does anything below it, so changes there leave the
    // signature alone. Its parent's child count still includes it.
    if (!object.activeSelf())
        return;
    h.add(static_cast<std::uint64_t>(Tag::Object));
    const Engine::RectTransform& t = object.transform();
    h.add(t.anchorMin());
    h.add(t.anchorMax());
    h.add(t.pivot());
    h.add(t.anchoredPosition());
    h.add(t.sizeDelta());
    h.add(t.localScale());
    h.add(t.localRotation());
    h.add(t.drawOffset());
    for (const auto& component : object.components())
        if (component->enabled())
            addComponent(h, *component);
    // Marks where the components end. The count keeps the shape of the tree: A holding B differs
    // from A beside B.
    h.add(static_cast<std::uint64_t>(Tag::Children));
    h.add(static_cast<std::uint64_t>(object.children().size()));
    for (const auto& child : object.children())
        addObject(h, *child);
}

} // namespace

// The sizes go in first because the same scenes need drawing anew at another size.
std::uint64_t frameSignature(Engine::Runtime& runtime, int outputWidth, int outputHeight) {
    Hasher h;
    h.add(outputWidth);
    h.add(outputHeight);
    h.add(runtime.canvasSize());
    for (Engine::Scene* scene : runtime.scenes().scenesInDrawingOrder()) {
        if (!scene->isLoaded())
            continue;
        // Addresses can differ from one run to the next, so signatures are comparable only within
        // a run.
        h.add(static_cast<const void*>(scene));
        h.add(static_cast<std::uint64_t>(scene->roots().size()));
        for (const auto& root : scene->roots())
            addObject(h, *root);
    }
    return h.value();
}

} // namespace Cardora::App
