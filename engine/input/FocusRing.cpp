#include "engine/input/FocusRing.h"

#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// The item's content box in scene points.
Rect sceneBox(const MenuItem& item)
{
    const Size size = item.getContentSize();
    return item.nodeToWorldTransform().apply(Rect(0, 0, size.width, size.height));
}

Vec2 centreOf(const MenuItem& item)
{
    const Rect box = sceneBox(item);
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

// A tap at the item's centre would press this very item.
bool reachable(MenuItem& item, const TouchDispatcher& touches)
{
    auto* menu = dynamic_cast<Menu*>(item.getParent());
    if (!menu || !item.isEnabled() || !item.isVisibleOnStage()) return false;
    const Vec2 centre = centreOf(item);
    return touches.swallowerAt(centre) == menu && menu->itemAt(centre) == &item;
}

void collect(Node& node, std::vector<MenuItem*>& out, const TouchDispatcher& touches)
{
    for (const auto& child : node.getChildren()) {
        if (auto* item = dynamic_cast<MenuItem*>(child.get()); item && reachable(*item, touches))
            out.push_back(item);
        collect(*child, out, touches);
    }
}

// Rows of the reading order: indexes into `items`, which is sorted from the
// top; a button whose centre lies within the height of a row's first button
// belongs to that row.
std::vector<std::vector<std::size_t>> rowsOf(const std::vector<MenuItem*>& items)
{
    std::vector<std::vector<std::size_t>> rows;
    Rect first;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const float y = centreOf(*items[i]).y;
        if (rows.empty() || y < first.minY() || y > first.maxY()) {
            rows.emplace_back();
            first = sceneBox(*items[i]);
        }
        rows.back().push_back(i);
    }
    return rows;
}

// The button whose centre is nearest to `point`.
MenuItem* nearest(const std::vector<MenuItem*>& items, Vec2 point)
{
    MenuItem* best = items.front();
    float bestDistance = std::numeric_limits<float>::max();
    for (MenuItem* item : items) {
        const Vec2 c = centreOf(*item);
        const float d = std::hypot(c.x - point.x, c.y - point.y);
        if (d < bestDistance) {
            bestDistance = d;
            best = item;
        }
    }
    return best;
}

} // namespace

std::vector<MenuItem*> FocusRing::reachableButtons()
{
    Director& director = *Director::instance();
    std::vector<MenuItem*> items;
    Scene* scene = director.getRunningScene();
    if (!scene || director.isInTransition()) return items;
    collect(*scene, items, director.touchDispatcher());
    sortInReadingOrder(items);
    return items;
}

void FocusRing::sortInReadingOrder(std::vector<MenuItem*>& items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](MenuItem* a, MenuItem* b) { return sceneBox(*a).maxY() > sceneBox(*b).maxY(); });
    std::vector<MenuItem*> ordered;
    for (auto& row : rowsOf(items)) {
        std::stable_sort(row.begin(), row.end(), [&items](std::size_t a, std::size_t b) {
            return centreOf(*items[a]).x < centreOf(*items[b]).x;
        });
        for (std::size_t i : row) ordered.push_back(items[i]);
    }
    items = std::move(ordered);
}

void FocusRing::focus(MenuItem* item)
{
    m_item = item;
    m_scene = Director::instance()->getRunningScene();
    if (item) m_lastCentre = centreOf(*item);
}

MenuItem* FocusRing::resolve(const std::vector<MenuItem*>& items)
{
    auto listed = [&items](MenuItem* item) {
        return item && std::find(items.begin(), items.end(), item) != items.end();
    };
    MenuItem* item = m_item.get();
    if (listed(item) && !m_followFirst) return item;
    if (MenuItem* covered = m_covered.get(); listed(covered) && !listed(item)) {
        m_covered = WeakRef<MenuItem>();
        m_followFirst = false;
        focus(covered);
        return covered;
    }
    if (items.empty()) return nullptr;
    const bool sameScene = m_scene.get() && m_scene.get() == Director::instance()->getRunningScene();
    if (!listed(item) && sameScene && item && item->isRunning() && item->isVisibleOnStage() && item->isEnabled()) {
        // Still shown but out of reach: a modal layer came over it, whose
        // buttons are read from the first.
        m_covered = item;
        m_followFirst = true;
    } else if (!sameScene) {
        m_followFirst = true;
    }
    // Buttons still coming in (a pop-up dropping into the window) change
    // which is first: until the player moves, the ring keeps to the first.
    // A button gone or hidden on the same scene (a page made anew, an
    // arrow at the last page) leaves the ring on the nearest one.
    focus(m_followFirst ? items.front() : nearest(items, m_lastCentre));
    return m_item.get();
}

MenuItem* FocusRing::focused()
{
    return resolve(reachableButtons());
}

namespace {

// The button of the row `delta` rows away (wrapping) nearest in x to `from`.
MenuItem* rowStep(const std::vector<MenuItem*>& items, std::size_t from, int delta)
{
    const auto rows = rowsOf(items);
    const auto count = static_cast<int>(rows.size());
    int row = 0;
    for (int r = 0; r < count; ++r)
        if (std::find(rows[r].begin(), rows[r].end(), from) != rows[r].end()) row = r;
    const auto& target = rows[static_cast<std::size_t>(((row + delta) % count + count) % count)];
    const float x = centreOf(*items[from]).x;
    std::size_t best = target.front();
    for (std::size_t i : target)
        if (std::fabs(centreOf(*items[i]).x - x) < std::fabs(centreOf(*items[best]).x - x)) best = i;
    return items[best];
}

} // namespace

void FocusRing::step(Step step)
{
    const std::vector<MenuItem*> items = reachableButtons();
    MenuItem* current = resolve(items);
    // From here the ring stays where the player puts it.
    m_followFirst = false;
    if (!m_shown) {
        m_shown = true;
        return;
    }
    if (!current) return;
    const auto at = static_cast<std::size_t>(std::find(items.begin(), items.end(), current) - items.begin());
    const std::size_t n = items.size();
    switch (step) {
    case Step::Next: focus(items[(at + 1) % n]); break;
    case Step::Previous: focus(items[(at + n - 1) % n]); break;
    case Step::Up: focus(rowStep(items, at, -1)); break;
    case Step::Down: focus(rowStep(items, at, 1)); break;
    }
}

bool FocusRing::focusedCentre(Vec2& viewPoint)
{
    MenuItem* item = focused();
    if (!item) return false;
    viewPoint = Director::instance()->sceneToView(centreOf(*item));
    return true;
}

bool FocusRing::focusedBox(Rect& viewBox)
{
    MenuItem* item = focused();
    if (!item) return false;
    const Rect box = sceneBox(*item);
    const Vec2 topLeft = Director::instance()->sceneToView({box.minX(), box.maxY()});
    viewBox = Rect(topLeft.x, topLeft.y, box.size.width, box.size.height);
    return true;
}

} // namespace engine
