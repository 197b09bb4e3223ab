// One finger (or the mouse) on the screen.
#pragma once

#include "engine/core/Geometry.h"

#include <vector>

namespace engine {

// A touch. View coordinates are window pixels with the origin at the top
// left, as a screen reports them; GL coordinates are points with the origin
// at the bottom left, as nodes use them.
class Touch {
public:
    Touch(int id, Vec2 viewPoint) : m_id(id), m_view(viewPoint), m_previousView(viewPoint) {}

    int getId() const { return m_id; }
    Vec2 getLocationInView() const { return m_view; }
    Vec2 getPreviousLocationInView() const { return m_previousView; }
    // Location in GL coordinates (converted by the director).
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;

    void moveTo(Vec2 viewPoint) { m_previousView = m_view; m_view = viewPoint; }

private:
    int m_id;
    Vec2 m_view;
    Vec2 m_previousView;
};

using TouchSet = std::vector<Touch*>;

} // namespace engine
