// Play without a pointer: the button in focus among those a tap can reach.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class MenuItem;
class Scene;

// The focus of keyboards, switches and game controllers. It knows nothing
// of any game: the buttons it moves over are the menu items of the running
// scene that a tap at their centre would press now (visible on the stage,
// enabled, in an enabled menu, and no modal layer or other menu keeping
// that touch to itself), in reading order: rows from
// the top, each row from the left. An open pop-up over the scene therefore
// leaves only its own buttons. The ring holds its button weakly; when the
// button can no longer be reached, the ring goes back to the one a modal
// layer covered before, or else to the nearest button on the same scene;
// on a new scene or a modal layer it keeps to the first button (which can
// change while buttons come in) until the player moves it. Nothing here draws, presses or changes a
// node; the runner draws the ring and presses with a touch.
class FocusRing {
public:
    enum class Step { Next, Previous, Up, Down };

    // The reachable buttons of the running scene, in reading order; none
    // while a scene change or transition is under way.
    static std::vector<MenuItem*> reachableButtons();
    // `items` in reading order (the order of reachableButtons()).
    static void sortInReadingOrder(std::vector<MenuItem*>& items);

    // Moves the focus one step, wrapping at the ends: Next and Previous in
    // reading order, Up and Down to the nearest button of the row above or
    // below. A hidden ring is shown where it is instead of moving.
    void step(Step step);
    // The button in focus now (found again as above), or null when no
    // button can be reached. Shown or not.
    MenuItem* focused();
    // The focused button's centre in view pixels (origin top left); false
    // when there is none.
    bool focusedCentre(Vec2& viewPoint);
    // The focused button's box in view pixels (x, y of its top-left corner).
    bool focusedBox(Rect& viewBox);

    void show() { m_shown = true; }
    void hide() { m_shown = false; }
    bool isShown() const { return m_shown; }

private:
    MenuItem* resolve(const std::vector<MenuItem*>& items);
    void focus(MenuItem* item);

    WeakRef<MenuItem> m_item;
    WeakRef<MenuItem> m_covered; // the focus before a modal layer took it
    WeakRef<Scene> m_scene;      // the scene m_item was found on
    Vec2 m_lastCentre;           // scene points
    bool m_followFirst = false;  // on the first button until the player moves
    bool m_shown = false;
};

} // namespace engine
