// The game's scenes reached by real taps, for the game benchmarks: a play
// stopped at a scene (with its pop-up open, or in the middle of a
// transition), and the same frame as a plain list of quads drawn straight
// through SDL, the way a naive engine would draw it.
#pragma once

#include "support/EngineHarness.h"

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

namespace engine {
class Node;
class Texture;
}

namespace gameplay {

enum class Animal { Cat = 0, Dog, Bear, Rabbit };

// Where a play stops. Decorate stops have their pop-up open (cat and bear:
// modal, after a category tap and the drop-in; dog and rabbit: docked).
enum class Stop {
    Start,
    SlideIn,    // half-way through the slide from the start scene to the selection
    Select,
    Decorate,
    Background, // the cat only: its background scene with a pop-up
    Display,
    FadeOut,    // a quarter into the fade from the display scene to the start scene
    FadeIn,     // three quarters into it
};

struct Point {
    Animal animal;
    Stop stop;
};

const char* animalName(Animal animal);
const char* stopName(Stop stop);
// "Cat_DecorateScene", "SlideIn_Cat", ...
std::string pointName(Point point);
// Every point the frame benchmarks draw: the start scene, each animal's
// scenes, the slide-in and the two halves of the fade.
std::vector<Point> framePoints();

// Sets the headless drivers and the artwork folder (values already set win).
void setEnvironment();

// Plays from a new start scene by taps until `point`; false (with a line on
// stderr) when a button is missing.
bool playTo(testsupport::EngineHarness& harness, Point point);

// One whole play of `animal`: start, body type, every category once with an
// item chosen, done (and the cat's background scene), save with the host's
// report, back to a new start scene. False when a button is missing.
bool playOnce(testsupport::EngineHarness& harness, Animal animal);

// The first visible node tagged `tag` under `root`, depth first.
engine::Node* findVisibleTag(engine::Node* root, int tag);
// The first visible menu item showing `picture`.
engine::Node* findButton(engine::Node* root, const std::string& picture);

// Every texture the nodes under `root` hold (sprites, labels, menu items'
// pictures), by file name ("" names are left out).
std::vector<std::string> texturesShown(engine::Node* root);

// A frame of the running scene as a list of quads, drawn straight.
class StraightFrame {
public:
    // Walks the running scene (or transition) once, in drawing order.
    StraightFrame(engine::Node* scene, int width, int height);
    ~StraightFrame();
    StraightFrame(const StraightFrame&) = delete;
    StraightFrame& operator=(const StraightFrame&) = delete;
    // Clears and draws every quad with SDL_RenderGeometry, then flushes.
    void draw();
    std::size_t quadCount() const { return m_quads.size(); }

private:
    struct Quad {
        SDL_Texture* texture = nullptr; // null: a colour fill
        SDL_Vertex vertices[4];
    };
    void collect(engine::Node* node, const void* context);
    SDL_Texture* upload(engine::Texture* texture);

    int m_height;
    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::map<engine::Texture*, SDL_Texture*> m_textures;
    std::vector<Quad> m_quads;
};

} // namespace gameplay
